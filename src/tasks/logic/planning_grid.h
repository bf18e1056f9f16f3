#pragma once

// The purge of done tasks and the locate of the record behind a planning
// row, on the task table itself.

#include <QDate>
#include <memory>
#include <vector>

#include "tasks/logic/planning.h"

namespace velmora::store {
class Dataset;
}

namespace velmora::tasks {

// Record numbers of the tasks the purge removes: done ("4") and dated
// before today. Blank dates stay.
std::vector<int> PurgeCandidates(const store::Dataset& task, const QDate& today);

// Deletes the purge candidates, the table writable for each deletion only.
// Returns how many were deleted. Not during an edit session of the table.
int PurgeDoneTasks(store::Dataset& task, const QDate& today);

// Moves the task table to the first record, in table order, whose DATE,
// DEBUT, FIN, CODE and LIBELLE equal the row's date and these texts (the
// hours as stored). False (cursor unchanged) when none does, or when the row
// holds no task.
bool LocateRow(store::Dataset& task, const PlanningTask& row, const TaskTexts& texts,
               bool caseInsensitive);

// A row and its texts as they are now, for one who asks a question first
// and acts on the row afterwards (the planning may follow the table
// meanwhile). Not to be found again when the planning did not show the
// table as it was (a change had reached the table since).
struct KeptRow {
    PlanningTask row;
    TaskTexts texts;
    bool locatable = false;
};
std::unique_ptr<KeptRow> KeepRow(const Planning& planning, const store::Dataset& task,
                                 const PlanningTask& row);

}  // namespace velmora::tasks
