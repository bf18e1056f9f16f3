#pragma once

// The planning: every live task of the task table in date order, as typed
// rows. It is the in-memory list of tasks that the grid Tableau shows and
// that the reminders, the task editor, the calendar clicks and the printed
// plannings read. It follows the table after every change of a task: the
// one record a post or a deletion changed, or every record after any other
// change, always as a reload from the table would leave it.

#include <QDate>
#include <QObject>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "store/hour_text.h"

namespace velmora::store {
class Dataset;
}

namespace velmora::tasks {

// The codes "0" to "4" of PRIORITE.
enum class Priority { Urgent = 0, Normal = 1, Minor = 2, Alarm = 3, Done = 4 };

// None for anything but one of the five digits alone.
std::optional<Priority> PriorityOfCode(QStringView code);
QString CodeOfPriority(Priority priority);

struct PlanningTask {
    int recordNumber = 0;  // position from 1 in the table's physical order
    QDate date;            // null for a blank DATE: the row holds no task
    // DEBUT and FIN read as times; none when blank or not an hour text.
    std::optional<store::HourMinute> start;
    std::optional<store::HourMinute> end;
    // DEBUT and FIN as stored ("9h15" stays "9h15"): the grid shows them so,
    // and the record behind a row is found by them.
    QString startText;
    QString endText;
    QString project;                   // CODE
    std::optional<Priority> priority;  // none for a code the program never writes
    QString text;                      // LIBELLE

    bool holdsTask() const { return date.isValid(); }
    // Quarter indexes 0..96 of the start and the end.
    std::optional<int> startQuarter() const;
    std::optional<int> endQuarter() const;
};

class Planning : public QObject {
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

signals:
    void changed();

private:
    bool applyOneRecord(const store::Dataset& task);
    std::vector<PlanningTask> rows_;
    const store::Dataset* source_ = nullptr;  // the table last read
    quint64 sourceChanges_ = 0;               // its change count then
};

}  // namespace velmora::tasks
