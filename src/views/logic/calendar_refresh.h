#pragma once

// The calendar refresh: after every change that can show on the calendar,
// the Today lists, the week page, the month page and the Today time line
// are rebuilt, in that order, from one reading of the tables.

#include <array>
#include <cstddef>

namespace velmora::store {
class Database;
}

namespace velmora::views {

struct CalendarData;

// One of the four views a calendar refresh rebuilds.
class CalendarView {
public:
    virtual ~CalendarView() = default;
    virtual void refresh(const CalendarData& data) = 0;
};

class CalendarRefresh {
public:
    // The views in the order they are rebuilt.
    enum class Step { TodayLists, Week, Month, TimeLine };
    static constexpr int kStepCount = 4;

    explicit CalendarRefresh(store::Database& db) : db_(db) {}

    // `view` may be nullptr: that step is skipped.
    void setView(Step step, CalendarView* view) { views_[std::size_t(step)] = view; }
    CalendarView* view(Step step) const { return views_[std::size_t(step)]; }
    void clear() { views_ = {}; }

    // Reads the tables once (opening the groups it needs) and hands the
    // same snapshot to every view, in order. The snapshot is dropped before
    // returning: it points into the task table.
    void run();

private:
    store::Database& db_;
    std::array<CalendarView*, kStepCount> views_{};
};

}  // namespace velmora::views
