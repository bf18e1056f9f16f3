// Tables written by other dBase programs read here, and ours read there:
// Debian's python3-dbf and shapelib's command-line tools.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/dbf/dbf_check.h"
#include "platform/dbf/dbf_table.h"

using namespace velmora;
using namespace velmora::dbf;

namespace {

struct ProcessResult {
    int code = -1;
    QByteArray out, err;
};

ProcessResult Execute(const QString& program, const QStringList& args, const QString& folder) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(program, args);
    ProcessResult r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The outside programs are test packages of scripts/deps.sh: a machine
// without them is not set up, and the tests say so instead of skipping. The
// tables they write are also kept as fixtures (dbf_fixture_test.cpp).
constexpr char kMissing[] =
    "python3-dbf or shapelib is missing: run bash scripts/deps.sh test (as root)";

// The system's python with the dbf module (a python3 first on PATH may lack it).
QString PythonWithDbf() {
    for (const QString& candidate :
         {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        const QString exe =
            candidate.startsWith(u'/') ? candidate : QStandardPaths::findExecutable(candidate);
        if (!exe.isEmpty() &&
            Execute(exe, {QStringLiteral("-c"), QStringLiteral("import dbf")}, QStringLiteral("/"))
                    .code == 0)
            return exe;
    }
    return {};
}

TEST(DbfInterop, WeReadPythonDbfTableWithMemo) {
    const QString python = PythonWithDbf();
    ASSERT_FALSE(python.isEmpty()) << kMissing;
    QTemporaryDir dir;
    const ProcessResult r = Execute(python, {QStringLiteral("-c"), QStringLiteral(R"(
import dbf, datetime
t = dbf.Table('py.dbf', 'nom C(20); naissance D; actif L; note N(5,2); mois N(4,0); notes M',
              dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('\u00c9lodie No\u00ebl', datetime.date(2008, 2, 29), True, 12.5, 12, 'm\u00e9mo\r\nligne 2 \u20ac'))
t.append(('Zo\u00e9', None, False, None, None, ''))
t.close()
)")},
                                    dir.path());
    ASSERT_EQ(r.code, 0) << r.err.constData();
    auto t = Table::open(dir.filePath(QStringLiteral("py.dbf")));
    ASSERT_EQ(t->recordCount(), 2);
    EXPECT_EQ(t->values(0), (QVariantList{QStringLiteral("Élodie Noël"), QDate(2008, 2, 29), true,
                                          12.5, 12, QStringLiteral("mémo\r\nligne 2 €")}));
    EXPECT_EQ(t->value(1, 0), QStringLiteral("Zoé"));
    EXPECT_TRUE(t->value(1, 1).toDate().isNull());
    EXPECT_EQ(t->value(1, 2), false);
    EXPECT_FALSE(t->value(1, 3).isValid());
    EXPECT_EQ(t->value(1, 5), QString());
    // And we can go on writing to it.
    t->update(
        1, {QStringLiteral("Zoé"), QDate(2000, 1, 1), true, 1.25, 3, QStringLiteral("ajouté ici")});
    EXPECT_TRUE(CheckTable(t->path()).ok());
    const ProcessResult back = Execute(
        python,
        {QStringLiteral("-c"),
         QStringLiteral(
             "import dbf\nt = dbf.Table('py.dbf'); t.open()\nprint(ascii(t[1].notes.strip()), "
             "t[1].mois, t[0].notes.strip().encode('unicode_escape').decode())")},
        dir.path());
    ASSERT_EQ(back.code, 0) << back.err.constData();
    EXPECT_EQ(back.out.trimmed(), QByteArray("'ajout\\xe9 ici' 3 m\\xe9mo\\r\\nligne 2 \\u20ac"));
}

TEST(DbfInterop, PythonDbfReadsOurTableWithMemo) {
    const QString python = PythonWithDbf();
    ASSERT_FALSE(python.isEmpty()) << kMissing;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ours.dbf"));
    Table::create(path, {{QStringLiteral("NOM"), FieldType::Character, 20, 0},
                         {QStringLiteral("DATE"), FieldType::Date, 8, 0},
                         {QStringLiteral("FLAG"), FieldType::Logical, 1, 0},
                         {QStringLiteral("NOTE"), FieldType::Numeric, 5, 2},
                         {QStringLiteral("MOIS"), FieldType::Numeric, 4, 0},
                         {QStringLiteral("NOTES"), FieldType::Memo, 10, 0}});
    {
        auto t = Table::open(path);
        t->append({QStringLiteral("Hélène œuvre"), QDate(2008, 5, 1), true, 15.75, 5,
                   QStringLiteral("notes é €")});
        t->append(
            {QStringLiteral("second"), QDate(), false, QVariant(), QVariant(), QString(700, u'x')});
        t->update(0, {QStringLiteral("Hélène œuvre"), QDate(2008, 5, 1), true, 15.75, 5,
                      QStringLiteral("changé")});
    }
    const ProcessResult r = Execute(python, {QStringLiteral("-c"), QStringLiteral(R"(
import dbf, json
t = dbf.Table('ours.dbf'); t.open()
rows = []
for rec in t:
    rows.append([rec.nom.strip(), rec.date.isoformat() if rec.date else None, rec.flag,
                 rec.note, rec.mois, rec.notes.strip()])
print(json.dumps(rows))
)")},
                                    dir.path());
    ASSERT_EQ(r.code, 0) << r.err.constData();
    const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(rows.size(), 2) << r.out.constData();
    EXPECT_EQ(rows[0].toArray(),
              (QJsonArray{QStringLiteral("Hélène œuvre"), QStringLiteral("2008-05-01"), true, 15.75,
                          5, QStringLiteral("changé")}));
    EXPECT_EQ(rows[1].toArray()[0], QStringLiteral("second"));
    EXPECT_EQ(rows[1].toArray()[5], QString(700, u'x'));
}

bool HaveShapelib() {
    return !QStandardPaths::findExecutable(QStringLiteral("dbfcreate")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("dbfadd")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("dbfdump")).isEmpty();
}

TEST(DbfInterop, WeReadShapelibTables) {
    ASSERT_TRUE(HaveShapelib()) << kMissing;
    QTemporaryDir dir;
    // dbfadd stores its arguments' bytes as they are: pass cp1252 bytes.
    const ProcessResult r = Execute(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral(
             "dbfcreate sh.dbf -s NOM 20 -n MOIS 4 0 -n NOTE 6 2 && "
             "dbfadd sh.dbf \"$(printf 'H\\351l\\350ne')\" 12 3.25 && dbfadd sh.dbf '' '' ''")},
        dir.path());
    ASSERT_EQ(r.code, 0) << r.err.constData();
    auto t = Table::open(dir.filePath(QStringLiteral("sh.dbf")));
    ASSERT_EQ(t->recordCount(), 2);
    EXPECT_EQ(t->values(0), (QVariantList{QStringLiteral("Hélène"), 12, 3.25}));
    EXPECT_EQ(t->values(1), (QVariantList{QString(), QVariant(), QVariant()}));
}

TEST(DbfInterop, DbfdumpReadsOurTable) {
    ASSERT_TRUE(HaveShapelib()) << kMissing;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ours.dbf"));
    Table::create(path, {{QStringLiteral("NOM"), FieldType::Character, 10, 0},
                         {QStringLiteral("MOIS"), FieldType::Numeric, 4, 0},
                         {QStringLiteral("NOTE"), FieldType::Numeric, 6, 2},
                         {QStringLiteral("DATE"), FieldType::Date, 8, 0}});
    {
        auto t = Table::open(path);
        t->append({QStringLiteral("Zoe"), 7, 12.5, QDate(2008, 5, 1)});
        t->append({QStringLiteral("Lea"), -12, -0.25, QDate()});
    }
    const ProcessResult r = Execute(QStringLiteral("dbfdump"),
                                    {QStringLiteral("-m"), QStringLiteral("-r"), path}, dir.path());
    ASSERT_EQ(r.code, 0) << r.err.constData();
    const QString out = QString::fromLatin1(r.out).replace(
        QRegularExpression(QStringLiteral(": +")), QStringLiteral(": "));
    EXPECT_TRUE(out.contains(QStringLiteral("Record: 0"))) << r.out.constData();
    for (const char* expected : {"NOM: Zoe", "MOIS: 7", "NOTE: 12.50", "DATE: 20080501", "NOM: Lea",
                                 "MOIS: -12", "NOTE: -0.25"})
        EXPECT_TRUE(out.contains(QLatin1String(expected))) << expected << "\n" << r.out.constData();
}

}  // namespace
