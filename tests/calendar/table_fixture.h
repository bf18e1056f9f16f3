#pragma once

// Small tables in a temporary folder, opened through the store as the views
// open them.

#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

#include "platform/dbf/dbf_table.h"
#include "store/dataset.h"
#include "store/schemas.h"

namespace velmora::calendar::testing {

class TableFolder {
public:
    // rows in field order; the records listed in deleted (0-based) are
    // marked deleted after they are written.
    std::unique_ptr<store::Dataset> make(store::TableId id, const QList<QVariantList>& rows,
                                         const QList<int>& deleted = {}) {
        const store::TableSchema& schema = store::SchemaOf(id);
        const QString path = dir_.filePath(schema.fileName);
        dbf::Table::create(path, schema.fields, dbf::Codepage::Cp1252, true);
        {
            auto table = dbf::Table::open(path);
            for (const QVariantList& row : rows) table->append(row);
            for (int record : deleted) table->setDeleted(record, true);
        }
        auto dataset = std::make_unique<store::Dataset>(schema);
        dataset->setDirectory(dir_.path());
        dataset->open();
        return dataset;
    }

private:
    QTemporaryDir dir_;
};

}  // namespace velmora::calendar::testing
