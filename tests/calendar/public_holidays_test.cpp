#include "calendar/public_holidays.h"

#include <gtest/gtest.h>

#include "calendar/date_helpers.h"

namespace velmora::calendar {
namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }
QString S(const char16_t* text) { return QString::fromUtf16(text); }

struct Observed {
    QDate date;
    QString names;
};

// Every holiday of a year as a view would list it: date and joined names.
QList<Observed> YearList(const HolidayCalendar& calendar, int year) {
    QList<Observed> list;
    for (QDate day = D(year, 1, 1); day.year() == year; day = day.addDays(1))
        if (calendar.IsPublicHoliday(day)) list.append({day, calendar.HolidayNamesOn(day)});
    return list;
}

void ExpectYear(const HolidayCalendar& calendar, int year, const QList<Observed>& expected) {
    const QList<Observed> got = YearList(calendar, year);
    ASSERT_EQ(got.size(), expected.size()) << year;
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].date, expected[i].date) << year << " entry " << i;
        EXPECT_EQ(got[i].names, expected[i].names) << year << " entry " << i;
    }
}

TEST(HolidayCalendar, StartsWithFrance) {
    const HolidayCalendar calendar;
    EXPECT_EQ(calendar.countryNumber(), 6);
    EXPECT_EQ(calendar.countryName(), S(u"France"));
    EXPECT_EQ(calendar.activeRows(), (QList<int>{1, 8, 9, 12, 14, 15, 16, 17, 27, 31, 39, 40, 45}));
    EXPECT_EQ(calendar.activeCount(), 13);
}

TEST(HolidayCalendar, France2008WithTwoHolidaysOnFirstMay) {
    const HolidayCalendar france;
    ExpectYear(france, 2008,
               {{D(2008, 1, 1), S(u"Jour de l'an")},
                {D(2008, 3, 23), S(u"Pâques")},
                {D(2008, 3, 24), S(u"Lundi de Pâques")},
                {D(2008, 5, 1), S(u"Fête du Travail / Ascension")},
                {D(2008, 5, 8), S(u"Anniversaire 1945")},
                {D(2008, 5, 11), S(u"Pentecôte")},
                {D(2008, 5, 12), S(u"Lundi de Pentecôte")},
                {D(2008, 7, 14), S(u"Fête Nationale")},
                {D(2008, 8, 15), S(u"Assomption")},
                {D(2008, 11, 1), S(u"Toussaint")},
                {D(2008, 11, 11), S(u"Armistice 1918")},
                {D(2008, 12, 25), S(u"Noël")}});
    // Positions in the date-sorted list: 1 May holds the 4th and the 5th.
    EXPECT_EQ(france.HolidayIndex(D(2008, 5, 1)), 4 + 100 * 5);
    EXPECT_EQ(france.HolidayName(4 + 100 * 5), QString());
    EXPECT_EQ(france.HolidayName(4), S(u"Fête du Travail"));
    EXPECT_EQ(france.HolidayName(5), S(u"Ascension"));
    EXPECT_EQ(france.HolidayIndex(D(2008, 12, 25)), 13);
    EXPECT_EQ(france.HolidayIndex(D(2008, 12, 24)), 0);
    EXPECT_EQ(france.HolidayName(0), QString());
    EXPECT_EQ(france.HolidayName(14), QString());
    EXPECT_EQ(france.HolidayName(-1), QString());
}

TEST(HolidayCalendar, UnitedStatesWeekdayRules2008) {
    HolidayCalendar usa;
    ASSERT_EQ(usa.SelectCountry(5), 10);
    EXPECT_EQ(usa.countryName(), S(u"U.S.A."));
    ExpectYear(usa, 2008,
               {{D(2008, 1, 1), S(u"Jour de l'an")},
                {D(2008, 1, 21), S(u"Martin Luther King")},
                {D(2008, 2, 18), S(u"President's Day")},
                {D(2008, 5, 26), S(u"Memorial Day")},
                {D(2008, 7, 4), S(u"Independance Day")},
                {D(2008, 9, 1), S(u"Labor Day")},
                {D(2008, 10, 13), S(u"Columbus Day")},
                {D(2008, 11, 11), S(u"Veteran's Day")},
                {D(2008, 11, 27), S(u"Thanksgiving Day")},
                {D(2008, 12, 25), S(u"Noël")}});
}

TEST(HolidayCalendar, MovableFeastsFollowEaster) {
    const HolidayCalendar france;
    for (int year = 1990; year <= 2040; ++year) {
        const QDate easter = EasterSunday(year);
        const auto namesOn = [&](int offset) {
            return france.HolidayNamesOn(easter.addDays(offset));
        };
        EXPECT_TRUE(namesOn(0).contains(S(u"Pâques"))) << year;
        EXPECT_TRUE(namesOn(1).contains(S(u"Lundi de Pâques"))) << year;
        EXPECT_TRUE(namesOn(39).contains(S(u"Ascension"))) << year;
        EXPECT_TRUE(namesOn(49).contains(S(u"Pentecôte"))) << year;
        EXPECT_TRUE(namesOn(50).contains(S(u"Lundi de Pentecôte"))) << year;
        EXPECT_FALSE(france.IsPublicHoliday(easter.addDays(-2))) << "no Good Friday in France";
        EXPECT_EQ(
            YearList(france, year).size(),
            easter.addDays(39) == D(year, 5, 1) || easter.addDays(39) == D(year, 5, 8) ? 12 : 13)
            << year;
    }
}

TEST(HolidayCalendar, SwitchingYearsRedatesTheList) {
    const HolidayCalendar france;
    EXPECT_EQ(france.HolidayNamesOn(D(2008, 5, 1)), S(u"Fête du Travail / Ascension"));
    EXPECT_EQ(france.cachedYear(), 2008);
    EXPECT_EQ(france.HolidayNamesOn(D(2009, 5, 1)), S(u"Fête du Travail"));
    EXPECT_EQ(france.HolidayNamesOn(D(2009, 5, 21)), S(u"Ascension"));
    EXPECT_EQ(france.cachedYear(), 2009);
    EXPECT_FALSE(france.IsPublicHoliday(D(2008, 5, 21)));
    EXPECT_TRUE(france.IsPublicHoliday(D(2008, 3, 24)));
    EXPECT_EQ(france.cachedYear(), 2008);
    // The name follows the year last asked about.
    const int index = france.HolidayIndex(D(2009, 4, 13));  // Lundi de Pâques 2009
    EXPECT_EQ(france.HolidayName(index), S(u"Lundi de Pâques"));
}

TEST(HolidayCalendar, OutOfRangeCountryKeepsTheSelection) {
    HolidayCalendar calendar;
    for (int number : {0, 12, -1, 600}) {
        EXPECT_EQ(calendar.SelectCountry(number), 0) << number;
        EXPECT_EQ(calendar.countryNumber(), 6);
        EXPECT_EQ(calendar.activeCount(), 13);
    }
    EXPECT_TRUE(calendar.IsPublicHoliday(D(2010, 7, 14)));
}

TEST(HolidayCalendar, SelectingACountryForgetsTheCachedYear) {
    HolidayCalendar calendar;
    EXPECT_FALSE(calendar.IsPublicHoliday(D(2008, 12, 26)));
    ASSERT_GT(calendar.SelectCountry(7), 0);  // United Kingdom
    EXPECT_EQ(calendar.cachedYear(), 0);
    EXPECT_EQ(calendar.HolidayNamesOn(D(2008, 12, 26)), S(u"Lendemain de Noël"));
    EXPECT_FALSE(calendar.IsPublicHoliday(D(2008, 7, 14)));
}

TEST(HolidayCalendar, AllZeroMasksAreNeverObserved) {
    HolidayCalendar calendar;
    for (int country = 1; country <= kCountryCount; ++country) {
        ASSERT_GT(calendar.SelectCountry(country), 0) << country;
        const QList<int> rows = calendar.activeRows();
        for (int neverObserved : {21, 30, 34, 35, 47})
            EXPECT_FALSE(rows.contains(neverObserved)) << country << " row " << neverObserved;
        EXPECT_TRUE(rows.contains(1) && rows.contains(45)) << country;
    }
}

TEST(HolidayTable, RowsAndCountries) {
    const QList<HolidayRow>& table = HolidayTable();
    ASSERT_EQ(table.size(), 47);
    for (qsizetype i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].number, i + 1);
        EXPECT_EQ(table[i].code.size(), 5) << table[i].number;
        EXPECT_EQ(table[i].mask.size(), 11) << table[i].number;
        EXPECT_LE(table[i].name.size(), 26) << table[i].number;
    }
    EXPECT_EQ(table[41].name, S(u"Buß- und Bettag"));
    EXPECT_EQ(table[7].code, S(u"P    "));
    EXPECT_EQ(CountryName(4), S(u"España"));
    EXPECT_EQ(CountryName(11), S(u"France Est"));
    EXPECT_EQ(CountryName(0), QString());
    EXPECT_EQ(CountryName(12), QString());
}

struct RuleCase {
    const char* name;
    const char16_t* code;
    int year;
    QDate expected;  // null: no date
};

TEST(HolidayRuleDate, CodesAndMalformedCodes) {
    const RuleCase cases[] = {
        {"Fixed", u"D0714", 2008, D(2008, 7, 14)},
        {"Easter", u"P    ", 2008, D(2008, 3, 23)},
        {"EasterUnpadded", u"P", 2008, D(2008, 3, 23)},
        {"EasterMinus", u"P-02 ", 2008, D(2008, 3, 21)},
        {"EasterPlus", u"P+50", 2008, D(2008, 5, 12)},
        {"LastMonday", u"9LU05", 2008, D(2008, 5, 26)},
        {"FirstSunday", u"1DI01", 2012, D(2012, 1, 1)},
        {"NoFebruary29", u"D0229", 2007, QDate()},
        {"BadMonth", u"D1301", 2008, QDate()},
        {"BadDigits", u"Dxx01", 2008, QDate()},
        {"BadSign", u"P*03 ", 2008, QDate()},
        {"ShortOffset", u"P+3", 2008, QDate()},
        {"BadWeekday", u"1XX01", 2008, QDate()},
        {"UnknownKind", u"X0101", 2008, QDate()},
        {"Empty", u"", 2008, QDate()},
        {"YearZero", u"D0101", 0, QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HolidayRuleDate(QStringView(c.code), c.year), c.expected) << c.name;
}

TEST(HolidayIndex, CombinedPositionsRoundTrip) {
    EXPECT_EQ(CombineHolidayPositions({}), 0);
    EXPECT_EQ(CombineHolidayPositions({7}), 7);
    EXPECT_EQ(CombineHolidayPositions({4, 5}), 504);
    EXPECT_EQ(CombineHolidayPositions({1, 2, 3}), 30201);
    EXPECT_EQ(SplitHolidayIndex(30201), (QList<int>{1, 2, 3}));
    EXPECT_EQ(SplitHolidayIndex(504), (QList<int>{4, 5}));
    EXPECT_TRUE(SplitHolidayIndex(0).isEmpty());
    EXPECT_TRUE(SplitHolidayIndex(-3).isEmpty());
    const HolidayCalendar france;
    france.IsPublicHoliday(D(2008, 1, 1));
    EXPECT_EQ(france.HolidayNames(30201), S(u"Jour de l'an / Pâques / Lundi de Pâques"));
}

}  // namespace
}  // namespace velmora::calendar
