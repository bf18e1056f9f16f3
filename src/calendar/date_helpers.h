#pragma once

// Plain date arithmetic. Every helper looks at the whole day only; the
// QDateTime overloads exist where a result keeps the time of day. A null
// (invalid) date in gives a null date, 0 or false out.

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <optional>

namespace velmora::calendar {

class HolidayCalendar;

int YearOfDate(QDate date);
int MonthOfDate(QDate date);  // 1..12
int DayOfDate(QDate date);    // 1..31

QDate FirstDayOfYear(QDate date);
QDate LastDayOfYear(QDate date);
int DayOfYear(QDate date);  // 1 for 1 January
QDate FirstDayOfMonth(QDate date);
QDate LastDayOfMonth(QDate date);

// ISO 8601: weeks begin on Monday, week 1 holds the year's first Thursday.
int WeekNumber(QDate date);
int WeekdayNumber(QDate date);  // 1 = Monday .. 7 = Sunday
QDate MondayOnOrBefore(QDate date);
QDate SundayOnOrAfter(QDate date);

bool IsLeapYear(QDate date);
int DaysInMonth(QDate date);

// count 0 gives the date unchanged (time of day kept); any other count moves
// by whole months, clamps the day to the target month's length and returns
// midnight.
QDateTime AddMonths(int count, const QDateTime& date);
QDate AddMonths(int count, QDate date);
// Time of day kept.
QDateTime AddWeeks(int count, const QDateTime& date);
QDate AddWeeks(int count, QDate date);
QDateTime AddDays(int count, const QDateTime& date);
QDate AddDays(int count, QDate date);

// Whole days of a minus whole days of b; 0 when either is null.
qint64 DaysBetween(QDate a, QDate b);
qint64 DaysBetween(const QDateTime& a, const QDateTime& b);
bool SameDay(QDate a, QDate b);  // false when either is null
bool SameDay(const QDateTime& a, const QDateTime& b);

// The n-th weekday (1 = Monday .. 7 = Sunday) of the date's month. n below 1
// counts as 1; n past the month's last such weekday (5 in a four-week month,
// any n of 6 or more) gives the last one; a weekday outside 1..7 gives the
// first day of the month.
QDate NthWeekdayOfMonth(int n, int weekday, QDate date);

// The Julian day of a date stored as eight digits "YYYYMMDD", without a
// QDate: what QDate(YYYY, MM, DD).toJulianDay() gives, for every day of
// years 1 to 9999. Nothing for anything else (blank, other bytes, year 0,
// no such day), which the caller leaves to the table's own decoding.
std::optional<qint32> StoredDateDay(QByteArrayView stored);

// Easter Sunday by the anonymous Gregorian algorithm; null before year 1.
QDate EasterSunday(int year);
QDate EasterSunday(QDate date);

bool IsWeekend(QDate date);  // Saturday or Sunday
// Neither weekend nor a public holiday of the calendar's country.
bool IsWorkingDay(const HolidayCalendar& holidays, QDate date);
// The first working day on or after the 1st, the last on or before the last
// day of the date's month (null if the month has none, which cannot happen
// with real holiday tables).
QDate FirstWorkingDayOfMonth(const HolidayCalendar& holidays, QDate date);
QDate LastWorkingDayOfMonth(const HolidayCalendar& holidays, QDate date);

}  // namespace velmora::calendar
