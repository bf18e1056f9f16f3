#pragma once

// The reminders' minute check, which the main window's Timeralarm runs every
// 60 000 ms (TimeralarmTimer). It reads the planning's typed rows only, so a
// change of a task counts from the next minute on.

#include <QDateTime>
#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace velmora {
class Clock;
class Shell;
}  // namespace velmora

namespace velmora::tasks {
class Planning;
struct PlanningTask;
}  // namespace velmora::tasks

namespace velmora::reminders {

// True when (hour, minute) is one of the four reminder instants of a start
// time: 15, 10, 5 and 0 minutes before it, on the same day only.
bool IsReminderInstant(int startHour, int startMinute, int hour, int minute);

// The rows to remind at `now`, in row order: "alarme", dated `now`'s day,
// with a start, and `now` one of its instants.
std::vector<const tasks::PlanningTask*> DueReminders(std::span<const tasks::PlanningTask> rows,
                                                     const QDateTime& now);

class MinuteCheck {
public:
    // `planning` gives the planning up to the task table, asked at each
    // tick; `alertOpen` tells whether the alert window is showing (a
    // question, a notice or an earlier reminder).
    MinuteCheck(std::function<const tasks::Planning&()> planning, const Clock& clock, Shell& shell,
                std::function<bool()> alertOpen);

    // Plays the sound and shows each due task's text in the alert window's
    // notice mode, one after the other in planning order. A tick that finds
    // the alert window open (a question, a notice) holds that minute's
    // reminders, one per task, for showHeld(): a reminder of a single
    // instant is never lost. Returns the number of reminders shown.
    int tick();
    // The held reminders, shown once the alert window has closed (the main
    // window calls it then). Returns the number shown.
    int showHeld();
    int heldCount() const { return static_cast<int>(held_.size()); }

private:
    struct Due {
        int record = 0;  // the task's record number
        QString text;
    };
    void hold(const Due& due);
    int show(std::vector<Due> due);

    std::function<const tasks::Planning&()> planning_;
    const Clock& clock_;
    Shell& shell_;
    std::function<bool()> alertOpen_;
    std::vector<Due> held_;
};

}  // namespace velmora::reminders
