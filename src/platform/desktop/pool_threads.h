#pragma once

// Qt's pool threads (it paints big areas and converts big pictures on them)
// are detached: QThreadPool::waitForDone() lets go of each one as soon as it
// has finished its work, while the thread itself may still be ending. A
// process that checks its memory as it ends (the sanitized builds: the leak
// check runs after main returns) must first see them gone, or the memory an
// ending thread still holds looks lost.

namespace velmora::desktop {

// Finishes the work queued on Qt's global pool, lets go of its threads and
// waits until none of them runs any more (Linux: the names in
// /proc/self/task), for at most `timeoutMs`. False if some still run then,
// or if the process's threads cannot be read.
bool EndPoolThreads(int timeoutMs);

// How many threads of this process carry Qt's pool thread name; -1 if the
// process's threads cannot be read.
int PoolThreadCount();

}  // namespace velmora::desktop
