#include "reminders/logic/alarm_timer.h"

#include <QStringList>

#include "common/clock.h"
#include "common/run_state.h"
#include "common/shell.h"
#include "tasks/logic/alarm_check.h"
#include "tasks/logic/planning_grid.h"

namespace velmora::reminders {

AlarmTimer::AlarmTimer(const RunState& state, const Clock& clock, Shell& shell,
                       std::function<bool()> alertOpen)
    : state_(state), clock_(clock), shell_(shell), alertOpen_(std::move(alertOpen)) {}

int AlarmTimer::TimeralarmTimer() {
    if (alertOpen_ && alertOpen_()) return 0;
    // The texts are copied first: the grid may be reloaded while a reminder
    // is open.
    QStringList texts;
    for (int row : tasks::DueReminders(state_.planning, clock_.now()))
        texts << state_.planning[size_t(row)].cells[tasks::ColLibelle];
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
