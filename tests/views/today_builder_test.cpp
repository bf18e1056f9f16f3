#include "views/logic/today_builder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "views/calendar_fixture.h"
#include "views/logic/calendar_paint.h"
#include "views/logic/item_codes.h"

namespace velmora::views {
namespace {

using testing::CalendarTables;

QString S(const char16_t* text) { return QString::fromUtf16(text); }

class TodayBuilderTest : public ::testing::Test {
protected:
    CalendarTables t;
};

// Saturday 28 March 2026, the eve of the summer-time change.
TEST_F(TodayBuilderTest, TodayListInItsOrder) {
    const QDate today(2026, 3, 28);
    t.task(today, "09h00", "10h30", "0", S(u"Révision"));
    t.periodic(S(u"Chaque samedi"), S(u"Marché"));
    t.feast(28, S(u"mars"), S(u"Anniversaire Léa"));
    t.task(today, "", "", "4", S(u"Rangement fait"));
    t.task(today.addDays(1), "", "", "1", S(u"demain"));
    t.feast(29, S(u"mars"), S(u"pas aujourd'hui"));

    const TodayLists lists = BuildTodayLists(t.db, t.holidays, today, LateListMode::Date);
    EXPECT_EQ(lists.todo,
              (QStringList{S(u"150001Anniversaire Léa"),
                           S(u"000000Cette nuit, passage à l'heure d'été."), S(u"290001Marché"),
                           S(u"400001 9h à 10h30 Révision"), S(u"440002Rangement fait")}));
    EXPECT_TRUE(lists.later.isEmpty());
}

TEST_F(TodayBuilderTest, LateListInBothModes) {
    const QDate today(2026, 3, 16);
    t.task(QDate(2026, 3, 15), "08h00", "09h00", "1", S(u"hier"));
    t.task(QDate(2026, 3, 5), "", "", "0", S(u"onze jours"));
    t.task(QDate(2026, 3, 7), "", "", "2", S(u"neuf jours"));
    t.task(QDate(2026, 3, 10), "", "", "4", S(u"fait en retard"));
    t.task(QDate(), "", "", "1", S(u"sans date"));
    t.task(QDate(2025, 12, 24), "", "", "3", S(u"l'an dernier"));

    struct Case {
        LateListMode mode;
        QStringList later;
    } cases[] = {
        {LateListMode::Days,
         {S(u"310001  1 j. hier"), S(u"30000211 j. onze jours"), S(u"320003  9 j. neuf jours"),
          S(u"33000682 j. l'an dernier")}},
        {LateListMode::Date,
         {S(u"31000115 mars hier"), S(u"300002  5 mars onze jours"),
          S(u"320003  7 mars neuf jours"), S(u"33000624 déc. l'an dernier")}},
    };
    for (const Case& c : cases) {
        const TodayLists lists = BuildTodayLists(t.db, t.holidays, today, c.mode);
        EXPECT_EQ(lists.later.texts(), c.later);
        EXPECT_TRUE(lists.todo.isEmpty());
    }
}

// The two-blank padding stops at 10: a task 9, 10 and 11 days late, and
// dates on the 9th, the 10th and the 11th.
TEST_F(TodayBuilderTest, LatePaddingEndsAtTen) {
    const QDate today(2026, 3, 20);
    t.task(QDate(2026, 3, 9), "", "", "1", S(u"a"));
    t.task(QDate(2026, 3, 10), "", "", "1", S(u"b"));
    t.task(QDate(2026, 3, 11), "", "", "1", S(u"c"));
    t.task(QDate(2025, 12, 10), "", "", "1", S(u"d"));  // 100 days
    struct Case {
        LateListMode mode;
        QStringList later;
    } cases[] = {
        {LateListMode::Days,
         {S(u"31000111 j. a"), S(u"31000210 j. b"), S(u"310003  9 j. c"), S(u"310004100 j. d")}},
        {LateListMode::Date,
         {S(u"310001  9 mars a"), S(u"31000210 mars b"), S(u"31000311 mars c"),
          S(u"31000410 déc. d")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildTodayLists(t.db, t.holidays, today, c.mode).later.texts(), c.later);
}

// Today a Sunday, the 1st of a month: tasks at its first and last quarters
// are today's, the ones a quarter outside are yesterday's or tomorrow's.
TEST_F(TodayBuilderTest, BothEndsOfTheDay) {
    const QDate today(2026, 2, 1);
    t.task(today.addDays(-1), "23h45", "24h00", "1", S(u"hier soir"));
    t.task(today, "00h00", "00h15", "1", S(u"minuit"));
    t.task(today, "23h45", "24h00", "2", S(u"tard"));
    t.task(today.addDays(1), "00h00", "00h15", "1", S(u"demain"));
    t.lesson(S(u"Maths"), "00h00", "24h00", 6);  // Saturday's, not today's

    const TodayLists days = BuildTodayLists(t.db, t.holidays, today, LateListMode::Days);
    EXPECT_EQ(days.todo,
              (QStringList{S(u"410002 0h à  0h15 minuit"), S(u"42000323h45 à 24h tard")}));
    EXPECT_EQ(days.later.texts(), QStringList{S(u"310001  1 j. hier soir")});
    EXPECT_EQ(BuildTodayLists(t.db, t.holidays, today, LateListMode::Date).later.texts(),
              QStringList{S(u"31000131 janv. hier soir")});

    const DaySlots quarters = BuildDaySlots(t.db, t.holidays, today);
    DaySlots expected;
    expected[0] = S(u"001minuit");
    expected[95] = S(u"002tard");
    for (int q = 0; q < kQuarterCount; ++q)
        EXPECT_EQ(quarters[size_t(q)], expected[size_t(q)]) << q;
    const DaySlots saturday = BuildDaySlots(t.db, t.holidays, today.addDays(-1));
    EXPECT_EQ(saturday[0], S(u"01900h00-24h00 Maths"));
    EXPECT_EQ(saturday[95], S(u"001hier soir"));
}

// Hundreds of tasks of today and of one late day, typed in no order of
// hours or priorities, stay in the table's order in both lists.
TEST_F(TodayBuilderTest, HundredsOfTasksKeepTheTableOrder) {
    const QDate today(2026, 3, 16);
    const char* hours[2] = {"16h00", "08h00"};
    for (int i = 0; i < 600; ++i)
        t.task(i % 2 ? today : today.addDays(-3), hours[(i / 2) % 2], "",
               QByteArray::number(i % 4).constData(), QString::number(i + 1));
    const TodayLists lists = BuildTodayLists(t.db, t.holidays, today, LateListMode::Days);
    const QStringList later = lists.later.texts();
    for (const QStringList* list : {&lists.todo, &later}) {
        ASSERT_EQ(list->size(), 300);
        int last = 0;
        for (const QString& item : *list) {
            const int number = ItemRecordNumber(item);
            EXPECT_EQ(ItemText(item).section(u' ', -1).toInt(), number) << item.toStdString();
            EXPECT_GT(number, last) << "table order lost at " << item.toStdString();
            last = number;
        }
    }
}

TEST_F(TodayBuilderTest, DaySlotsOfLessonsAndTasks) {
    const QDate monday(2026, 3, 16);
    t.lesson(S(u"Maths"), "08h00", "09h00", 1);
    t.lesson(S(u"Anglais"), "10h00", "09h00", 1);  // ends before it starts
    t.lesson(S(u"Sport"), "14h00", "15h00", 2);    // Tuesday
    t.task(monday, "08h30", "08h45", "3", S(u"Rendez-vous"));
    t.task(monday, "10h00", "10h00", "1", S(u"instant"));
    t.task(monday, "10h00", "10h15", "2", S(u"quart"));
    t.task(monday, "", "", "1", S(u"sans heure"));
    t.task(monday, "23h45", "24h00", "0", S(u"minuit"));
    t.task(monday, "10h00", "10h15", "0", S(u"quart bis"));  // overwrites "quart"

    const DaySlots quarters = BuildDaySlots(t.db, t.holidays, monday);
    DaySlots expected;
    expected[32] = S(u"01908h00-09h00 Maths");
    expected[33] = S(u"11908h00-09h00 Maths");
    expected[34] = S(u"003Rendez-vous");
    expected[35] = S(u"11908h00-09h00 Maths");
    expected[40] = S(u"000quart bis");
    expected[95] = S(u"000minuit");
    for (int q = 0; q < kQuarterCount; ++q)
        EXPECT_EQ(quarters[size_t(q)], expected[size_t(q)]) << q;
}

TEST_F(TodayBuilderTest, NoLessonsOnPublicHolidaysSundaysAndSchoolHolidays) {
    t.lesson(S(u"Maths"), "08h00", "09h00", 1);
    t.lesson(S(u"Sport"), "08h00", "09h00", 7);
    t.schoolHoliday(QDate(2026, 2, 9), QDate(2026, 2, 13));
    t.task(QDate(2026, 4, 6), "08h00", "08h15", "1", S(u"tâche"));
    for (QDate day : {QDate(2026, 4, 6), QDate(2026, 3, 15), QDate(2026, 2, 9)}) {
        const DaySlots quarters = BuildDaySlots(t.db, t.holidays, day);
        EXPECT_EQ(quarters[33], QString()) << day.toString().toStdString();
    }
    EXPECT_EQ(BuildDaySlots(t.db, t.holidays, QDate(2026, 4, 6))[32], S(u"001tâche"));
    EXPECT_EQ(BuildDaySlots(t.db, t.holidays, QDate(2026, 2, 16))[33], S(u"11908h00-09h00 Maths"));
}

TEST(TimelineRowsTest, LabelsFollowTheFirstQuarter) {
    const auto at28 = TimelineRows(28, 100);
    ASSERT_EQ(at28.size(), 5u);
    EXPECT_EQ(at28[0].quarter, 28);
    EXPECT_EQ(at28[0].hourLabel, 7);
    EXPECT_EQ(at28[1].hourLabel, -1);
    EXPECT_TRUE(at28[3].longLine);
    EXPECT_EQ(at28[4].hourLabel, 8);

    const auto at29 = TimelineRows(29, 100);
    EXPECT_EQ(at29[0].quarter, 29);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(at29[size_t(k)].hourLabel, -1) << k;
    EXPECT_FALSE(at29[1].longLine);
    EXPECT_TRUE(at29[2].longLine);
    EXPECT_EQ(at29[3].hourLabel, 8);

    // The last rows stop at 24h00.
    const auto end = TimelineRows(90, 400);
    EXPECT_EQ(end.size(), 7u);
    EXPECT_EQ(end.back().quarter, 96);
    EXPECT_EQ(end.back().hourLabel, 24);
}

TEST(TimelinePaintTest, CellsTakeTheColourOfTheirSlot) {
    DaySlots quarters;
    quarters[29] = S(u"01908h00-09h00 Maths");
    quarters[30] = S(u"002Devoir");
    for (bool holiday : {false, true}) {
        QImage image(300, 100, QImage::Format_RGB32);
        QPainter p(&image);
        PaintTimeline(p, image.rect(), quarters, 28, holiday);
        p.end();
        const int x = 250;  // inside the entry cells, right of any text
        EXPECT_EQ(QColor(image.pixel(x, 10)), holiday ? QColor(216, 244, 255) : QColor(Qt::white));
        EXPECT_EQ(QColor(image.pixel(x, 30)), QColor(0, 255, 255));
        EXPECT_EQ(QColor(image.pixel(x, 50)), QColor(255, 255, 0));
        EXPECT_EQ(QColor(image.pixel(101, 50)), QColor(0, 128, 0));  // the green bar
    }
}

}  // namespace
}  // namespace velmora::views
