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

// Items on the 1st and the last day of months of every length, and on the
// days just outside, whichever day of the month is the reference.
TEST_F(MonthBuilderTest, FirstAndLastDaysOfEveryLengthAndNothingPast) {
    const QDate firsts[] = {QDate(2028, 2, 1), QDate(2026, 2, 1), QDate(2026, 4, 1),
                            QDate(2026, 12, 1)};
    for (QDate first : firsts) {
        const QDate last = first.addMonths(1).addDays(-1);
        t.task(first.addDays(-1), "23h45", "24h00", "1", S(u"avant"));
        t.task(first, "00h00", "00h15", "1", S(u"premier"));
        t.task(last, "23h45", "24h00", "1", S(u"dernier"));
        t.task(last.addDays(1), "00h00", "00h15", "1", S(u"après"));
    }
    t.periodic(S(u"Premier jour du mois"), S(u"Loyer"));
    t.periodic(S(u"Dernier jour du mois"), S(u"Relevé"));
    for (QDate first : firsts) {
        const QDate last = first.addMonths(1).addDays(-1);
        for (QDate reference : {first, last}) {
            SCOPED_TRACE(reference.toString(Qt::ISODate).toStdString());
            const MonthView month = build(reference);
            ASSERT_EQ(int(month.days.size()), last.day());
            EXPECT_EQ(month.days.front()[2].mid(1), S(u"  Loyer premier"));
            EXPECT_EQ(month.days.back()[2].mid(1), S(u"  Relevé dernier"));
            for (size_t d = 1; d + 1 < month.days.size(); ++d)  // the status alone
                EXPECT_TRUE(month.days[d][2].endsWith(u' ')) << month.days[d][2].toStdString();
        }
    }
}

// A day cell with hundreds of tasks lists them in the table's order.
TEST_F(MonthBuilderTest, AFullDayCellKeepsTheTableOrder) {
    const QDate days[3] = {QDate(2026, 10, 31), QDate(2026, 10, 1), QDate(2026, 11, 1)};
    const char* hours[2] = {"16h00", "08h00"};
    for (int i = 0; i < 450; ++i)
        t.task(days[i % 3], hours[(i / 3) % 2], "", QByteArray::number(i % 5).constData(),
               QString::number(i + 1));
    const MonthView month = build(QDate(2026, 10, 15));
    for (size_t row : {size_t(0), size_t(30)}) {
        SCOPED_TRACE(row);
        const QStringList numbers = month.days[row][2].mid(2).split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(numbers.size(), 150);
        for (int k = 0; k < numbers.size(); ++k)
            EXPECT_EQ(numbers[k].toInt(), 3 * k + (row == 0 ? 2 : 1)) << "item " << k;
    }
}

}  // namespace
}  // namespace velmora::views
