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
class PlanningSource;
}

struct AppContext {
    store::Database& db;
    calendar::HolidayCalendar& holidays;
    Clock& clock;
    Settings& settings;
    RunState& state;
    // Every task in date order, read when first asked for; ask current() first.
    tasks::PlanningSource& planning;
    Shell& shell;
};

}  // namespace velmora
