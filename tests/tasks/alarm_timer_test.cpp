#include "reminders/logic/alarm_timer.h"

#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/run_state.h"
#include "common/shell.h"
#include "tasks/logic/planning_grid.h"

namespace velmora::reminders {
namespace {

// Records what the timer asks of the main window.
class RecordingShell : public Shell {
public:
    void calendarRefresh() override {}
    void reloadPlanning() override {}
    void setNavigationLock(bool) override {}
    void showPage(PageIndex, int) override {}
    void showTask(int) override {}
    void showTimetableDay(int) override {}
    bool askQuestion(const QString&) override { return false; }
    void showNotice(const QString& text) override {
        events << QStringLiteral("notice:") + text;
        if (duringNotice) duringNotice();
    }
    void playAlarmSound() override { events << QStringLiteral("sound"); }
    bool openLink(const QString&) override { return false; }

    QStringList events;
    std::function<void()> duringNotice;
};

PlanningRow Row(const char* date, const char* debut, const char* etat, const char* text) {
    PlanningRow r;
    r.cells[tasks::ColDate] = QString::fromLatin1(date);
    r.cells[tasks::ColDebut] = QString::fromLatin1(debut);
    r.cells[tasks::ColEtat] = QString::fromLatin1(etat);
    r.cells[tasks::ColLibelle] = QString::fromUtf8(text);
    return r;
}

class AlarmTimerTest : public ::testing::Test {
protected:
    void at(int h, int m) { clock.setFixed(QDateTime(QDate(2026, 3, 15), QTime(h, m, 7))); }
    RunState state;
    Clock clock;
    RecordingShell shell;
    bool alertOpen = false;
    AlarmTimer timer{state, clock, shell, [this] { return alertOpen; }};
};

TEST_F(AlarmTimerTest, SoundThenTextForEachDueTaskInGridOrder) {
    state.planning = {Row("15/03/2026", "10h00", "3", "Rendre le devoir"),
                      Row("15/03/2026", "10h00", "0", "Pas une alarme"),
                      Row("15/03/2026", "10h00", "3", "Appeler Léa"),
                      Row("16/03/2026", "10h00", "3", "Demain")};
    at(9, 45);
    EXPECT_EQ(timer.TimeralarmTimer(), 2);
    EXPECT_EQ(shell.events,
              (QStringList{QStringLiteral("sound"), QStringLiteral("notice:Rendre le devoir"),
                           QStringLiteral("sound"), QStringLiteral("notice:Appeler Léa")}));
    shell.events.clear();
    at(9, 46);
    EXPECT_EQ(timer.TimeralarmTimer(), 0);
    EXPECT_TRUE(shell.events.isEmpty());
}

TEST_F(AlarmTimerTest, ATickThatFindsTheAlertWindowOpenShowsNothing) {
    state.planning = {Row("15/03/2026", "14h30", "3", "Sport")};
    at(14, 30);
    alertOpen = true;
    EXPECT_EQ(timer.TimeralarmTimer(), 0);
    EXPECT_TRUE(shell.events.isEmpty());
    // Nothing held back either: the window closes, the minute is over.
    alertOpen = false;
    at(14, 31);
    EXPECT_EQ(timer.TimeralarmTimer(), 0);
}

TEST_F(AlarmTimerTest, AReloadDuringAReminderDoesNotDisturbTheRest) {
    state.planning = {Row("15/03/2026", "14h30", "3", "Premier"),
                      Row("15/03/2026", "14h30", "3", "Second")};
    // The grid is rebuilt while the first reminder is open.
    shell.duringNotice = [this] {
        shell.duringNotice = nullptr;
        state.planning.clear();
    };
    at(14, 20);
    EXPECT_EQ(timer.TimeralarmTimer(), 2);
    EXPECT_EQ(shell.events.last(), QStringLiteral("notice:Second"));
}

}  // namespace
}  // namespace velmora::reminders
