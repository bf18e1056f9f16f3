#pragma once

// Project codes as the tasks use them.

#include <QString>

namespace velmora::store {
class Dataset;
}

namespace velmora::tasks {

// True when some task's CODE equals `code` (with regard to case).
bool CodeInUse(const store::Dataset& task, const QString& code);

// Gives every task whose CODE equals `oldCode` the code `newCode`, each
// change in its own edit session with the table writable only for it.
// Returns the number of tasks changed. Not during an edit session of the
// table.
int CarryOverCode(store::Dataset& task, const QString& oldCode, const QString& newCode);

}  // namespace velmora::tasks
