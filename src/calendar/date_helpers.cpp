#include "calendar/date_helpers.h"

#include <QtEndian>
#include <bit>
#include <cstring>

#include "calendar/public_holidays.h"

namespace velmora::calendar {

int YearOfDate(QDate date) { return date.isValid() ? date.year() : 0; }
int MonthOfDate(QDate date) { return date.isValid() ? date.month() : 0; }
int DayOfDate(QDate date) { return date.isValid() ? date.day() : 0; }

QDate FirstDayOfYear(QDate date) { return date.isValid() ? QDate(date.year(), 1, 1) : QDate(); }
QDate LastDayOfYear(QDate date) { return date.isValid() ? QDate(date.year(), 12, 31) : QDate(); }
int DayOfYear(QDate date) { return date.isValid() ? date.dayOfYear() : 0; }

QDate FirstDayOfMonth(QDate date) {
    return date.isValid() ? QDate(date.year(), date.month(), 1) : QDate();
}
QDate LastDayOfMonth(QDate date) {
    return date.isValid() ? QDate(date.year(), date.month(), date.daysInMonth()) : QDate();
}

int WeekNumber(QDate date) { return date.isValid() ? date.weekNumber() : 0; }
int WeekdayNumber(QDate date) { return date.isValid() ? date.dayOfWeek() : 0; }

QDate MondayOnOrBefore(QDate date) {
    return date.isValid() ? date.addDays(1 - date.dayOfWeek()) : QDate();
}
QDate SundayOnOrAfter(QDate date) {
    return date.isValid() ? date.addDays(7 - date.dayOfWeek()) : QDate();
}

bool IsLeapYear(QDate date) { return date.isValid() && QDate::isLeapYear(date.year()); }
int DaysInMonth(QDate date) { return date.isValid() ? date.daysInMonth() : 0; }

QDateTime AddMonths(int count, const QDateTime& date) {
    if (!date.isValid() || count == 0) return date;
    // QDate::addMonths clamps the day to the target month's length.
    QDateTime result = date;  // keeps the time zone
    result.setDate(date.date().addMonths(count));
    result.setTime(QTime(0, 0));
    return result;
}
QDate AddMonths(int count, QDate date) { return date.isValid() ? date.addMonths(count) : QDate(); }

QDateTime AddWeeks(int count, const QDateTime& date) {
    return date.isValid() ? date.addDays(7 * qint64(count)) : QDateTime();
}
QDate AddWeeks(int count, QDate date) {
    return date.isValid() ? date.addDays(7 * qint64(count)) : QDate();
}
QDateTime AddDays(int count, const QDateTime& date) {
    return date.isValid() ? date.addDays(count) : QDateTime();
}
QDate AddDays(int count, QDate date) { return date.isValid() ? date.addDays(count) : QDate(); }

qint64 DaysBetween(QDate a, QDate b) { return a.isValid() && b.isValid() ? b.daysTo(a) : 0; }
qint64 DaysBetween(const QDateTime& a, const QDateTime& b) {
    return DaysBetween(a.date(), b.date());
}
bool SameDay(QDate a, QDate b) { return a.isValid() && a == b; }
bool SameDay(const QDateTime& a, const QDateTime& b) { return SameDay(a.date(), b.date()); }

QDate NthWeekdayOfMonth(int n, int weekday, QDate date) {
    if (!date.isValid()) return {};
    const QDate first = FirstDayOfMonth(date);
    if (weekday < 1 || weekday > 7) return first;
    const QDate firstSuch = first.addDays((weekday - first.dayOfWeek() + 7) % 7);
    const int weeks = n < 1 ? 0 : (n >= 6 ? 4 : n - 1);
    const QDate candidate = firstSuch.addDays(7 * weeks);
    if (candidate.month() == first.month()) return candidate;
    // Past the month: its last such weekday.
    const QDate last = LastDayOfMonth(date);
    return last.addDays(-((last.dayOfWeek() - weekday + 7) % 7));
}

QDate EasterSunday(int year) {
    if (year < 1) return {};
    const int a = year % 19;
    const int c = year / 100;
    const int n = year % 100;
    const int d = c / 4;
    const int e = c % 4;
    const int f = (c + 8) / 25;
    const int g = (c - f + 1) / 3;
    const int h = (19 * a + c - d - g + 15) % 30;
    const int i = n / 4;
    const int k = n % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    return QDate(year, 3, 21).addDays(h + l - 7 * m + 1);
}
QDate EasterSunday(QDate date) { return date.isValid() ? EasterSunday(date.year()) : QDate(); }

bool IsWeekend(QDate date) { return date.isValid() && date.dayOfWeek() >= 6; }

bool IsWorkingDay(const HolidayCalendar& holidays, QDate date) {
    return date.isValid() && !IsWeekend(date) && !holidays.IsPublicHoliday(date);
}

QDate FirstWorkingDayOfMonth(const HolidayCalendar& holidays, QDate date) {
    if (!date.isValid()) return {};
    for (QDate day = FirstDayOfMonth(date); day.month() == date.month(); day = day.addDays(1))
        if (IsWorkingDay(holidays, day)) return day;
    return {};
}

QDate LastWorkingDayOfMonth(const HolidayCalendar& holidays, QDate date) {
    if (!date.isValid()) return {};
    for (QDate day = LastDayOfMonth(date); day.month() == date.month(); day = day.addDays(-1))
        if (IsWorkingDay(holidays, day)) return day;
    return {};
}

std::optional<qint32> StoredDateDay(QByteArrayView stored) {
    if (stored.size() != 8) return std::nullopt;
    // The eight bytes at once, the first in the lowest byte: every byte must
    // be 0x30 to 0x39. Each digit stays in its own byte, so no step below
    // carries into the next.
    quint64 bytes = 0;
    std::memcpy(&bytes, stored.data(), 8);
    if constexpr (std::endian::native == std::endian::big) bytes = qbswap(bytes);
    constexpr quint64 kHigh = 0xF0F0F0F0F0F0F0F0ull;
    constexpr quint64 kLow = 0x0F0F0F0F0F0F0F0Full;
    if ((bytes & kHigh) != 0x3030303030303030ull) return std::nullopt;
    const quint64 digits = bytes & kLow;
    if (((digits + 0x0606060606060606ull) & kHigh) != 0) return std::nullopt;  // a nibble over 9
    // Pairs of digits: byte 2k of `pairs` is digit 2k * 10 + digit 2k + 1.
    const quint64 pairs = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFull;
    const int year = int(pairs & 0xFF) * 100 + int((pairs >> 16) & 0xFF);
    const int month = int((pairs >> 32) & 0xFF);
    const int day = int((pairs >> 48) & 0xFF);
    if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > kDays[month - 1]) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        if (!(month == 2 && leap && day == 29)) return std::nullopt;
    }
    // The proleptic Gregorian day count from March (years of positive
    // numbers only, so plain integer division holds).
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return qint32(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

}  // namespace velmora::calendar
