#pragma once

// The planning as its readers get it. Nothing is read at start: the rows
// are read from the task table the first time something asks for them (the
// planning page, the print menu, the reminders' minute, ...), and each
// asking brings them up to the table, which costs nothing while no change
// reached it. Every reader asks current() first, so none can see rows that
// the table has left behind, or none at all once the table is open.

#include "tasks/logic/planning.h"

namespace velmora::store {
class Database;
}

namespace velmora::tasks {

class PlanningSource {
public:
    explicit PlanningSource(store::Database& db);
    PlanningSource(const PlanningSource&) = delete;
    PlanningSource& operator=(const PlanningSource&) = delete;

    // The rows up to the task table when it is open; as they stand when it
    // is closed (none before the first activation opened it).
    const Planning& current();
    // The same, telling whether anything was read (false: up to date).
    bool update();
    // Every record read again (after the tables were replaced under it).
    void reload();

    // The object the planning grid follows through its changed() signal:
    // the grid's page asks current() before the grid is shown.
    const Planning& followed() const { return planning_; }
    // Whether the rows were read at least once.
    bool loaded() const { return loaded_; }

private:
    store::Database& db_;
    Planning planning_;
    bool loaded_ = false;
};

}  // namespace velmora::tasks
