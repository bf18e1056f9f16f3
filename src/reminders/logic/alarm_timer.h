#pragma once

// The minute check of the reminders (TimeralarmTimer), run by the main
// window's Timeralarm every 60 000 ms. It reads the planning grid's rows
// only, so a change of a task counts from the next minute on.

#include <QString>
#include <functional>

namespace velmora {
class Clock;
class Shell;
struct RunState;
}  // namespace velmora

namespace velmora::reminders {

class AlarmTimer {
public:
    // `alertOpen` tells whether the alert window is showing (a question, a
    // notice or an earlier reminder).
    AlarmTimer(const RunState& state, const Clock& clock, Shell& shell,
               std::function<bool()> alertOpen);

    // Plays the sound and shows each due task's text in the alert window's
    // notice mode, one after the other in grid order. A tick that finds the
    // alert window open shows nothing: that minute's reminders are skipped,
    // not held, so nothing stale turns up after a long question.
    // Returns the number of reminders shown.
    int TimeralarmTimer();

private:
    const RunState& state_;
    const Clock& clock_;
    Shell& shell_;
    std::function<bool()> alertOpen_;
};

}  // namespace velmora::reminders
