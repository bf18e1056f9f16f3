#pragma once

// RFC 4180 CSV in UTF-8: comma-separated, fields quoted with '"' (doubled
// inside), lines ended by CRLF or LF.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::dbf {

struct CsvRow {
    int line = 0;  // 1-based line where the row starts
    QStringList fields;
};

struct CsvParse {
    QList<CsvRow> rows;
    QString error;  // French, naming the line; empty when the text parsed
    bool ok() const { return error.isEmpty(); }
};

// Parses the whole text. A UTF-8 byte-order mark is skipped; invalid UTF-8,
// an unterminated quote, text after a closing quote or a quote inside an
// unquoted field is an error. An empty line is a row with no field (a row of
// one blank field is written "").
CsvParse ParseCsv(const QByteArray& utf8);

// One line of CSV with its CRLF, quoting only the fields that need it.
QByteArray CsvLine(const QStringList& fields);

}  // namespace velmora::dbf
