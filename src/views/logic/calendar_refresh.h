#pragma once

// The calendar refresh: after every change that can show on the calendar,
// the Today lists, the week page, the month page and the Today time line
// are rebuilt, in that order, from one reading of the tables.
//
// The reading is kept between refreshes and follows the tables by their
// change counters: a table no change reached is not read again, one task
// posted is read alone, and a view whose days that task does not touch (and
// whose own week, month or day has not moved) is left as it stands.

#include <QDate>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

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
    // Whether a rebuild could show anything else when the tasks of these
    // days (Julian days) are all that changed in the tables since the last
    // build: the days it shows, and its own inputs (the week, the month, the
    // day, the clock's day) against those of its last build.
    virtual bool affectedBy(std::span<const qint64> taskDays) const {
        (void)taskDays;
        return true;
    }
};

class CalendarRefresh {
public:
    // The views in the order they are rebuilt.
    enum class Step { TodayLists, Week, Month, TimeLine };
    static constexpr int kStepCount = 4;

    explicit CalendarRefresh(store::Database& db);
    ~CalendarRefresh();

    // `view` may be nullptr: that step is skipped.
    void setView(Step step, CalendarView* view) { views_[std::size_t(step)] = view; }
    CalendarView* view(Step step) const { return views_[std::size_t(step)]; }
    void clear() { views_ = {}; }
    // Whether the tables were read yet: a view set after that is built from
    // data() by whoever sets it, as a run would have built it.
    bool hasReading() const { return data_ != nullptr; }

    // Brings the reading up to the tables (opening the groups it needs) and
    // hands it to every view it may concern, in order.
    void run();

    // The reading, brought up to the tables, for a view that rebuilds on its
    // own (the month's ">>", the week's arrows). Valid until the next change
    // of a table; its task entries point into the open task table.
    const CalendarData& data();

private:
    struct Counts;
    // The days whose tasks changed when one task record is all that did;
    // none when anything else changed (every view rebuilds).
    std::optional<std::vector<qint64>> bringUpToDate();

    store::Database& db_;
    std::array<CalendarView*, kStepCount> views_{};
    std::unique_ptr<CalendarData> data_;
    std::unique_ptr<Counts> counts_;
    // What changed since the last run: the days of the tasks, or none when
    // anything else did (data() may have read the change in between).
    std::optional<std::vector<qint64>> pending_;
};

}  // namespace velmora::views
