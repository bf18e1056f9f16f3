#pragma once

// Debian's dBase readers, run on a table by the tests: dbfread (which reads
// up to the end-of-file byte, whatever the header says) and python3-dbf
// (which trusts the header's count). Both are test packages of
// scripts/deps.sh; without them the tests fail, they do not skip.

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QString>

namespace velmora::dbf::testing {

// What Debian's dBase readers see of a table: dbfread (which reads up to
// the end-of-file byte, whatever the header says) and python3-dbf (which
// trusts the header's count). The live records' N values of each, or the
// reader's refusal. `field` names a numeric field to list.
struct OutsideView {
    QList<int> dbfread, pythonDbf;
    QString error;           // the script itself failed
    QString pythonDbfError;  // python3-dbf refused the table
};

inline OutsideView ReadOutside(const QString& path, const QString& field = QStringLiteral("N")) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, json, dbf, dbfread
path, field = sys.argv[1], sys.argv[2]
a = [int(r[field]) for r in dbfread.DBF(path, load=False, char_decode_errors='replace')]
try:
    t = dbf.Table(path); t.open()
    b = [int(r[field.lower()]) for r in t if not dbf.is_deleted(r)]
    t.close()
except dbf.DbfError as e:
    b = str(e)
print(json.dumps([a, b]))
)"),
                                                 path, field});
    OutsideView view;
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        view.error = QString::fromUtf8(p.readAllStandardError());
        return view;
    }
    const QJsonArray both = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    for (const QJsonValue v : both[0].toArray()) view.dbfread.append(v.toInt());
    for (const QJsonValue v : both[1].toArray()) view.pythonDbf.append(v.toInt());
    view.pythonDbfError = both[1].toString();
    return view;
}

}  // namespace velmora::dbf::testing
