#pragma once

// The planning grid's rows: every live task in date order. The grid is the
// in-memory list of tasks that the reminders, the editor and the calendar
// clicks read; it is rebuilt from the table after every change, never patched.

#include <QDate>
#include <QStringList>
#include <vector>

#include "common/run_state.h"

namespace velmora::store {
class Dataset;
}

namespace velmora::tasks {

enum PlanningColumn {
    ColDate = 0,
    ColDebut = 1,
    ColFin = 2,
    ColProjet = 3,
    ColEtat = 4,
    ColLibelle = 5
};

// The six headers, leading blanks kept.
const QStringList& PlanningHeaders();

// Reads the task table in table order and sorts the rows by date (rows with
// a blank date last; they hold no task). The table must be open.
std::vector<PlanningRow> LoadPlanning(const store::Dataset& task);

bool RowHoldsTask(const PlanningRow& row);

// The grid row (0-based index into rows) that shows a task's record number.
int RowOfRecord(const std::vector<PlanningRow>& rows, int recordNumber);

// Record numbers of the tasks the purge removes: done ("4") and dated
// before today. Blank dates stay.
std::vector<int> PurgeCandidates(const store::Dataset& task, const QDate& today);

// Deletes the purge candidates, the table writable for each deletion only.
// Returns how many were deleted. Not during an edit session of the table.
int PurgeDoneTasks(store::Dataset& task, const QDate& today);

// Moves the task table to the first record, in table order, whose DATE,
// DEBUT, FIN, CODE and LIBELLE equal the row's cells. False (cursor
// unchanged) when none does, or when the row holds no task.
bool LocateRow(store::Dataset& task, const PlanningRow& row, bool caseInsensitive);

}  // namespace velmora::tasks
