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
std::optional<int> QuarterOf(const std::optional<store::HourMinute>& time) {
    if (!time) return std::nullopt;
    return store::QuarterIndex(time->hour, time->minute);
}
}  // namespace

std::optional<int> PlanningTask::startQuarter() const { return QuarterOf(start); }
std::optional<int> PlanningTask::endQuarter() const { return QuarterOf(end); }

Planning::Planning(QObject* parent) : QObject(parent) {}

void Planning::load(const store::Dataset& task) {
    std::vector<PlanningTask> inTableOrder;
    // Sort keys apart from the rows, so the sort moves two numbers, not a
    // row of strings.
    struct Key {
        qint64 day;  // blank dates last; they hold no task
        int index;
    };
    std::vector<Key> keys;
    inTableOrder.reserve(static_cast<size_t>(task.liveCount()));
    keys.reserve(inTableOrder.capacity());
    const int fDate = task.fieldIndex(u"DATE"), fDebut = task.fieldIndex(u"DEBUT"),
              fFin = task.fieldIndex(u"FIN"), fCode = task.fieldIndex(u"CODE"),
              fPriorite = task.fieldIndex(u"PRIORITE"), fLibelle = task.fieldIndex(u"LIBELLE");
    task.forEach([&](const store::RecordView& r) {
        PlanningTask row;
        row.recordNumber = r.number();
        row.date = r.date(fDate);
        row.startText = r.text(fDebut);
        row.endText = r.text(fFin);
        row.start = store::ParseHourText(row.startText);
        row.end = store::ParseHourText(row.endText);
        row.project = r.text(fCode);
        row.priority = PriorityOfCode(r.text(fPriorite));
        row.text = r.text(fLibelle);
        keys.push_back(
            {row.date.isValid() ? row.date.toJulianDay() : std::numeric_limits<qint64>::max(),
             static_cast<int>(inTableOrder.size())});
        inTableOrder.push_back(std::move(row));
    });
    // Stable, so tasks of one date keep the table order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.day < b.day; });
    std::vector<PlanningTask> rows;
    rows.reserve(keys.size());
    for (const Key& k : keys) rows.push_back(std::move(inTableOrder[size_t(k.index)]));
    rows_ = std::move(rows);
    emit changed();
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
