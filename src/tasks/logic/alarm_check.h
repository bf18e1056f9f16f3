#pragma once

// The minute check of the reminders: which planning rows are due now.

#include <QDateTime>
#include <vector>

#include "common/run_state.h"

namespace velmora::tasks {

// True when (hour, minute) is one of the four reminder instants of a start
// time: 15, 10, 5 and 0 minutes before it, on the same day only.
bool IsReminderInstant(int startHour, int startMinute, int hour, int minute);

// Indexes of the rows to remind at `now`, in row order: state "3", dated
// today (short date text), a start time, and `now` one of its instants.
std::vector<int> DueReminders(const std::vector<PlanningRow>& rows, const QDateTime& now);

}  // namespace velmora::tasks
