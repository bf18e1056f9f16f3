#include "reminders/logic/minute_check.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "common/clock.h"
#include "common/shell.h"
#include "tasks/logic/planning.h"

namespace velmora::reminders {

bool IsReminderInstant(int startHour, int startMinute, int hour, int minute) {
    const int start = startHour * 60 + startMinute;
    const int now = hour * 60 + minute;
    for (int before : {15, 10, 5, 0}) {
        const int instant = start - before;
        if (instant >= 0 && instant == now) return true;  // before 00:00 is the previous day
    }
    return false;
}

std::vector<const tasks::PlanningTask*> DueReminders(std::span<const tasks::PlanningTask> rows,
                                                     const QDateTime& now) {
    std::vector<const tasks::PlanningTask*> due;
    const QDate today = now.date();
    const int hour = now.time().hour();
    const int minute = now.time().minute();
    for (const tasks::PlanningTask& row : rows) {
        if (row.priority != tasks::Priority::Alarm || row.date != today || !row.start) continue;
        if (IsReminderInstant(row.start->hour, row.start->minute, hour, minute))
            due.push_back(&row);
    }
    return due;
}

MinuteCheck::MinuteCheck(std::function<const tasks::Planning&()> planning, const Clock& clock,
                         Shell& shell, std::function<bool()> alertOpen)
    : planning_(std::move(planning)),
      clock_(clock),
      shell_(shell),
      alertOpen_(std::move(alertOpen)) {}

int MinuteCheck::tick() {
    const QDateTime now = clock_.now();
    // The texts are copied first: the planning may be reloaded while a
    // reminder is open.
    std::vector<Due> due;
    const tasks::Planning& planning = planning_();
    for (const tasks::PlanningTask* task :
         DueReminders(planning.between(now.date(), now.date()), now))
        due.push_back({task->recordNumber, planning.textOf(*task, tasks::TaskText::Label)});
    if (alertOpen_ && alertOpen_()) {
        for (const Due& d : due) hold(d);
        return 0;
    }
    std::vector<Due> all = std::move(held_);
    held_.clear();
    for (const Due& d : due) {
        bool seen = false;
        for (Due& a : all)
            if (a.record == d.record) {
                a.text = d.text;
                seen = true;
            }
        if (!seen) all.push_back(d);
    }
    return show(std::move(all));
}

int MinuteCheck::showHeld() {
    if (held_.empty() || (alertOpen_ && alertOpen_())) return 0;
    std::vector<Due> all = std::move(held_);
    held_.clear();
    return show(std::move(all));
}

void MinuteCheck::hold(const Due& due) {
    for (Due& h : held_)
        if (h.record == due.record) {
            h.text = due.text;
            return;
        }
    held_.push_back(due);
}

int MinuteCheck::show(std::vector<Due> due) {
    int shown = 0;
    for (size_t i = 0; i < due.size(); ++i) {
        if (alertOpen_ && alertOpen_()) {
            for (size_t j = i; j < due.size(); ++j) hold(due[j]);
            break;
        }
        shell_.playAlarmSound();
        shell_.showNotice(due[i].text);
        ++shown;
        // A later instant of the same task held while its reminder was open
        // has just been seen.
        std::erase_if(held_, [&](const Due& h) { return h.record == due[i].record; });
    }
    return shown;
}

}  // namespace velmora::reminders
