#include "views/logic/item_codes.h"

namespace velmora::views {

QString ItemCode(QChar first, QChar second, int recordNumber) {
    // Built by hand: the lists of a refresh hold thousands of codes.
    QString code(kItemCodeLength, u'0');
    code[0] = first;
    code[1] = second;
    // Past 9999 the number does not fit: "0000" names no record, so a click
    // opens the planning without selecting some other task.
    const int number = recordNumber >= 0 && recordNumber <= 9999 ? recordNumber : 0;
    for (int i = kItemCodeLength - 1, n = number; i >= 2 && n > 0; --i, n /= 10)
        code[i] = QChar(u'0' + n % 10);
    return code;
}

QChar PriorityChar(const QString& priorite) {
    return priorite.isEmpty() ? QLatin1Char(' ') : priorite.at(0);
}

QString ItemText(const QString& item) { return item.mid(kItemCodeLength); }

int ItemRecordNumber(const QString& item) {
    if (item.size() < kItemCodeLength) return 0;
    bool ok = false;
    const int n = QStringView(item).mid(2, 4).toInt(&ok);
    return ok ? n : 0;
}

QChar ItemKind(const QString& item) { return item.isEmpty() ? QLatin1Char(' ') : item.at(0); }

QChar ItemPriority(const QString& item) { return item.size() < 2 ? QLatin1Char(' ') : item.at(1); }

int PriorityImage(QChar priority) {
    // Images 17..21 of the main window's list stand for "0".."4".
    if (priority < u'0' || priority > u'4') return -1;
    return 17 + (priority.unicode() - u'0');
}

QColor FeastTextColor() { return QColor(0, 0, 255); }
QColor PeriodicTextColor() { return QColor(128, 128, 0); }
QColor UrgentTextColor() { return QColor(255, 0, 0); }

}  // namespace velmora::views
