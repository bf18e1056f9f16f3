#include "calendar/date_helpers.h"

#include <gtest/gtest.h>

#include "calendar/public_holidays.h"

namespace velmora::calendar {
namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }

// Gauss's method with its two April exceptions: written differently from the
// anonymous algorithm the code uses, so the two can check each other.
QDate GaussEaster(int year) {
    const int a = year % 19;
    const int b = year % 4;
    const int c = year % 7;
    const int k = year / 100;
    const int p = (13 + 8 * k) / 25;
    const int q = k / 4;
    const int m = (15 - p + k - q) % 30;
    const int n = (4 + k - q) % 7;
    const int d = (19 * a + m) % 30;
    const int e = (2 * b + 4 * c + 6 * d + n) % 7;
    if (d == 29 && e == 6) return D(year, 4, 19);
    if (d == 28 && e == 6 && (11 * m + 11) % 30 < 19) return D(year, 4, 18);
    return D(year, 3, 22).addDays(d + e);
}

TEST(EasterSunday, KnownDates) {
    const QDate known[] = {D(2006, 4, 16), D(2007, 4, 8),  D(2008, 3, 23), D(2019, 4, 21),
                           D(2024, 3, 31), D(2000, 4, 23), D(2011, 4, 24), D(1943, 4, 25),
                           D(2038, 4, 25), D(2285, 3, 22), D(1818, 3, 22), D(1954, 4, 18),
                           D(1981, 4, 19)};
    for (const QDate& easter : known) {
        EXPECT_EQ(EasterSunday(easter.year()), easter) << easter.year();
        EXPECT_EQ(EasterSunday(D(easter.year(), 11, 30)), easter) << "from any date of the year";
    }
}

TEST(EasterSunday, AgreesWithGaussFrom1900To2100) {
    for (int year = 1900; year <= 2100; ++year) {
        const QDate easter = EasterSunday(year);
        ASSERT_EQ(easter, GaussEaster(year)) << year;
        ASSERT_EQ(easter.dayOfWeek(), 7) << year;
    }
}

TEST(EasterSunday, NoDateBeforeYearOne) {
    EXPECT_FALSE(EasterSunday(0).isValid());
    EXPECT_FALSE(EasterSunday(-40).isValid());
    EXPECT_FALSE(EasterSunday(QDate()).isValid());
}

struct AddMonthsCase {
    const char* name;
    int count;
    QDate from;
    QDate expected;
};

TEST(AddMonths, ClampsTheDayAndCarriesTheYear) {
    const AddMonthsCase cases[] = {
        {"Jan31To28Feb2007", 1, D(2007, 1, 31), D(2007, 2, 28)},
        {"Jan31To29Feb2008", 1, D(2008, 1, 31), D(2008, 2, 29)},
        {"Mar31Back2007", -1, D(2007, 3, 31), D(2007, 2, 28)},
        {"Mar31Back2008", -1, D(2008, 3, 31), D(2008, 2, 29)},
        {"IntoNextYear", 2, D(2007, 12, 15), D(2008, 2, 15)},
        {"IntoPreviousYear", -1, D(2008, 1, 15), D(2007, 12, 15)},
        {"ThirteenMonths", 13, D(2007, 5, 31), D(2008, 6, 30)},
        {"Zero", 0, D(2007, 5, 31), D(2007, 5, 31)},
    };
    for (const auto& c : cases) EXPECT_EQ(AddMonths(c.count, c.from), c.expected) << c.name;
}

TEST(AddMonths, KeepsTheTimeOnlyForZero) {
    const QDateTime evening(D(2008, 1, 31), QTime(18, 45));
    EXPECT_EQ(AddMonths(0, evening), evening);
    EXPECT_EQ(AddMonths(1, evening), QDateTime(D(2008, 2, 29), QTime(0, 0)));
    EXPECT_EQ(AddWeeks(-2, evening), QDateTime(D(2008, 1, 17), QTime(18, 45)));
    EXPECT_EQ(AddDays(1, evening), QDateTime(D(2008, 2, 1), QTime(18, 45)));
}

TEST(WeekNumber, YearEnds) {
    EXPECT_EQ(WeekNumber(D(2010, 1, 1)), 53);   // Friday: week of 2009
    EXPECT_EQ(WeekNumber(D(2008, 12, 31)), 1);  // Wednesday: week 1 of 2009
    EXPECT_EQ(WeekNumber(D(2008, 12, 28)), 52);
    EXPECT_EQ(WeekNumber(D(2004, 12, 31)), 53);
    EXPECT_EQ(WeekNumber(D(2007, 1, 1)), 1);  // a Monday
}

// The ISO rule from its definition: the week of the Thursday of the date's week.
int IsoWeekByThursday(QDate date) {
    const QDate thursday = date.addDays(4 - date.dayOfWeek());
    return (thursday.dayOfYear() - 1) / 7 + 1;
}

TEST(WeekNumber, MatchesTheThursdayRuleFrom1990To2040) {
    for (QDate day = D(1990, 1, 1); day <= D(2040, 12, 31); day = day.addDays(1)) {
        ASSERT_EQ(WeekNumber(day), IsoWeekByThursday(day))
            << day.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(WeekdayNumber(day), (day.toJulianDay() % 7) + 1) << "Julian day 0 is a Monday";
    }
}

TEST(WeekBounds, MondayOnOrBeforeAndSundayOnOrAfter) {
    EXPECT_EQ(MondayOnOrBefore(D(2008, 3, 3)), D(2008, 3, 3));   // a Monday
    EXPECT_EQ(MondayOnOrBefore(D(2008, 3, 2)), D(2008, 2, 25));  // a Sunday
    EXPECT_EQ(SundayOnOrAfter(D(2008, 3, 2)), D(2008, 3, 2));
    EXPECT_EQ(SundayOnOrAfter(D(2008, 12, 29)), D(2009, 1, 4));
}

TEST(MonthAndYear, LengthsAndBounds) {
    EXPECT_EQ(DaysInMonth(D(2008, 2, 10)), 29);
    EXPECT_EQ(DaysInMonth(D(1900, 2, 10)), 28);
    EXPECT_EQ(DaysInMonth(D(2000, 2, 10)), 29);
    EXPECT_EQ(DaysInMonth(D(2007, 4, 10)), 30);
    EXPECT_FALSE(IsLeapYear(D(2100, 6, 1)));
    EXPECT_TRUE(IsLeapYear(D(2400, 6, 1)));
    EXPECT_EQ(LastDayOfMonth(D(2008, 2, 3)), D(2008, 2, 29));
    EXPECT_EQ(FirstDayOfMonth(D(2008, 2, 29)), D(2008, 2, 1));
    EXPECT_EQ(DayOfYear(D(2008, 12, 31)), 366);
    EXPECT_EQ(LastDayOfYear(D(2008, 2, 3)), D(2008, 12, 31));
}

TEST(WholeDays, TimeOfDayIsIgnored) {
    const QDateTime lateEvening(D(2008, 3, 1), QTime(23, 50));
    const QDateTime earlyMorning(D(2008, 3, 2), QTime(0, 10));
    EXPECT_EQ(DaysBetween(earlyMorning, lateEvening), 1);
    EXPECT_EQ(DaysBetween(lateEvening, earlyMorning), -1);
    EXPECT_EQ(DaysBetween(D(2009, 1, 1), D(2008, 1, 1)), 366);
    EXPECT_TRUE(SameDay(QDateTime(D(2008, 3, 1), QTime(0, 0)), lateEvening));
    EXPECT_FALSE(SameDay(lateEvening, earlyMorning));
    EXPECT_FALSE(SameDay(QDate(), QDate()));
}

struct NthCase {
    const char* name;
    int n;
    int weekday;
    QDate inMonth;
    QDate expected;
};

TEST(NthWeekdayOfMonth, RuleTable) {
    const NthCase cases[] = {
        {"FirstSundayJan2008", 1, 7, D(2008, 1, 20), D(2008, 1, 6)},
        {"FirstOnTheFirst", 1, 2, D(2008, 1, 31), D(2008, 1, 1)},
        {"ThirdMonday", 3, 1, D(2008, 1, 1), D(2008, 1, 21)},
        {"FifthThursdayExists", 5, 4, D(2008, 5, 1), D(2008, 5, 29)},
        {"FifthFallsBackToLast", 5, 1, D(2008, 2, 1), D(2008, 2, 25)},
        {"SixIsLast", 6, 4, D(2008, 5, 1), D(2008, 5, 29)},
        {"NineIsLast", 9, 4, D(2008, 11, 1), D(2008, 11, 27)},
        {"LastIsTheLastDay", 9, 7, D(2008, 8, 1), D(2008, 8, 31)},
        {"ZeroCountsAsOne", 0, 3, D(2008, 10, 9), D(2008, 10, 1)},
        {"NegativeCountsAsOne", -4, 5, D(2008, 10, 9), D(2008, 10, 3)},
        {"WeekdayZero", 2, 0, D(2008, 10, 9), D(2008, 10, 1)},
        {"WeekdayEight", 2, 8, D(2008, 10, 9), D(2008, 10, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NthWeekdayOfMonth(c.n, c.weekday, c.inMonth), c.expected) << c.name;
}

TEST(NullDates, GiveNoAnswer) {
    const QDate none;
    EXPECT_EQ(WeekNumber(none), 0);
    EXPECT_EQ(WeekdayNumber(none), 0);
    EXPECT_FALSE(AddMonths(1, none).isValid());
    EXPECT_FALSE(NthWeekdayOfMonth(1, 1, none).isValid());
    EXPECT_EQ(DaysBetween(none, D(2008, 1, 1)), 0);
    EXPECT_FALSE(IsWeekend(none));
    HolidayCalendar france;
    EXPECT_FALSE(IsWorkingDay(france, none));
    EXPECT_FALSE(FirstWorkingDayOfMonth(france, none).isValid());
}

TEST(WorkingDays, WeekendAndHolidaysAreSeparateReasons) {
    HolidayCalendar france;
    // 1 November 2008 is a Saturday and Toussaint.
    EXPECT_TRUE(IsWeekend(D(2008, 11, 1)));
    EXPECT_TRUE(france.IsPublicHoliday(D(2008, 11, 1)));
    EXPECT_FALSE(IsWorkingDay(france, D(2008, 11, 1)));
    EXPECT_FALSE(IsWeekend(D(2008, 7, 14)));  // a Monday, Fête Nationale
    EXPECT_FALSE(IsWorkingDay(france, D(2008, 7, 14)));
    EXPECT_TRUE(IsWorkingDay(france, D(2008, 7, 15)));
}

TEST(WorkingDays, FirstAndLastOfTheMonth) {
    HolidayCalendar france;
    // 1 May 2008 is both Fête du Travail and Ascension.
    EXPECT_EQ(FirstWorkingDayOfMonth(france, D(2008, 5, 20)), D(2008, 5, 2));
    // 31 August 2008 is a Sunday.
    EXPECT_EQ(LastWorkingDayOfMonth(france, D(2008, 8, 3)), D(2008, 8, 29));
    // November 2008 begins on Toussaint, a Saturday.
    EXPECT_EQ(FirstWorkingDayOfMonth(france, D(2008, 11, 20)), D(2008, 11, 3));

    // Germany keeps Good Friday: 31 March 2013 is Easter Sunday, so the
    // Friday before the month's last Sunday is no working day.
    HolidayCalendar germany;
    ASSERT_GT(germany.SelectCountry(1), 0);
    EXPECT_EQ(LastWorkingDayOfMonth(germany, D(2013, 3, 1)), D(2013, 3, 28));
    EXPECT_EQ(LastWorkingDayOfMonth(france, D(2013, 3, 1)), D(2013, 3, 29));
}

// The stored date's day without a QDate: QDate's own day for every date it
// takes (leap years by 4, 100 and 400, every month's last day, the first and
// the last year), nothing where QDate has no such day, and nothing for bytes
// that are not eight digits.
TEST(DateHelpers, StoredDateDayIsQDatesDayOrNothing) {
    const auto check = [](int y, int m, int d) {
        const QByteArray stored = QByteArray::number(y).rightJustified(4, '0') +
                                  QByteArray::number(m).rightJustified(2, '0') +
                                  QByteArray::number(d).rightJustified(2, '0');
        const QDate date(y, m, d);
        const std::optional<qint32> day = StoredDateDay(stored);
        if (date.isValid()) {
            ASSERT_TRUE(day) << stored.constData();
            ASSERT_EQ(*day, date.toJulianDay()) << stored.constData();
        } else {
            ASSERT_FALSE(day) << stored.constData();
        }
    };
    // Every month and day number of years that matter, and the days about
    // the end of February of every year.
    for (int y : {0,    1,    4,    99,   100,  400,  1582, 1600, 1700, 1900,
                  1970, 1999, 2000, 2024, 2025, 2026, 2100, 2400, 9996, 9999})
        for (int m = 0; m <= 13; ++m)
            for (int d = 0; d <= 32; ++d) check(y, m, d);
    for (int y = 1; y <= 9999; ++y)
        for (int d : {1, 28, 29, 30}) check(y, 2, d);
    for (const char* odd :
         {"", "        ", "2026031", "202603150", "2026-3-1", "2026O315", " 2026031", "2026031 ",
          "\xb2\xb0\xb2\xb6\xb0\xb3\xb1\xb5", "20260/15", "2026:315"})
        EXPECT_FALSE(StoredDateDay(QByteArrayView(odd))) << odd;
    // Any byte but a digit, in any place of a sound date, gives nothing:
    // those beside the digits (0x2F, 0x3A), those with a digit's low half
    // (0x12, 0xB5...), and all the others.
    ASSERT_TRUE(StoredDateDay(QByteArrayView("20260315")));
    for (int at = 0; at < 8; ++at)
        for (int byte = 0; byte < 256; ++byte) {
            if (byte >= '0' && byte <= '9') continue;
            QByteArray stored("20260315");
            stored[at] = char(byte);
            ASSERT_FALSE(StoredDateDay(stored)) << "byte " << byte << " at " << at;
        }
}

}  // namespace
}  // namespace velmora::calendar
