// The tables tool's CSV import on any bytes: refused with a reason naming
// the line, or imported whole; what it imported exports and imports again
// to the same records.

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/error.h"
#include "fuzz_folder.h"
#include "platform/dbf/dbf_table.h"
#include "platform/dbf/dbf_tool.h"

using namespace velmora::dbf;

namespace {

const QList<FieldSpec>& Fields() {
    static const QList<FieldSpec> fields = {
        {QStringLiteral("LIBELLE"), FieldType::Character, 12, 0},
        {QStringLiteral("DATE"), FieldType::Date, 8, 0},
        {QStringLiteral("FLAG"), FieldType::Logical, 1, 0},
        {QStringLiteral("NOTE"), FieldType::Numeric, 6, 2},
        {QStringLiteral("N"), FieldType::Numeric, 4, 0},
        {QStringLiteral("NOTES"), FieldType::Memo, 10, 0}};
    return fields;
}

std::unique_ptr<Table> Fresh(const QString& name) {
    const QString path = FuzzFile(name);
    Table::create(path, Fields(), Codepage::Cp1252, true);
    return Table::open(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray csv(reinterpret_cast<const char*>(data), qsizetype(size));
    auto first = Fresh(QStringLiteral("a.dbf"));
    QString error;
    const int added = ImportCsv(*first, csv, &error);
    if (added < 0) {
        if (error.isEmpty() || first->recordCount() != 0) std::abort();
        return 0;
    }
    auto second = Fresh(QStringLiteral("b.dbf"));
    if (ImportCsv(*second, ExportCsv(*first), &error) != added) {
        std::fprintf(stderr, "export of %d records imports as: %s\n", added, qUtf8Printable(error));
        std::abort();
    }
    for (int r = 0; r < added; ++r)
        if (second->values(r) != first->values(r)) {
            std::fprintf(stderr, "record %d differs after export and import\n", r + 1);
            std::abort();
        }
    return 0;
}
