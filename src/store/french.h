#pragma once

// The program speaks French whatever the machine's language: every date,
// month or weekday name goes through here.

#include <QDate>
#include <QLocale>
#include <QString>

namespace velmora::store {

const QLocale& French();                                       // fr_FR
QString LongMonthName(int month);                              // "janvier" .. "décembre" ("mmmm")
QString ShortMonthName(int month);                             // "mmm"
QString LongDayName(int weekday);                              // 1 = "lundi"
QString FormatDate(const QDate& date, const QString& format);  // Qt format, French names
QString LongDate(const QDate& date);     // the long date format: "mardi 1 janvier 2008"
QString ShortDate(const QDate& date);    // "01/01/2008"
QDate ParseShortDate(QStringView text);  // null when not a date

// Month-name lookup: the long name back to 1..12, compared case-sensitively,
// the last equal month wins, 0 when none.
int MonthFromName(QStringView name);

}  // namespace velmora::store
