#include "tasks/logic/alarm_check.h"

#include "store/french.h"
#include "store/hour_text.h"
#include "tasks/logic/planning_grid.h"

namespace velmora::tasks {

bool IsReminderInstant(int startHour, int startMinute, int hour, int minute) {
    const int start = startHour * 60 + startMinute;
    const int now = hour * 60 + minute;
    for (int before : {15, 10, 5, 0}) {
        const int instant = start - before;
        if (instant >= 0 && instant == now) return true;  // before 00:00 is the previous day
    }
    return false;
}

std::vector<int> DueReminders(const std::vector<PlanningRow>& rows, const QDateTime& now) {
    std::vector<int> due;
    const QString today = store::ShortDate(now.date());
    const int hour = now.time().hour();
    const int minute = now.time().minute();
    for (size_t i = 0; i < rows.size(); ++i) {
        const PlanningRow& row = rows[i];
        if (row.cells[ColEtat] != QLatin1String("3") || row.cells[ColDate] != today) continue;
        const auto start = store::ParseHourText(row.cells[ColDebut]);
        if (!start) continue;
        if (IsReminderInstant(start->hour, start->minute, hour, minute))
            due.push_back(static_cast<int>(i));
    }
    return due;
}

}  // namespace velmora::tasks
