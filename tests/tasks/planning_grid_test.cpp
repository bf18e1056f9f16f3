#include "tasks/logic/planning_grid.h"

#include <gtest/gtest.h>

#include "tasks/logic/alarm_check.h"
#include "tasks/task_fixture.h"

namespace velmora::tasks {
namespace {

class PlanningTest : public testing::TaskTableTest {
protected:
    static QStringList Texts(const std::vector<PlanningRow>& rows) {
        QStringList out;
        for (const PlanningRow& r : rows) out << r.cells[ColLibelle];
        return out;
    }
};

TEST_F(PlanningTest, RowsAreSortedByDateWithTheirRecordNumbers) {
    Add({{QDate(2008, 5, 3), "", "", "", "1", "trois"},
         {QDate(2008, 5, 1), "09h00", "10h30", "", "0", "un"},
         {QDate(), "", "", "", "1", "sans date"},
         {QDate(2008, 5, 2), "", "", "", "4", "deux"},
         {QDate(2008, 5, 1), "", "", "", "2", "un bis"}});
    const auto rows = LoadPlanning(db.task());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(Texts(rows),
              (QStringList{QStringLiteral("un"), QStringLiteral("un bis"), QStringLiteral("deux"),
                           QStringLiteral("trois"), QStringLiteral("sans date")}));
    EXPECT_EQ(rows[0].recordNumber, 2);
    EXPECT_EQ(rows[0].cells[ColDate], QStringLiteral("01/05/2008"));
    EXPECT_EQ(rows[0].cells[ColDebut], QStringLiteral("09h00"));
    EXPECT_EQ(rows[0].cells[ColFin], QStringLiteral("10h30"));
    EXPECT_EQ(rows[0].cells[ColEtat], QStringLiteral("0"));
    EXPECT_FALSE(RowHoldsTask(rows[4]));
    EXPECT_EQ(RowOfRecord(rows, 1), 3);
    EXPECT_EQ(RowOfRecord(rows, 3), -1);  // blank date: holds no task
    EXPECT_EQ(RowOfRecord(rows, 42), -1);
}

TEST_F(PlanningTest, DeletedTasksAreNotListedAndNumbersSkipThem) {
    Add({{QDate(2008, 5, 1), "", "", "", "1", "a"}, {QDate(2008, 5, 2), "", "", "", "1", "b"}});
    store::Dataset& t = db.task();
    t.setReadOnly(false);
    t.first();
    t.deleteRecord();
    t.setReadOnly(true);
    const auto rows = LoadPlanning(t);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[ColLibelle], QStringLiteral("b"));
    EXPECT_EQ(rows[0].recordNumber, 1);
}

TEST_F(PlanningTest, PurgeTakesOnlyDoneTasksBeforeToday) {
    const QDate today(2008, 5, 10);
    Add({{today.addDays(-1), "", "", "", "4", "fait hier"},
         {today, "", "", "", "4", "fait aujourd'hui"},
         {today.addDays(-7), "", "", "", "3", "alarme passée"},
         {QDate(), "", "", "", "4", "fait sans date"},
         {today.addDays(-30), "", "", "", "4", "fait le mois dernier"}});
    EXPECT_EQ(PurgeCandidates(db.task(), today), (std::vector<int>{1, 5}));
}

PlanningRow Row(const QString& date, const char* debut, const char* etat) {
    PlanningRow r;
    r.cells[ColDate] = date;
    r.cells[ColDebut] = QString::fromUtf8(debut);
    r.cells[ColEtat] = QString::fromUtf8(etat);
    r.cells[ColLibelle] = QStringLiteral("rappel");
    return r;
}

TEST(ReminderInstants, FifteenTenFiveAndZeroMinutesBefore) {
    struct Case {
        int h, m;
        std::vector<std::pair<int, int>> due;
    };
    const Case cases[] = {
        {14, 30, {{14, 15}, {14, 20}, {14, 25}, {14, 30}}},
        {10, 0, {{9, 45}, {9, 50}, {9, 55}, {10, 0}}},
        {9, 15, {{9, 0}, {9, 5}, {9, 10}, {9, 15}}},
        {0, 0, {{0, 0}}},
        {0, 10, {{0, 0}, {0, 5}, {0, 10}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> found;
        for (int h = 0; h < 24; ++h)
            for (int m = 0; m < 60; ++m)
                if (IsReminderInstant(c.h, c.m, h, m)) found.emplace_back(h, m);
        EXPECT_EQ(found, c.due) << c.h << "h" << c.m;
    }
}

TEST(ReminderInstants, OnlyAlarmTasksOfTodayWithAStart) {
    const QDateTime now(QDate(2008, 5, 10), QTime(14, 15));
    const std::vector<PlanningRow> rows = {
        Row(QStringLiteral("10/05/2008"), "14h30", "3"),  // due
        Row(QStringLiteral("11/05/2008"), "14h30", "3"),  // tomorrow
        Row(QStringLiteral("10/05/2008"), "14h15", "0"),  // not an alarm
        Row(QStringLiteral("10/05/2008"), "", "3"),       // no start
        Row(QStringLiteral("10/05/2008"), "2h30", "3"),   // one hour digit, not due
        Row(QStringLiteral("10/05/2008"), "14h15", "3"),  // due, same minute
    };
    EXPECT_EQ(DueReminders(rows, now), (std::vector<int>{0, 5}));
    EXPECT_TRUE(DueReminders(rows, now.addSecs(60)).empty());
    EXPECT_EQ(DueReminders({Row(QStringLiteral("10/05/2008"), "9h15", "3")},
                           QDateTime(QDate(2008, 5, 10), QTime(9, 0, 30))),
              (std::vector<int>{0}));
}

}  // namespace
}  // namespace velmora::tasks
