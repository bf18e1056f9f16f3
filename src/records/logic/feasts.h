#pragma once

// How a feast's date is stored in fetes.dbf (JOUR, MOIS, ANNEE, FLAG) and
// read back into the date edit.

#include <QDate>
#include <QString>

namespace velmora::records {

struct FeastDate {
    QString jour;   // "5", "25": the day without leading zero
    QString mois;   // the month's French name, "mars"
    QString annee;  // "1990", or empty when the year is not kept
    bool flag = false;
};

// The fields for a date; the year is kept when `keepYear`.
FeastDate StoreFeastDate(const QDate& date, bool keepYear);

// The date to show when a modification begins: the stored year, or
// `currentYear` when there is none; the day JOUR, the month from MOIS by the
// month-name lookup. A 29 February without a year in a common year is shown
// in the next leap year. Null when the entry cannot be dated (a month name
// that is no month's, a day that is no day of the month).
QDate FeastDateToShow(const QString& jour, const QString& mois, const QString& annee,
                      int currentYear);

}  // namespace velmora::records
