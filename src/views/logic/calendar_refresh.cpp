#include "views/logic/calendar_refresh.h"

#include <algorithm>

#include "store/database.h"
#include "views/logic/calendar_data.h"

namespace velmora::views {

// The change counters of the tables the reading was taken from.
struct CalendarRefresh::Counts {
    quint64 task = 0, horaires = 0, holidays = 0, fetes = 0, periodic = 0, saint = 0;
    static Counts Of(store::Database& db) {
        return {db.task().changeCount(),  db.horaires().changeCount(), db.holidays().changeCount(),
                db.fetes().changeCount(), db.periodic().changeCount(), db.saint().changeCount()};
    }
    bool sameBesideTasks(const Counts& o) const {
        return horaires == o.horaires && holidays == o.holidays && fetes == o.fetes &&
               periodic == o.periodic && saint == o.saint;
    }
};

namespace {

// The entries after the deletion of record `deleted`: its own gone, the later
// ones one number lower. False when a record is not where that puts it (the
// entries are then to be read again).
bool MoveUpAfterDeletion(std::vector<TaskEntry>& tasks, int deleted, const store::Dataset& task) {
    auto it = std::lower_bound(tasks.begin(), tasks.end(), deleted,
                               [](const TaskEntry& e, int n) { return e.number() < n; });
    if (it != tasks.end() && it->number() == deleted) it = tasks.erase(it);
    const int live = task.liveCount();
    for (; it != tasks.end(); ++it) {
        const int number = it->number() - 1;
        if (number < 1 || number > live) return false;
        const store::RecordView moved = task.recordView(number);
        if (moved.physical() != it->record.physical()) return false;
        it->record = moved;
    }
    return true;
}

}  // namespace

CalendarRefresh::CalendarRefresh(store::Database& db) : db_(db) {}
CalendarRefresh::~CalendarRefresh() = default;

std::optional<std::vector<qint64>> CalendarRefresh::bringUpToDate() {
    // Opening a group is a change of its tables: open first, then compare.
    db_.EnsureTablesOpen(4);
    db_.EnsureTablesOpen(2);
    db_.EnsureTablesOpen(3);
    db_.EnsureTablesOpen(1);
    const Counts now = Counts::Of(db_);
    if (!data_ || !counts_ || !now.sameBesideTasks(*counts_)) {
        data_ = std::make_unique<CalendarData>(ReadCalendarData(db_));
        counts_ = std::make_unique<Counts>(now);
        return std::nullopt;
    }
    if (now.task == counts_->task) return std::vector<qint64>{};

    const store::Dataset& task = db_.task();
    const store::RecordChange change = task.lastChange();
    using Kind = store::RecordChange::Kind;
    std::vector<TaskEntry>& tasks = data_->tasks;
    const auto entryOf = [&tasks](int number) {
        const auto it = std::lower_bound(tasks.begin(), tasks.end(), number,
                                         [](const TaskEntry& e, int n) { return e.number() < n; });
        return it != tasks.end() && it->number() == number ? it : tasks.end();
    };
    std::optional<std::vector<qint64>> days;
    bool movedUp = false;
    // A deletion renumbers every later record, and the numbers are in the
    // item codes: only a post of one record keeps the others as they were.
    // After one deletion every view rebuilds, but the entries need not be
    // read again: the later ones move up one number, each in its place.
    if (now.task == counts_->task + 1 && change.kind == Kind::Deleted) {
        movedUp = MoveUpAfterDeletion(tasks, change.recNo, task);
    } else if (now.task == counts_->task + 1 &&
               (change.kind == Kind::Updated || change.kind == Kind::Appended)) {
        const auto old = entryOf(change.recNo);
        const std::optional<TaskEntry> fresh =
            TaskEntryOf(task.recordView(change.recNo), data_->taskFields);
        days.emplace();
        if (old != tasks.end()) days->push_back(old->day);
        if (fresh) days->push_back(fresh->day);
        if (change.kind == Kind::Appended) {
            if (!tasks.empty() && tasks.back().number() >= change.recNo)
                days.reset();
            else if (fresh)
                tasks.push_back(*fresh);
        } else if (old != tasks.end() && fresh) {
            *old = *fresh;
        } else if (old != tasks.end()) {
            tasks.erase(old);
        } else if (fresh) {
            tasks.insert(std::upper_bound(tasks.begin(), tasks.end(), change.recNo,
                                          [](int n, const TaskEntry& e) { return n < e.number(); }),
                         *fresh);
        }
    }
    if (!days && !movedUp) ReadCalendarTasks(db_, *data_);
    counts_->task = now.task;
    return days;
}

const CalendarData& CalendarRefresh::data() {
    const std::optional<std::vector<qint64>> days = bringUpToDate();
    if (!days)
        pending_.reset();
    else if (pending_)
        pending_->insert(pending_->end(), days->begin(), days->end());
    return *data_;
}

void CalendarRefresh::run() {
    std::optional<std::vector<qint64>> days = bringUpToDate();
    if (!days || !pending_)
        days.reset();
    else
        days->insert(days->end(), pending_->begin(), pending_->end());
    pending_.emplace();
    for (CalendarView* view : views_) {
        if (view && (!days || view->affectedBy(*days))) view->refresh(*data_);
    }
}

}  // namespace velmora::views
