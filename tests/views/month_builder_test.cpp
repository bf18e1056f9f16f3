#include "views/logic/month_builder.h"

#include <gtest/gtest.h>

#include "views/calendar_fixture.h"

namespace velmora::views {
namespace {

using testing::CalendarTables;

QString S(const char16_t* text) { return QString::fromUtf16(text); }

class MonthBuilderTest : public ::testing::Test {
protected:
    MonthView build(QDate reference, QDate clockToday = QDate(2000, 1, 1)) {
        return BuildMonth(t.db, t.holidays, reference, clockToday);
    }
    CalendarTables t;
};

TEST_F(MonthBuilderTest, OneRowPerDayOfTheMonth) {
    struct Case {
        QDate reference;
        int rows;
        const char16_t* title;
    } cases[] = {
        {QDate(2008, 2, 29), 29, u"Février 2008"},
        {QDate(2009, 2, 1), 28, u"Février 2009"},
        {QDate(2026, 4, 30), 30, u"Avril 2026"},
        {QDate(2026, 12, 5), 31, u"Décembre 2026"},
    };
    for (const Case& c : cases) {
        const MonthView month = build(c.reference);
        EXPECT_EQ(int(month.days.size()), c.rows) << c.reference.toString().toStdString();
        EXPECT_EQ(month.title, S(c.title));
        EXPECT_EQ(month.first, QDate(c.reference.year(), c.reference.month(), 1));
    }
}

TEST_F(MonthBuilderTest, StatusCharactersAndHolidayNames) {
    // April 2026: Easter Sunday the 5th, Easter Monday the 6th, the clock on the 6th.
    const MonthView month = build(QDate(2026, 4, 20), QDate(2026, 4, 6));
    struct Case {
        int day;
        const char16_t* initial;
        const char16_t* text;
    } cases[] = {
        {1, u"M", u"0 "},
        {4, u"S", u"1 "},
        {5, u"D", u"2Pâques "},  // a Sunday holiday is a holiday, not a weekend
        {6, u"L", u"3Lundi de Pâques "},
        {7, u"M", u"0 "},
        {30, u"J", u"0 "},
    };
    for (const Case& c : cases) {
        const MonthRow& row = month.days[size_t(c.day - 1)];
        EXPECT_EQ(row[0], QString::number(c.day));
        EXPECT_EQ(row[1], S(c.initial)) << c.day;
        EXPECT_EQ(row[2], S(c.text)) << c.day;
    }
    EXPECT_EQ(MonthRowColor(month.days[4][2].at(0)), QColor(224, 244, 255));
    EXPECT_EQ(MonthRowColor(month.days[5][2].at(0)), QColor(224, 255, 240));
    EXPECT_EQ(MonthRowColor(month.days[3][2].at(0)), QColor(255, 255, 224));
}

TEST_F(MonthBuilderTest, DayTextsInOrderWithoutWeeklyEvents) {
    t.task(QDate(2026, 6, 1), "09h00", "10h00", "0", S(u"Contrôle"));
    t.periodic(S(u"Chaque lundi"), S(u"Piscine"));
    t.feast(1, S(u"juin"), S(u"Anniversaire Léa"));
    t.periodic(S(u"Premier jour du mois"), S(u"Loyer"));
    t.task(QDate(), "", "", "1", S(u"sans date"));
    t.task(QDate(2026, 6, 1), "", "", "4", S(u"Courses"));
    t.task(QDate(2026, 7, 1), "", "", "1", S(u"juillet"));
    const MonthView month = build(QDate(2026, 6, 10));
    EXPECT_EQ(month.days[0][2], S(u"0  Anniversaire Léa Loyer Contrôle Courses"));
    for (const MonthRow& row : month.days)
        EXPECT_FALSE(row[2].contains(S(u"Piscine"))) << row[0].toStdString();
    EXPECT_EQ(month.days[29][2], S(u"0 "));
}

}  // namespace
}  // namespace velmora::views
