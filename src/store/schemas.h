#pragma once

// The twelve tables: the one place that names their files and fields.

#include <QList>
#include <QString>

#include "platform/dbf/dbf_table.h"

namespace velmora::store {

enum class TableId {
    Task,
    Projects,
    Saint,
    Book,
    Matieres,
    Horaires,
    Resultats,
    Holidays,
    Fetes,
    Periodic,
    Achats,
    Prets
};
inline constexpr int kTableCount = 12;

struct TableSchema {
    TableId id;
    QString fileName;        // as the program opens it, e.g. "task.DBF"
    QString datasetName;     // e.g. "DbfTask"
    QString dataSourceName;  // e.g. "DataSourceTask"
    QList<dbf::FieldSpec> fields;
    bool hasMemo() const;
};

const QList<TableSchema>& Schemas();  // in the order of TableId
const TableSchema& SchemaOf(TableId id);
// What the student calls a field, for the refusals ("le texte de la tâche");
// blank for a field the program never lets one type.
QString FieldCaption(TableId id, QStringView field);

}  // namespace velmora::store
