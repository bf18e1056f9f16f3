#pragma once

// The planning: every live task of the task table in date order, as typed
// rows. It is the in-memory list of tasks that the grid Tableau shows and
// that the reminders, the task editor, the calendar clicks and the printed
// plannings read. It follows the table after every change of a task: the
// one record a post or a deletion changed, or every record after any other
// change, always as a reload from the table would leave it. A row keeps its
// record's number and place, not its texts: those are read from the record
// when shown, so the planning is no second copy of the table.

#include <QDate>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "store/hour_text.h"

namespace velmora::store {
class Dataset;
}

namespace velmora::tasks {

// The codes "0" to "4" of PRIORITE.
enum class Priority : std::uint8_t { Urgent = 0, Normal = 1, Minor = 2, Alarm = 3, Done = 4 };

// None for anything but one of the five digits alone.
std::optional<Priority> PriorityOfCode(QStringView code);
QString CodeOfPriority(Priority priority);

// DEBUT, FIN, CODE and LIBELLE of a task as stored ("9h15" stays "9h15"):
// the grid and the printed plannings show the hours so, and the record
// behind a row is found by them.
struct TaskTexts {
    QString startText;
    QString endText;
    QString project;  // CODE
    QString text;     // LIBELLE
};
enum class TaskText { Start, End, Project, Label };

// An hour of a row (0h00 to 24h00) in two bytes: a planning of 100 000 rows
// stays small.
struct RowHour {
    RowHour() = default;
    // Implicit: rows take what ParseHourText reads.
    RowHour(store::HourMinute time)
        : hour(static_cast<std::int8_t>(time.hour)),
          minute(static_cast<std::int8_t>(time.minute)) {}
    std::int8_t hour = 0;
    std::int8_t minute = 0;
};

// A row of the planning: what orders, selects and reminds, typed, in 24
// bytes. Its texts stay in the task table's record and are read when shown
// (Planning::textOf).
struct PlanningTask {
    int recordNumber = 0;  // position from 1 in the table's physical order
    int place = -1;        // the record's place in the file (RecordView::physical)
    QDate date;            // null for a blank DATE: the row holds no task
    // DEBUT and FIN read as times; none when blank or not an hour text.
    std::optional<RowHour> start;
    std::optional<RowHour> end;
    std::optional<Priority> priority;  // none for a code the program never writes

    bool holdsTask() const { return date.isValid(); }
    // Quarter indexes 0..96 of the start and the end.
    std::optional<int> startQuarter() const;
    std::optional<int> endQuarter() const;
};

// Where the texts of rows are read: the planning reads its own from the task
// table; a printout built from rows asks through this.
class TaskTextSource {
public:
    virtual TaskTexts textsOf(const PlanningTask& row) const = 0;

protected:
    ~TaskTextSource() = default;
};

class Planning : public QObject, public TaskTextSource {
    Q_OBJECT
public:
    explicit Planning(QObject* parent = nullptr);

    // Reads the task table (open) in table order, every live record, and
    // sorts the rows by date; tasks of one date keep the table order, rows
    // with a blank date come last. Emits changed().
    void load(const store::Dataset& task);
    // Brings the rows up to the table: nothing when no change reached the
    // table since the last load or update (returns false, no signal); the
    // one record when the table's last change was one record's and the
    // planning followed it up to the change before; a load otherwise.
    // Emits changed() when anything was done.
    bool update(const store::Dataset& task);
    // No change reached the table since the rows were read.
    bool isCurrent(const store::Dataset& task) const;

    const std::vector<PlanningTask>& rows() const { return rows_; }
    // The rows dated from `first` to `last`, both included, in date order.
    std::span<const PlanningTask> between(QDate first, QDate last) const;
    // The task of a row (0-based); nullptr out of range or for a row that
    // holds no task.
    const PlanningTask* taskAt(int row) const;
    // The row (0-based) of a task's record number; -1 when none.
    int rowOfRecord(int recordNumber) const;

    // A row's texts, read from its record in the table last read: the
    // record itself, even when a post or a deletion reached the table since
    // and update() has not followed yet. Empty texts once the table was
    // closed, reopened, reordered or read again after another program's
    // change (until the next load): never another record's.
    TaskTexts textsOf(const PlanningTask& row) const override;
    QString textOf(const PlanningTask& row, TaskText which) const;

signals:
    void changed();

private:
    bool applyOneRecord(const store::Dataset& task);
    void follow(const store::Dataset& task);
    // The table whose records the rows' places name, when they still do.
    const store::Dataset* readable() const;
    std::vector<PlanningTask> rows_;
    const store::Dataset* source_ = nullptr;  // the table last read
    quint64 sourceChanges_ = 0;               // its change count then
    quint64 sourceLayout_ = 0;                // its layout count then
    QMetaObject::Connection sourceGone_;
    int fields_[4] = {-1, -1, -1, -1};  // DEBUT, FIN, CODE, LIBELLE
};

}  // namespace velmora::tasks
