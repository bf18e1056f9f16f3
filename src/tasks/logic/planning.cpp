#include "tasks/logic/planning.h"

#include <algorithm>
#include <limits>

#include "store/dataset.h"

namespace velmora::tasks {

std::optional<Priority> PriorityOfCode(QStringView code) {
    if (code.size() != 1 || code.at(0) < u'0' || code.at(0) > u'4') return std::nullopt;
    return static_cast<Priority>(code.at(0).unicode() - u'0');
}

QString CodeOfPriority(Priority priority) {
    return QString(QChar(char16_t(u'0' + static_cast<int>(priority))));
}

namespace {
std::optional<int> QuarterOf(const std::optional<RowHour>& time) {
    if (!time) return std::nullopt;
    return store::QuarterIndex(time->hour, time->minute);
}
}  // namespace

std::optional<int> PlanningTask::startQuarter() const { return QuarterOf(start); }
std::optional<int> PlanningTask::endQuarter() const { return QuarterOf(end); }

static_assert(sizeof(PlanningTask) <= 24, "a planning row stays small");

namespace {

// The date order of the rows: by day, blank dates last, then table order.
qint64 DayKey(const PlanningTask& row) {
    return row.date.isValid() ? row.date.toJulianDay() : std::numeric_limits<qint64>::max();
}
bool Before(const PlanningTask& a, const PlanningTask& b) {
    const qint64 da = DayKey(a), db = DayKey(b);
    return da != db ? da < db : a.recordNumber < b.recordNumber;
}

struct TaskFields {
    explicit TaskFields(const store::Dataset& task)
        : date(task.fieldIndex(u"DATE")),
          debut(task.fieldIndex(u"DEBUT")),
          fin(task.fieldIndex(u"FIN")),
          priorite(task.fieldIndex(u"PRIORITE")) {}
    int date, debut, fin, priorite;
};

PlanningTask RowOf(const store::RecordView& r, const TaskFields& f) {
    PlanningTask row;
    row.recordNumber = r.number();
    row.place = r.physical();
    row.date = r.date(f.date);
    // The hours are parsed on the stored bytes' text; nothing of it is kept.
    row.start = store::ParseHourText(r.text(f.debut));
    row.end = store::ParseHourText(r.text(f.fin));
    row.priority = PriorityOfCode(r.text(f.priorite));
    return row;
}

}  // namespace

Planning::Planning(QObject* parent) : QObject(parent) {}

bool Planning::isCurrent(const store::Dataset& task) const {
    return source_ == &task && sourceChanges_ == task.changeCount() && task.isOpen();
}

bool Planning::update(const store::Dataset& task) {
    if (isCurrent(task)) return false;
    const bool followed = source_ == &task && sourceChanges_ + 1 == task.changeCount() &&
                          sourceLayout_ == task.layoutCount();
    if (!followed || !applyOneRecord(task)) {
        load(task);
        return true;
    }
    sourceChanges_ = task.changeCount();
    emit changed();
    return true;
}

bool Planning::applyOneRecord(const store::Dataset& task) {
    const store::RecordChange change = task.lastChange();
    using Kind = store::RecordChange::Kind;
    if (change.kind == Kind::Many) return false;
    const auto rowOf = [this](int recNo) {
        return std::find_if(rows_.begin(), rows_.end(),
                            [recNo](const PlanningTask& r) { return r.recordNumber == recNo; });
    };
    switch (change.kind) {
        case Kind::Appended: {
            if (change.recNo != int(rows_.size()) + 1) return false;
            const PlanningTask row = RowOf(task.recordView(change.recNo), TaskFields(task));
            rows_.insert(std::upper_bound(rows_.begin(), rows_.end(), row, Before), row);
            break;
        }
        case Kind::Updated: {
            const auto old = rowOf(change.recNo);
            if (old == rows_.end()) return false;
            *old = RowOf(task.recordView(change.recNo), TaskFields(task));
            // Back into date order: the other rows are in order already.
            size_t i = size_t(old - rows_.begin());
            while (i > 0 && Before(rows_[i], rows_[i - 1])) {
                std::swap(rows_[i], rows_[i - 1]);
                --i;
            }
            while (i + 1 < rows_.size() && Before(rows_[i + 1], rows_[i])) {
                std::swap(rows_[i], rows_[i + 1]);
                ++i;
            }
            break;
        }
        case Kind::Deleted: {
            const auto old = rowOf(change.recNo);
            if (old == rows_.end()) return false;
            rows_.erase(old);
            for (PlanningTask& r : rows_)
                if (r.recordNumber > change.recNo) --r.recordNumber;
            break;
        }
        case Kind::Many:
            return false;
    }
    return int(rows_.size()) == task.liveCount();
}

void Planning::load(const store::Dataset& task) {
    std::vector<PlanningTask> rows;
    // Room for the tasks added next, so the first of them moves no row.
    const size_t live = static_cast<size_t>(task.liveCount());
    rows.reserve(live + live / 64 + 16);
    const TaskFields fields(task);
    task.forEach([&](const store::RecordView& r) { rows.push_back(RowOf(r, fields)); });
    // By day, then table order: a total order, so the same as a stable sort
    // by day, without a second copy of the rows.
    std::sort(rows.begin(), rows.end(), Before);
    rows_ = std::move(rows);
    follow(task);
    emit changed();
}

void Planning::follow(const store::Dataset& task) {
    if (source_ != &task) {
        disconnect(sourceGone_);
        sourceGone_ = connect(&task, &QObject::destroyed, this, [this] { source_ = nullptr; });
    }
    source_ = &task;
    sourceChanges_ = task.changeCount();
    sourceLayout_ = task.layoutCount();
    fields_[0] = task.fieldIndex(u"DEBUT");
    fields_[1] = task.fieldIndex(u"FIN");
    fields_[2] = task.fieldIndex(u"CODE");
    fields_[3] = task.fieldIndex(u"LIBELLE");
}

const store::Dataset* Planning::readable() const {
    return source_ && source_->isOpen() && source_->layoutCount() == sourceLayout_ ? source_
                                                                                   : nullptr;
}

TaskTexts Planning::textsOf(const PlanningTask& row) const {
    const store::Dataset* task = readable();
    if (!task || row.place < 0) return {};
    const store::RecordView r = task->recordAt(row.place);
    return {r.text(fields_[0]), r.text(fields_[1]), r.text(fields_[2]), r.text(fields_[3])};
}

QString Planning::textOf(const PlanningTask& row, TaskText which) const {
    const store::Dataset* task = readable();
    if (!task || row.place < 0) return {};
    return task->recordAt(row.place).text(fields_[static_cast<int>(which)]);
}

std::span<const PlanningTask> Planning::between(QDate first, QDate last) const {
    if (!first.isValid() || !last.isValid() || last < first) return {};
    // Rows with a blank date sort last: below every date.
    const auto before = [](const PlanningTask& row, QDate day) {
        return row.holdsTask() && row.date < day;
    };
    const auto from = std::lower_bound(rows_.begin(), rows_.end(), first, before);
    const auto to = std::lower_bound(from, rows_.end(), last.addDays(1), before);
    return {from, to};
}

const PlanningTask* Planning::taskAt(int row) const {
    if (row < 0 || row >= int(rows_.size())) return nullptr;
    const PlanningTask& task = rows_[size_t(row)];
    return task.holdsTask() ? &task : nullptr;
}

int Planning::rowOfRecord(int recordNumber) const {
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].recordNumber == recordNumber && rows_[i].holdsTask())
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace velmora::tasks
