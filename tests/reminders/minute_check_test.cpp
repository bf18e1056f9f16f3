// The reminders' minute check on the planning's typed rows.
#include "reminders/logic/minute_check.h"

#include <gtest/gtest.h>

#include <map>

#include "common/clock.h"
#include "support/recording_shell.h"
#include "tasks/logic/planning.h"
#include "tasks/task_fixture.h"

namespace velmora::reminders {
namespace {

using tasks::PlanningTask;
using tasks::Priority;

const QDate kDay(2026, 3, 15);

class MinuteCheckTest : public testing::TaskTableTest {
protected:
    void add(const std::vector<testing::TaskSpec>& tasks) {
        Add(tasks);
        planning.load(db.task());
    }
    // One tick at hh:mm; the texts shown.
    QStringList tickAt(int h, int m) {
        clock.setFixed(QDateTime(kDay, QTime(h, m, 7)));
        shell.events.clear();
        shell.notices.clear();
        const int shown = check.tick();
        EXPECT_EQ(shown, shell.notices.size());
        return shell.notices;
    }
    tasks::Planning planning;
    Clock clock;
    testing::RecordingShell shell;
    bool alertOpen = false;
    MinuteCheck check{[this]() -> const tasks::Planning& { return planning; }, clock, shell,
                      [this] { return alertOpen; }};
};

TEST_F(MinuteCheckTest, SoundThenTextForEachDueTaskInPlanningOrder) {
    add({{kDay.addDays(1), "10h00", "11h00", "", "3", "Demain"},
         {kDay, "10h00", "11h00", "", "3", "Rendre le devoir"},
         {kDay, "10h00", "11h00", "", "0", "Pas une alarme"},
         {kDay, "10h00", "11h00", "", "3", "Appeler Léa"}});
    clock.setFixed(QDateTime(kDay, QTime(9, 45)));
    EXPECT_EQ(check.tick(), 2);
    EXPECT_EQ(shell.events, (QStringList{QStringLiteral("sound"), QStringLiteral("notice"),
                                         QStringLiteral("sound"), QStringLiteral("notice")}));
    EXPECT_EQ(shell.notices,
              (QStringList{QStringLiteral("Rendre le devoir"), QStringLiteral("Appeler Léa")}));
    EXPECT_TRUE(tickAt(9, 46).isEmpty());
}

// Every minute of the day against the rows of a real table: each alarm task
// of the day at its four instants, nothing else at any other minute.
TEST_F(MinuteCheckTest, EveryMinuteOfTheDay) {
    add({{kDay, "14h30", "15h00", "", "3", "Sport"},
         {kDay, "10h00", "10h00", "", "3", "A l'heure"},
         {kDay, "9h15", "10h00", "", "3", "Heure à un chiffre"},
         {kDay, "00h00", "01h00", "", "3", "Minuit"},
         {kDay, "00h10", "01h00", "", "3", "Minuit dix"},
         {kDay, "10h07", "11h00", "", "3", "Hors quart"},
         {kDay, "23h55", "24h00", "", "3", "Tard"},
         {kDay, "14h30", "15h00", "", "0", "Prioritaire"},
         {kDay, "14h30", "15h00", "", "4", "Fait"},
         {kDay, "", "", "", "3", "Sans heure"},
         {kDay, "abc", "", "", "3", "Heure illisible"},
         {kDay.addDays(1), "00h05", "01h00", "", "3", "Demain"},
         {kDay.addDays(-1), "14h30", "15h00", "", "3", "Hier"},
         {QDate(), "14h30", "15h00", "", "3", "Sans date"},
         {kDay, "14h30", "15h00", "", "3", "Sport bis"}});
    // Minute of the day -> texts, in planning (then table) order.
    std::map<int, QStringList> expected;
    auto at = [&](int h, int m, const char* text) {
        expected[h * 60 + m] << QString::fromUtf8(text);
    };
    for (int m : {15, 20, 25, 30}) at(14, m, "Sport");
    for (auto [h, m] : {std::pair{9, 45}, {9, 50}, {9, 55}, {10, 0}}) at(h, m, "A l'heure");
    for (int m : {0, 5, 10, 15}) at(9, m, "Heure à un chiffre");
    at(0, 0, "Minuit");
    for (int m : {0, 5, 10}) at(0, m, "Minuit dix");
    for (auto [h, m] : {std::pair{9, 52}, {9, 57}, {10, 2}, {10, 7}}) at(h, m, "Hors quart");
    for (int m : {40, 45, 50, 55}) at(23, m, "Tard");
    for (int m : {15, 20, 25, 30}) at(14, m, "Sport bis");
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const auto it = expected.find(minute);
        EXPECT_EQ(tickAt(minute / 60, minute % 60),
                  it == expected.end() ? QStringList() : it->second)
            << minute / 60 << ":" << minute % 60;
    }
}

TEST_F(MinuteCheckTest, RemindersDueWhileTheAlertWindowIsOpenAreHeldUntilItCloses) {
    add({{kDay, "14h30", "15h00", "", "3", "Sport"}, {kDay, "14h30", "15h00", "", "3", "Piano"}});
    alertOpen = true;
    EXPECT_TRUE(tickAt(14, 30).isEmpty());
    EXPECT_TRUE(shell.events.isEmpty());  // no sound either
    EXPECT_EQ(check.heldCount(), 2);
    EXPECT_EQ(check.showHeld(), 0);  // still open
    alertOpen = false;
    EXPECT_EQ(check.showHeld(), 2);
    EXPECT_EQ(shell.events, (QStringList{QStringLiteral("sound"), QStringLiteral("notice"),
                                         QStringLiteral("sound"), QStringLiteral("notice")}));
    EXPECT_EQ(shell.notices, (QStringList{QStringLiteral("Sport"), QStringLiteral("Piano")}));
    EXPECT_EQ(check.heldCount(), 0);
    EXPECT_TRUE(tickAt(14, 31).isEmpty());  // shown once only
}

TEST_F(MinuteCheckTest, ATaskHeldAtSeveralInstantsIsShownOnceAndOnlyOnce) {
    add({{kDay, "14h30", "15h00", "", "3", "Sport"}});
    alertOpen = true;
    tickAt(14, 15);
    tickAt(14, 20);
    EXPECT_EQ(check.heldCount(), 1);
    // The window closes just as the next instant comes: one reminder.
    alertOpen = false;
    EXPECT_EQ(tickAt(14, 25), QStringList{QStringLiteral("Sport")});
    EXPECT_EQ(check.showHeld(), 0);
    // A tick during the reminder itself holds the next instant, which the
    // user has just seen when the reminder closes.
    shell.duringNotice = [this] {
        shell.duringNotice = nullptr;
        alertOpen = true;
        clock.setFixed(QDateTime(kDay, QTime(14, 30)));
        check.tick();
        alertOpen = false;
    };
    EXPECT_EQ(tickAt(14, 25), QStringList{QStringLiteral("Sport")});
    EXPECT_EQ(check.heldCount(), 0);
}

TEST_F(MinuteCheckTest, AReloadDuringAReminderDoesNotDisturbTheRest) {
    add({{kDay, "14h30", "15h00", "", "3", "Premier"},
         {kDay, "14h30", "15h00", "", "3", "Second"}});
    // The task table changes and the planning is rebuilt while the first
    // reminder is open.
    shell.duringNotice = [this] {
        shell.duringNotice = nullptr;
        Clear();
        planning.load(db.task());
    };
    EXPECT_EQ(tickAt(14, 20), (QStringList{QStringLiteral("Premier"), QStringLiteral("Second")}));
    EXPECT_TRUE(tickAt(14, 25).isEmpty());  // from the next minute on, the new rows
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

PlanningTask Row(QDate date, std::optional<store::HourMinute> start,
                 std::optional<Priority> priority) {
    PlanningTask r;
    r.date = date;
    r.start = start;
    r.priority = priority;
    return r;
}

TEST(DueReminders, OnlyAlarmTasksOfTheDayWithAStart) {
    const QDate day(2008, 5, 10);
    const QDateTime now(day, QTime(14, 15));
    const std::vector<PlanningTask> rows = {
        Row(day, store::HourMinute{14, 30}, Priority::Alarm),             // dû
        Row(day.addDays(1), store::HourMinute{14, 30}, Priority::Alarm),  // demain
        Row(day, store::HourMinute{14, 15}, Priority::Urgent),            // pas une alarme
        Row(day, std::nullopt, Priority::Alarm),                          // sans heure
        Row(day, store::HourMinute{14, 15}, std::nullopt),                // code étranger
        Row(QDate(), store::HourMinute{14, 15}, Priority::Alarm),         // sans date
        Row(day, store::HourMinute{2, 30}, Priority::Alarm),              // pas dû
        Row(day, store::HourMinute{14, 15}, Priority::Alarm),             // dû, même minute
    };
    const auto due = DueReminders(rows, now);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0], &rows[0]);
    EXPECT_EQ(due[1], &rows[7]);
    EXPECT_TRUE(DueReminders(rows, now.addSecs(60)).empty());
    EXPECT_TRUE(DueReminders({}, now).empty());
}

}  // namespace
}  // namespace velmora::reminders
