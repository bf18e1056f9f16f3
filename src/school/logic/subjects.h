#pragma once

// Subjects and what hangs on their names: the timetable's classes and the
// marks refer to a subject by its name (exact, case-sensitive).

#include <QString>

#include "store/database.h"

namespace velmora::school {

// Why a subject may not take this name: empty (after trimming) or the
// name of another subject, compared trimmed with every subject of the table
// but the one being modified (currentRecNo, 0 while adding). Empty when the
// name is accepted.
QString SubjectNameRefusal(const store::Dataset& matieres, const QString& name, int currentRecNo);

// Record numbers of the rows whose MATIERE is exactly this name.
QList<int> RowsNaming(const store::Dataset& table, const QString& subject);

// Carries a renamed subject into every class of every day and every mark.
// The rows are collected first, then rewritten in one batch per table, each
// record whole. The timetable's day filter is kept. Returns the number of
// rows renamed.
int RenameSubject(store::Database& db, const QString& oldName, const QString& newName);

// Deletes every mark and then every class of the subject (in that order, so
// that a cascade cut short leaves the subject itself, to be deleted again).
// The subject's record is the caller's to delete. Returns the rows deleted.
int DeleteSubjectRows(store::Database& db, const QString& name);

}  // namespace velmora::school
