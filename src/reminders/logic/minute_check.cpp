#include "reminders/logic/minute_check.h"

#include <QStringList>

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

MinuteCheck::MinuteCheck(const tasks::Planning& planning, const Clock& clock, Shell& shell,
                         std::function<bool()> alertOpen)
    : planning_(planning), clock_(clock), shell_(shell), alertOpen_(std::move(alertOpen)) {}

int MinuteCheck::tick() {
    if (alertOpen_ && alertOpen_()) return 0;
    const QDateTime now = clock_.now();
    // The texts are copied first: the planning may be reloaded while a
    // reminder is open.
    QStringList texts;
    for (const tasks::PlanningTask* task :
         DueReminders(planning_.between(now.date(), now.date()), now))
        texts << task->text;
    int shown = 0;
    for (const QString& text : texts) {
        if (alertOpen_ && alertOpen_()) break;
        shell_.playAlarmSound();
        shell_.showNotice(text);
        ++shown;
    }
    return shown;
}

}  // namespace velmora::reminders
