#pragma once

// The handler of unexpected errors at the event loop: an exception ends the
// current action, its French message is shown, and the program runs on.

#include <QString>
#include <exception>
#include <functional>

#include "common/error.h"

namespace velmora {

// The message shown for an exception that reached the event loop.
QString UnexpectedErrorMessage(const std::exception& error);

// Runs `action`; an exception becomes a call of `report` with its message and
// the result `failed`.
template <typename Action, typename Result = std::invoke_result_t<Action>>
Result RunGuarded(Action&& action, const std::function<void(const QString&)>& report,
                  Result failed = Result()) {
    try {
        return std::forward<Action>(action)();
    } catch (const std::exception& error) {
        report(UnexpectedErrorMessage(error));
    } catch (...) {
        report(UnexpectedErrorMessage(std::exception()));
    }
    return failed;
}

}  // namespace velmora
