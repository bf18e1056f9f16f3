#pragma once

// The objects created at start and handed to every page and editor.

namespace velmora {
class Clock;
class Shell;
struct RunState;
class Settings;
namespace store {
class Database;
}
namespace calendar {
class HolidayCalendar;
}
namespace tasks {
class Planning;
}

struct AppContext {
    store::Database& db;
    calendar::HolidayCalendar& holidays;
    Clock& clock;
    Settings& settings;
    RunState& state;
    tasks::Planning& planning;  // every task in date order, reloaded after each change
    Shell& shell;
};

}  // namespace velmora
