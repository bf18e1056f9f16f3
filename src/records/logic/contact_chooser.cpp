#include "records/logic/contact_chooser.h"

#include <algorithm>

#include "store/dataset.h"

namespace velmora::records {

namespace {

int ClassOf(QChar c) {
    if (c.isDigit()) return 1;
    if (c.isLetter()) return 2;
    return 0;
}

// A letter without its accent and case; other characters as they are.
char16_t BaseOf(QChar c) {
    if (!c.isLetter()) return c.unicode();
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    return decomposed.isEmpty() ? c.toCaseFolded().unicode()
                                : decomposed.front().toCaseFolded().unicode();
}

}  // namespace

QString ChooserItem(int contactNumber, const QString& firstName, const QString& lastName) {
    return QString::number(contactNumber) + QStringLiteral(": ") + firstName + QLatin1Char(' ') +
           lastName;
}

bool TextLess(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar x = a.at(i), y = b.at(i);
        if (x == y) continue;
        const int cx = ClassOf(x), cy = ClassOf(y);
        if (cx != cy) return cx < cy;
        const char16_t bx = BaseOf(x), by = BaseOf(y);
        if (bx != by) return bx < by;
    }
    // One is the other's start, or they differ only in accents and case.
    if (a.size() != b.size()) return a.size() < b.size();
    return a.compare(b) < 0;
}

std::optional<int> ContactNumberOf(QStringView text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon <= 0) return std::nullopt;
    const QStringView digits = text.left(colon).trimmed();
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return digits.toInt();
}

int ContactNumber(const store::Dataset& book) {
    if (!book.isOpen()) return 0;
    return book.currentPhysical() + 1;
}

bool MoveToContact(store::Dataset& book, int contactNumber) {
    if (!book.isOpen() || contactNumber <= 0) return false;
    int recNo = 0;
    book.forEach([&](const store::RecordView& r) {
        if (r.physical() == contactNumber - 1) recNo = r.number();
    });
    return recNo > 0 && book.moveToRecNo(recNo);
}

Chooser BuildChooser(const store::Dataset& book) {
    Chooser c;
    if (!book.isOpen()) return c;
    const int first = book.fieldIndex(u"PRENOM");
    const int last = book.fieldIndex(u"NOM");
    const int current = book.currentPhysical();
    c.items.reserve(book.liveCount());
    book.forEach([&](const store::RecordView& r) {
        QString item = ChooserItem(r.physical() + 1, r.text(first), r.text(last));
        if (r.physical() == current) c.current = item;
        c.items.push_back(std::move(item));
    });
    std::stable_sort(c.items.begin(), c.items.end(), TextLess);
    return c;
}

}  // namespace velmora::records
