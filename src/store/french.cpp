#include "store/french.h"

namespace velmora::store {

const QLocale& French() {
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

QString LongMonthName(int month) { return French().monthName(month, QLocale::LongFormat); }

QString ShortMonthName(int month) { return French().monthName(month, QLocale::ShortFormat); }

QString LongDayName(int weekday) { return French().dayName(weekday, QLocale::LongFormat); }

QString FormatDate(const QDate& date, const QString& format) {
    return French().toString(date, format);
}

QString LongDate(const QDate& date) { return FormatDate(date, QStringLiteral("dddd d MMMM yyyy")); }

QString ShortDate(const QDate& date) { return FormatDate(date, QStringLiteral("dd/MM/yyyy")); }

QDate ParseShortDate(QStringView text) {
    const QString t = text.trimmed().toString();
    if (t.isEmpty()) return {};
    // One or two digits for day and month, as a typed date may have.
    QDate d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d.isValid() ? d : QDate();
}

int MonthFromName(QStringView name) {
    int found = 0;
    for (int m = 1; m <= 12; ++m)
        if (FormatDate(QDate(2000, m, 1), QStringLiteral("MMMM")) == name) found = m;
    return found;
}

}  // namespace velmora::store
