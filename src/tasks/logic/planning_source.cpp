#include "tasks/logic/planning_source.h"

#include "store/database.h"

namespace velmora::tasks {

PlanningSource::PlanningSource(store::Database& db) : db_(db) {}

const Planning& PlanningSource::current() {
    update();
    return planning_;
}

bool PlanningSource::update() {
    const store::Dataset& task = db_.task();
    if (!task.isOpen()) return false;
    loaded_ = true;
    return planning_.update(task);
}

void PlanningSource::reload() {
    const store::Dataset& task = db_.task();
    if (!task.isOpen()) return;
    loaded_ = true;
    planning_.load(task);
}

}  // namespace velmora::tasks
