// The RTF writer on any document the editors can make: what it writes must
// read back to the same text, formats, alignments and lists. An input that
// is RTF itself is read first: a note once opened must survive a save.

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/error.h"
#include "platform/richtext/rtf.h"

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

QString Piece(uint8_t b) {
    static const char16_t* const kPieces[] = {
        u"a", u"Z", u" ",      u"\t",     u"\u2028", u"é", u"€",          u"П", u"日", u"\\",
        u"{", u"}", u"\u00A0", u"\u00AD", u"?",      u";", u"\U0001F600", u"œ", u"1",  u"\u2011"};
    return QString::fromUtf16(kPieces[b % (sizeof(kPieces) / sizeof(kPieces[0]))]);
}

QString Describe(const QTextDocument& doc, const QTextCharFormat& f) {
    const QFont font = f.font().resolve(doc.defaultFont());
    return QStringLiteral("%1 %2 %3%4%5%6 %7 %8")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.weight() >= QFont::DemiBold)
        .arg(font.italic())
        .arg(font.underline())
        .arg(font.strikeOut())
        .arg(f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name())
        .arg(f.background().style() == Qt::NoBrush ? QString() : f.background().color().name());
}

QStringList Describe(const QTextDocument& doc) {
    QStringList out;
    QList<const QTextList*> lists;  // by first use: two lists in a row must stay two
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line = QString::number(int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
        if (const QTextList* l = b.textList()) {
            if (!lists.contains(l)) lists.append(l);
            line += QStringLiteral(" list %1 %2/%3")
                        .arg(lists.indexOf(l))
                        .arg(l->format().style())
                        .arg(l->format().indent());
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString text = it.fragment().text();
            for (QChar c : text)
                line += u' ' + QString(c) + u'{' + Describe(doc, it.fragment().charFormat()) + u'}';
        }
        if (b.length() <= 1) line += u" end{" + Describe(doc, b.charFormat()) + u'}';
        out.append(line);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf_roundtrip";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

void CheckSameAfterSaving(const QTextDocument& doc) {
    QByteArray rtf;
    try {
        rtf = velmora::richtext::WriteRtf(doc);
    } catch (const velmora::Error&) {
        return;  // refused at save: never written, so never unreadable
    }
    QTextDocument back;
    velmora::richtext::ReadRtf(rtf, back);
    const QStringList before = Describe(doc);
    const QStringList after = Describe(back);
    if (before != after) {
        std::fprintf(stderr, "RTF: %s\n", rtf.constData());
        for (qsizetype i = 0; i < qMax(before.size(), after.size()); ++i) {
            const QString b = i < before.size() ? before[i] : QString();
            const QString a = i < after.size() ? after[i] : QString();
            if (a != b)
                std::fprintf(stderr, "%lld\n- %s\n+ %s\n", qlonglong(i), qUtf8Printable(b),
                             qUtf8Printable(a));
        }
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (velmora::richtext::LooksLikeRtf(bytes)) {
        QTextDocument read;
        read.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        try {
            velmora::richtext::ReadRtf(bytes, read);
        } catch (const velmora::Error&) {
            return 0;
        }
        CheckSameAfterSaving(read);
        return 0;
    }
    Bytes in(data, size);
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QTextCursor c(&doc);
    QTextCharFormat f;
    static const char* const kFamilies[] = {"DejaVu Sans", "DejaVu Serif", "Noto Sans Mono"};
    static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                           Qt::AlignJustify};
    static const QTextListFormat::Style kLists[] = {
        QTextListFormat::ListDisc,       QTextListFormat::ListCircle,
        QTextListFormat::ListSquare,     QTextListFormat::ListDecimal,
        QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
        QTextListFormat::ListLowerRoman, QTextListFormat::ListUpperRoman};
    for (int ops = 0; !in.empty() && ops < 200; ++ops) {
        const uint8_t op = in.next();
        const uint8_t arg = in.next();
        switch (op % 12) {
            case 0:
            case 1:
                c.insertText(Piece(arg) + Piece(arg / 20), f);
                break;
            case 2:
                f.setFontWeight(arg % 2 ? QFont::Bold : QFont::Normal);
                break;
            case 3:
                f.setFontItalic(arg % 2);
                break;
            case 4:
                f.setFontUnderline(arg % 2);
                break;
            case 5:
                f.setFontStrikeOut(arg % 2);
                break;
            case 6:
                f.setFontFamilies({QString::fromLatin1(kFamilies[arg % 3])});
                break;
            case 7:
                f.setFontPointSize(1 + arg / 2.0);
                break;
            case 8:
                if (arg % 4 == 0)
                    f.clearForeground();
                else
                    f.setForeground(QColor(arg, 255 - arg, arg * 7 % 256));
                break;
            case 9:
                if (arg % 4 == 0)
                    f.clearBackground();
                else
                    f.setBackground(QColor(arg * 3 % 256, arg, 128));
                break;
            case 10: {
                QTextBlockFormat b;
                b.setAlignment(kAlign[arg % 4]);
                if (arg & 0x10)
                    c.insertBlock();  // as Enter: stays in the list
                else
                    c.insertBlock(b, f);
                c.mergeBlockFormat(b);
                break;
            }
            case 11: {
                QTextListFormat lf;
                lf.setStyle(kLists[arg % 8]);
                lf.setIndent(1 + (arg / 8) % 3);
                if (c.currentList() && (arg & 0x80))
                    c.currentList()->remove(c.block());
                else if (!c.currentList() || (arg & 0x40))
                    c.createList(lf);  // a new list, next to the one before or not
                break;
            }
        }
    }
    CheckSameAfterSaving(doc);
    return 0;
}
