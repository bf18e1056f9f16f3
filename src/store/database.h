#pragma once

#include <QObject>
#include <array>
#include <memory>

#include "store/dataset.h"

namespace velmora::store {

class TablePreload;

// The twelve datasets of the program, each a child of this object.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // Sets every table's folder (program folder + "data/"). Opens nothing.
    void setDataPath(const QString& folder);
    QString dataPath() const;

    Dataset& table(TableId id);
    const Dataset& table(TableId id) const;
    Dataset& task() { return table(TableId::Task); }
    Dataset& projects() { return table(TableId::Projects); }
    Dataset& saint() { return table(TableId::Saint); }
    Dataset& book() { return table(TableId::Book); }
    Dataset& matieres() { return table(TableId::Matieres); }
    Dataset& horaires() { return table(TableId::Horaires); }
    Dataset& resultats() { return table(TableId::Resultats); }
    Dataset& holidays() { return table(TableId::Holidays); }
    Dataset& fetes() { return table(TableId::Fetes); }
    Dataset& periodic() { return table(TableId::Periodic); }
    Dataset& achats() { return table(TableId::Achats); }
    Dataset& prets() { return table(TableId::Prets); }

    // Opens each table of the group that is closed, read-only. Group 0 is
    // groups 1..4, each opened only when its first table is closed.
    // Returns true when group 1 was opened now (the planning must be rebuilt);
    // group1Opened is emitted then. A table already open keeps its state, so
    // a session in progress is never cut short. Throws Error on a bad group.
    bool EnsureTablesOpen(int group);
    // Opens one table if closed and makes it read-only (saint stays writable).
    void ensureOpen(TableId id);

    // Tables read ahead (TablePreload): opening one of them takes it from
    // there when it was read from the file it would open, instead of
    // reading it again. Dropped once every table is taken, at closeAll(),
    // or replaced by the next call.
    void setPreload(std::unique_ptr<TablePreload> preload);
    bool hasPreload() const { return preload_ != nullptr; }
    // The preload's thread is still reading: opening a table now would wait.
    bool preloadReading() const;

    // Shutdown order: book, matieres, resultats, horaires, achats, prets,
    // fetes, periodic, holidays, task, projects, saint.
    void closeAll();

signals:
    void group1Opened();  // task and projects were just opened

private:
    bool openIfClosed(TableId id);  // true when opened now

    std::array<std::unique_ptr<Dataset>, kTableCount> tables_;
    QString dataPath_;
    std::unique_ptr<TablePreload> preload_;
};

}  // namespace velmora::store
