#pragma once

// The commands of velmora-tables, callable without a process.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/dbf/dbf_table.h"

namespace velmora::dbf {

// The table as JSON: fields, then every record with "deleted" and its
// values by field name. Throws Error on an unreadable value.
QByteArray DumpJson(const Table& table);

// The live records as CSV with a header of field names. Throws Error.
QByteArray ExportCsv(const Table& table);
// The same, handed to `write` in pieces as it goes (a table of any size
// never sits whole in memory as CSV). An unreadable value throws Error
// after the records before it were written.
void ExportCsv(const Table& table, const std::function<void(QByteArrayView)>& write);

// Appends the rows of a CSV text (header of field names) all or nothing.
// Returns the number of records appended; on refusal returns -1 and puts
// the French reason, naming the CSV line, in *error; nothing is appended.
int ImportCsv(Table& table, const QByteArray& csv, QString* error);

// The whole command line (arguments after the program name). Returns the
// exit code: 0 ok, 1 table or CSV invalid or refused, 2 usage.
int RunTablesTool(const QStringList& args, QByteArray* out, QByteArray* err);
// The same, standard output handed to `write` as it goes (export streams).
int RunTablesTool(const QStringList& args, const std::function<void(QByteArrayView)>& write,
                  QByteArray* err);

}  // namespace velmora::dbf
