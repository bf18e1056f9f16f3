#pragma once

// Tables read ahead on a thread of their own: the program starts reading
// the tables its first activation opens while Qt and the window are still
// being set up on the main thread, so that at 100 000 tasks the reading of
// the task table (its 10 MB, the kernel's copy and the page faults) is done
// on the second core.
//
// Only plain data crosses threads: each table is read whole into a
// PreparedTable (Dataset::Prepare), the thread is joined before any of them
// is handed out, and each is handed out once. A failure is kept and thrown
// where the table is opened, so the student sees the message the opening
// itself would have given.

#include <sys/stat.h>

#include <QString>
#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "store/dataset.h"

namespace velmora::store {

class TablePreload {
public:
    // Starts reading each table of `ids` in `folder` through `ops` (which
    // must stay valid until the thread is joined).
    // `scans` are made on the thread right after their table is read, and
    // handed over with it (PreparedTable::scan); a scan that throws is left
    // out, for the reader to meet the same fault itself.
    TablePreload(const QString& folder, const std::vector<TableId>& ids,
                 files::FileOps& ops = files::SystemFileOps(),
                 std::map<TableId, TableScanMaker> scans = {});
    ~TablePreload();  // waits for the thread
    TablePreload(const TablePreload&) = delete;
    TablePreload& operator=(const TablePreload&) = delete;

    // The table `id` as read from `path`, once; waits for the thread first.
    // Nothing when it was not asked for, was handed out already, was read
    // from another path, or its files changed since (another name, size or
    // time of change): the caller then reads it as usual.
    std::optional<PreparedTable> take(TableId id, const QString& path);
    // Tables read and not handed out yet.
    int pending() const;
    // True while the thread still reads: a take() now would wait. Lets the
    // caller do something useful first.
    bool reading() const { return thread_.joinable() && !done_.load(std::memory_order_acquire); }

private:
    // What the files were when reading began: a change after that shows.
    struct FileState {
        bool present = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec changed{};
        bool operator==(const FileState& o) const;
    };
    static FileState StateOf(const QString& path);
    struct Entry {
        TableId id;
        TableSchema schema;
        TableScanMaker scan;
        FileState table, memo;
        PreparedTable prepared;
        bool ready = false;  // the thread went through (with a table or its error)
        bool taken = false;
    };
    void join();

    QString folder_;
    std::vector<Entry> entries_;
    std::thread thread_;
    std::atomic<bool> done_{false};  // set by the thread as it ends
};

}  // namespace velmora::store
