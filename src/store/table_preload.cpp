#include "store/table_preload.h"

#include <QFile>
#include <algorithm>
#include <system_error>

#include "platform/dbf/dbf_layout.h"

namespace velmora::store {

bool TablePreload::FileState::operator==(const FileState& o) const {
    return present == o.present && device == o.device && inode == o.inode && size == o.size &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
}

TablePreload::FileState TablePreload::StateOf(const QString& path) {
    FileState state;
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return state;
    state.present = true;
    state.device = info.st_dev;
    state.inode = info.st_ino;
    state.size = info.st_size;
    state.changed = info.st_mtim;
    return state;
}

TablePreload::TablePreload(const QString& folder, const std::vector<TableId>& ids,
                           files::FileOps& ops, std::map<TableId, TableScanMaker> scans)
    : folder_(folder) {
    // Made here, on the caller's thread: the thread only fills them in.
    for (TableId id : ids) {
        const auto& all = Schemas();
        const auto it =
            std::find_if(all.begin(), all.end(), [id](const TableSchema& s) { return s.id == id; });
        if (it == all.end()) continue;
        const auto scan = scans.find(id);
        entries_.push_back({id,
                            *it,
                            scan != scans.end() ? scan->second : TableScanMaker{},
                            {},
                            {},
                            {},
                            false,
                            false});
    }
    // Without a thread (the system refuses one) nothing is read ahead: each
    // table is read by its opening, as it would be without this.
    try {
        thread_ = std::thread([this, &ops] {
            for (Entry& e : entries_) {
                try {
                    // Looked at before the reading: a change during it shows at take().
                    const QString path = Dataset::FilePath(e.schema, folder_);
                    e.table = StateOf(path);
                    e.memo = e.schema.hasMemo() ? StateOf(dbf::FindMemoFile(path)) : FileState{};
                    e.prepared = Dataset::Prepare(e.schema, folder_, ops);
                    if (e.scan && e.prepared.table) {
                        try {
                            e.prepared.scan = e.scan(*e.prepared.table, e.prepared.live);
                        } catch (...) {
                            e.prepared.scan.reset();
                        }
                    }
                    e.ready = true;
                } catch (...) {
                    // Left to its opening (out of memory on the way, say).
                }
            }
            done_.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        entries_.clear();
    }
}

TablePreload::~TablePreload() { join(); }

void TablePreload::join() {
    if (thread_.joinable()) thread_.join();
}

std::optional<PreparedTable> TablePreload::take(TableId id, const QString& path) {
    join();
    for (Entry& e : entries_) {
        if (e.id != id || e.taken) continue;
        e.taken = true;
        if (!e.ready) return std::nullopt;
        PreparedTable prepared = std::move(e.prepared);
        if (prepared.path != path || !(StateOf(path) == e.table)) return std::nullopt;
        if (e.schema.hasMemo() && !(StateOf(dbf::FindMemoFile(path)) == e.memo))
            return std::nullopt;
        return prepared;
    }
    return std::nullopt;
}

int TablePreload::pending() const {
    return int(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.taken; }));
}

}  // namespace velmora::store
