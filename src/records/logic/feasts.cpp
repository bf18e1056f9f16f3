#include "records/logic/feasts.h"

#include "store/french.h"

namespace velmora::records {

namespace {

// A whole number of at most `digits` ASCII digits; -1 otherwise.
int Digits(QStringView text, int digits) {
    const QStringView t = text.trimmed();
    if (t.isEmpty() || t.size() > digits) return -1;
    int n = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

}  // namespace

FeastDate StoreFeastDate(const QDate& date, bool keepYear) {
    FeastDate f;
    f.jour = QString::number(date.day());
    f.mois = store::LongMonthName(date.month());
    f.flag = keepYear;
    if (keepYear) f.annee = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    return f;
}

QDate FeastDateToShow(const QString& jour, const QString& mois, const QString& annee,
                      int currentYear) {
    const int day = Digits(jour, 2);
    const int month = store::MonthFromName(mois.trimmed());
    if (day < 1 || month < 1) return {};
    const bool withYear = !annee.trimmed().isEmpty();
    int year = withYear ? Digits(annee, 4) : currentYear;
    if (year < 1) return {};
    if (!withYear && month == 2 && day == 29)
        while (!QDate::isLeapYear(year)) ++year;
    return QDate(year, month, day);  // null when the day is not in the month
}

}  // namespace velmora::records
