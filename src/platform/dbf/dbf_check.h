#pragma once

// Verification of a table and its memo file, for the tables tool and tests.

#include <QString>
#include <QStringList>

namespace velmora::dbf {

struct CheckReport {
    QStringList problems;  // French sentences naming the file
    QStringList warnings;  // harmless findings (an unfinished append, ignored)
    int records = 0;       // physical records, when the table opened
    bool ok() const { return problems.isEmpty(); }
};

// Opens the table (header against file size, field layout, memo pointers)
// and reads every value. Never throws.
CheckReport CheckTable(const QString& path);

}  // namespace velmora::dbf
