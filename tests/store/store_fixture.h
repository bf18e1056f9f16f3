#pragma once

#include <QFile>
#include <QString>

#include "platform/dbf/dbf_table.h"
#include "store/database.h"
#include "support/data_folder.h"

namespace velmora::store {

// A fresh copy of the delivered folder with a database pointed at it.
class StoreFixture {
public:
    StoreFixture() { db.setDataPath(folder.dataPath()); }

    // What another reader of the file sees now.
    int diskRecords(TableId id) const {
        return dbf::Table::open(folder.dataPath() + SchemaOf(id).fileName)->recordCount();
    }
    qint64 diskSize(TableId id) const {
        return QFile(folder.dataPath() + SchemaOf(id).fileName).size();
    }
    // Opens the table writable, as an editor does for its session.
    Dataset& writable(TableId id) {
        Dataset& t = db.table(id);
        t.open();
        t.setReadOnly(false);
        return t;
    }

    testing::ProgramFolder folder;
    Database db;
};

}  // namespace velmora::store
