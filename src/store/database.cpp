#include "store/database.h"

#include "store/store_texts.h"
#include "store/table_preload.h"

namespace velmora::store {

namespace {

// Groups of EnsureTablesOpen; the first table of each decides whether the
// group is opened by group 0.
const QList<QList<TableId>>& Groups() {
    static const QList<QList<TableId>> groups = {
        {},
        {TableId::Task, TableId::Projects},
        {TableId::Fetes},
        {TableId::Periodic},
        {TableId::Horaires, TableId::Holidays, TableId::Resultats, TableId::Matieres},
    };
    return groups;
}

constexpr TableId kShutdownOrder[] = {
    TableId::Book,     TableId::Matieres, TableId::Resultats, TableId::Horaires,
    TableId::Achats,   TableId::Prets,    TableId::Fetes,     TableId::Periodic,
    TableId::Holidays, TableId::Task,     TableId::Projects,  TableId::Saint,
};

}  // namespace

Database::Database(QObject* parent) : QObject(parent) {
    for (const TableSchema& schema : Schemas())
        tables_[static_cast<size_t>(schema.id)] = std::make_unique<Dataset>(schema, this);
}

Database::~Database() = default;

void Database::setDataPath(const QString& folder) {
    dataPath_ = folder;
    for (auto& t : tables_) t->setDirectory(folder);
}

QString Database::dataPath() const { return dataPath_; }

Dataset& Database::table(TableId id) { return *tables_[static_cast<size_t>(id)]; }
const Dataset& Database::table(TableId id) const { return *tables_[static_cast<size_t>(id)]; }

bool Database::openIfClosed(TableId id) {
    Dataset& t = table(id);
    if (t.isOpen()) return false;
    std::optional<PreparedTable> ready;
    if (preload_) {
        ready = preload_->take(id, t.filePath());
        if (preload_->pending() == 0) preload_.reset();
    }
    if (ready)
        t.open(std::move(*ready));
    else
        t.open();
    // Writable only inside an edit session; the saints grid edits in place.
    t.setReadOnly(id != TableId::Saint);
    return true;
}

bool Database::EnsureTablesOpen(int group) {
    if (group == 0) {
        bool planning = false;
        for (int g = 1; g < Groups().size(); ++g)
            if (!table(Groups().at(g).first()).isOpen()) planning = EnsureTablesOpen(g) || planning;
        return planning;
    }
    if (group < 0 || group >= Groups().size()) throw Error(texts::UnknownGroup().arg(group));
    bool opened = false;
    for (TableId id : Groups().at(group)) opened = openIfClosed(id) || opened;
    if (group == 1 && opened) {
        emit group1Opened();
        return true;
    }
    return false;
}

void Database::ensureOpen(TableId id) { openIfClosed(id); }

void Database::setPreload(std::unique_ptr<TablePreload> preload) { preload_ = std::move(preload); }

bool Database::preloadReading() const { return preload_ && preload_->reading(); }

void Database::closeAll() {
    preload_.reset();
    for (TableId id : kShutdownOrder) table(id).close();
}

}  // namespace velmora::store
