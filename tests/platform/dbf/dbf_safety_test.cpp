// The table beside other programs and a disk that refuses bytes: a second
// writer is never undone, an unfinished or refused append is seen by no
// reader, and the engine's memory changes only once the disk has the write.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "dbf_test_util.h"
#include "outside_readers.h"
#include "platform/dbf/dbf_check.h"
#include "platform/dbf/dbf_table.h"
#include "platform/dbf/dbf_tool.h"
#include "platform/files/file_ops.h"
#include "support/full_disk.h"
#include "support/sync_spy.h"

using namespace velmora;
using namespace velmora::dbf;
using namespace velmora::dbf::testing;
using velmora::testing::FileSizeLimit;
using velmora::testing::SyncCall;
using velmora::testing::SyncSpy;

namespace {

QList<FieldSpec> Fields() {
    return {{QStringLiteral("LIBELLE"), FieldType::Character, 30, 0},
            {QStringLiteral("N"), FieldType::Numeric, 4, 0},
            {QStringLiteral("NOTES"), FieldType::Memo, 10, 0}};
}

QVariantList Row(int n) {
    return {QStringLiteral("ligne %1 é").arg(n), n, QStringLiteral("mémo %1").arg(n)};
}

QString NewTable(const QTemporaryDir& dir, int rows = 0) {
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    Table::create(path, Fields());
    auto t = Table::open(path);
    for (int i = 0; i < rows; ++i) t->append(Row(i));
    return path;
}

QList<int> Ours(const QString& path) {
    QList<int> n;
    auto t = Table::open(path);
    for (int r = 0; r < t->recordCount(); ++r)
        if (!t->isDeleted(r)) n.append(t->value(r, 1).toInt());
    return n;
}

// ---- a second writer -------------------------------------------------------

TEST(DbfSecondWriter, TheToolRefusesATableTheProgramHasOpenForWriting) {
    QTemporaryDir dir;
    const QString path = NewTable(dir, 1);
    auto program = Table::open(path);
    program->append(Row(1));
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    ASSERT_TRUE(WriteAll(csv, "LIBELLE,N,NOTES\r\nimporté,7,x\r\n"));
    QByteArray out, err;
    const int code = RunTablesTool({QStringLiteral("import"), path, csv}, &out, &err);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(QString::fromUtf8(err).trimmed(),
              QStringLiteral("la table t.dbf est ouverte par Velmora : fermez le programme avant "
                             "d'importer"));
    program.reset();
    EXPECT_EQ(Ours(path), (QList<int>{0, 1}));
}

// Another program that takes no lock adds records behind the engine's back:
// the engine's next writes keep them.
// A writer that takes no lock, as many dBase programs do.
class NoLockOps : public files::FileOps {
public:
    int flock(int, int) override { return 0; }
};

TEST(DbfSecondWriter, RecordsAddedByAnotherProgramSurviveTheNextWrites) {
    QTemporaryDir dir;
    const QString path = NewTable(dir, 1);
    NoLockOps noLock;
    auto program = Table::open(path);
    {
        auto other = Table::open(path, noLock);
        other->append(Row(10));
        other->append(Row(11));
    }
    program->append(Row(2));
    EXPECT_EQ(Ours(path), (QList<int>{0, 10, 11, 2}));
    {
        auto other = Table::open(path, noLock);
        other->append(Row(12));
    }
    // An edit on a later day writes the header's date and count.
    program->update(0, Row(5));
    EXPECT_EQ(Ours(path), (QList<int>{5, 10, 11, 2, 12}));
    EXPECT_TRUE(CheckTable(path).ok());
}

TEST(DbfSecondWriter, ARecordChangedByAnotherProgramIsNotWrittenOver) {
    QTemporaryDir dir;
    const QString path = NewTable(dir, 2);
    NoLockOps noLock;
    auto program = Table::open(path);
    program->update(0, Row(10));  // holds the lock from here on
    auto other = Table::open(path, noLock);
    other->update(1, Row(21));
    EXPECT_THROW(program->update(1, Row(31)), Error);
    other->update(0, Row(20));
    EXPECT_THROW(program->setDeleted(0, true), Error);
    EXPECT_EQ(Ours(path), (QList<int>{20, 21}));
    // Having read them now, the engine may change them.
    program->update(1, Row(31));
    EXPECT_EQ(Ours(path), (QList<int>{20, 31}));
}

// Another program leaves the table unreadable: each write refuses, the
// second as the first, and the records read before stay as they were read.
TEST(DbfSecondWriter, ATableDamagedByAnotherProgramIsNeverWrittenTo) {
    auto badVersion = [](QByteArray b) {
        b[0] = char(0x30);
        return b;
    };
    auto countPastTheRecords = [](QByteArray b) {
        qToLittleEndian<quint32>(9, b.data() + 4);
        return b;
    };
    const struct {
        const char* name;
        std::function<QByteArray(QByteArray)> damage;
    } cases[] = {{"unknown version", badVersion}, {"count past the records", countPastTheRecords}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = NewTable(dir, 2);
        auto program = Table::open(path);
        program->lockForWriting();
        const QByteArray damaged = c.damage(ReadAll(path));
        ASSERT_TRUE(WriteAll(path, damaged));
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_THROW(program->update(0, Row(5)), Error);
            EXPECT_THROW(program->append(Row(6)), Error);
        }
        EXPECT_EQ(ReadAll(path), damaged);
        EXPECT_EQ(program->recordCount(), 2);
        EXPECT_EQ(program->values(1), Row(1));
        EXPECT_EQ(program->rawValue(1, 1).trimmed(), "1");
    }
}

// A whole rewrite (the timetable's sort) is built from what the engine
// holds: records another program added since would be lost, so it refuses.
TEST(DbfSecondWriter, ARewriteRefusesWhenAnotherProgramAddedRecords) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.dbf"));
    Table::create(path, {{QStringLiteral("X"), FieldType::Character, 2, 0},
                         {QStringLiteral("N"), FieldType::Numeric, 4, 0}});
    const auto row = [](int n) { return QVariantList{QString(), n}; };
    auto program = Table::open(path);
    program->appendAll({row(1), row(2)});
    NoLockOps noLock;
    Table::open(path, noLock)->append(row(3));
    EXPECT_THROW(program->rewrite({row(2), row(1)}), Error);
    EXPECT_EQ(Ours(path), (QList<int>{1, 2, 3}));
    program->rewrite({row(3), row(2), row(1)});  // now that it has read them
    EXPECT_EQ(Ours(path), (QList<int>{3, 2, 1}));
    // The lock followed the new file.
    QByteArray out, err;
    EXPECT_EQ(RunTablesTool({QStringLiteral("import"), path, path}, &out, &err), 1);
    EXPECT_TRUE(err.startsWith("la table r.dbf est ouverte par Velmora")) << err.constData();
}

// The scan accessors (isDeleted, rawValue) read the records inline: after
// every kind of write, a refused one included, they read the records as
// they now are (under the sanitizer: never memory the table let go).
TEST(DbfScanView, FollowsEveryWriteOfTheTable) {
    QTemporaryDir dir;
    const QString path = NewTable(dir, 1);
    NoLockOps noLock;
    auto program = Table::open(path);
    auto number = [&](int r) { return program->rawValue(r, 1).trimmed().toInt(); };
    QList<QVariantList> many;
    for (int i = 1; i <= 300; ++i) many.append(Row(100 + i));
    program->appendAll(many);  // the buffer grows, and moves
    EXPECT_EQ(program->recordCount(), 301);
    EXPECT_EQ(number(0), 0);
    EXPECT_EQ(number(300), 400);
    program->setDeleted(5, true);
    EXPECT_TRUE(program->isDeleted(5));
    program->update(6, Row(66));
    EXPECT_EQ(number(6), 66);
    {
        auto other = Table::open(path, noLock);
        other->append(Row(7));
        other->update(0, Row(8));
    }
    // Read again before the write, which then refuses: record 0 changed.
    EXPECT_THROW(program->update(0, Row(9)), Error);
    EXPECT_EQ(program->recordCount(), 302);
    EXPECT_EQ(number(0), 8);
    EXPECT_EQ(number(301), 7);
    EXPECT_THROW(program->isDeleted(302), Error);

    const QString flat = dir.filePath(QStringLiteral("flat.dbf"));
    Table::create(flat, {{QStringLiteral("N"), FieldType::Numeric, 4, 0}});
    auto sorted = Table::open(flat);
    sorted->appendAll({{1}, {2}, {3}});
    sorted->rewrite({{3}, {1}});
    EXPECT_EQ(sorted->recordCount(), 2);
    EXPECT_EQ(sorted->rawValue(0, 0).trimmed(), "3");
    EXPECT_EQ(sorted->rawValue(1, 0).trimmed(), "1");
    EXPECT_THROW(sorted->rawValue(2, 0), Error);
}

// ---- unfinished and refused appends -----------------------------------------

TEST(DbfUnfinishedAppend, ARefusedAppendIsSeenByNoReader) {
    QTemporaryDir dir;
    const QString path = NewTable(dir, 3);
    auto t = Table::open(path);
    const qint64 size = QFileInfo(path).size();
    bool refused = false;
    {
        // Room for a few bytes of the record only (a blank memo writes no block).
        FileSizeLimit limit(size + 5);
        try {
            t->append({QStringLiteral("sans mémo"), 3, QString()});
        } catch (const Error&) {
            refused = true;
        }
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(t->recordCount(), 3);
    const OutsideView outside = ReadOutside(path);
    ASSERT_TRUE(outside.error.isEmpty()) << outside.error.toStdString();
    EXPECT_EQ(outside.dbfread, (QList<int>{0, 1, 2}));
    EXPECT_EQ(outside.pythonDbf, (QList<int>{0, 1, 2}));
    EXPECT_EQ(Ours(path), (QList<int>{0, 1, 2}));
    EXPECT_TRUE(CheckTable(path).ok());
    // The engine goes on after the refusal.
    t->append(Row(4));
    EXPECT_EQ(ReadOutside(path).dbfread, (QList<int>{0, 1, 2, 4}));
}

// A process killed after any of the append's writes: no reader sees the new
// record until the last write, and all do after. Between the count and the
// deletion flag, python3-dbf refuses the table (a flag that is neither ' '
// nor '*'), which shows nothing false; the engine rolls that state back at
// its next write.
TEST(DbfUnfinishedAppend, AKilledAppendIsSeenByNoReaderUntilItReturns) {
    QTemporaryDir dir;
    const QString path = NewTable(dir, 2);
    auto t = Table::open(path);
    const QString copy = dir.filePath(QStringLiteral("copy.dbf"));
    QList<OutsideView> views;
    QList<QList<int>> ours;
    SyncSpy spy([&](const SyncCall&) {
        // The files as a kill at this instant would leave them.
        QFile::remove(copy);
        QFile::remove(dir.filePath(QStringLiteral("copy.dbt")));
        QFile::copy(path, copy);
        QFile::copy(dir.filePath(QStringLiteral("t.dbt")),
                    dir.filePath(QStringLiteral("copy.dbt")));
        views.append(ReadOutside(copy));
        ours.append(Ours(copy));
    });
    t->append(Row(2));
    // The last sync follows the last write: a kill there leaves the record
    // whole, in every reader. Before it, none may see it.
    ASSERT_GE(views.size(), 3);
    EXPECT_EQ(views.last().dbfread, (QList<int>{0, 1, 2}));
    EXPECT_EQ(views.last().pythonDbf, (QList<int>{0, 1, 2}));
    EXPECT_EQ(ours.last(), (QList<int>{0, 1, 2}));
    for (qsizetype i = 0; i + 1 < views.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(views[i].error.isEmpty()) << views[i].error.toStdString();
        EXPECT_EQ(views[i].dbfread, (QList<int>{0, 1}));
        if (views[i].pythonDbfError.isEmpty())
            EXPECT_EQ(views[i].pythonDbf, (QList<int>{0, 1}));
        else
            EXPECT_TRUE(views[i].pythonDbfError.contains(QStringLiteral("first character")))
                << views[i].pythonDbfError.toStdString();
        EXPECT_EQ(ours[i], (QList<int>{0, 1}));
    }
    const OutsideView after = ReadOutside(path);
    EXPECT_EQ(after.dbfread, (QList<int>{0, 1, 2}));
    EXPECT_EQ(after.pythonDbf, (QList<int>{0, 1, 2}));
}

// The three states a killed append can leave, built by hand from a table of
// two records and a third one's bytes.
TEST(DbfUnfinishedAppend, CheckWarnsAndTheNextWriteRollsItBack) {
    QTemporaryDir dir;
    const QString path = NewTable(dir, 3);
    const QByteArray three = ReadAll(path);
    const QString dbt = dir.filePath(QStringLiteral("t.dbt"));
    const QByteArray memo = ReadAll(dbt);
    const int header = qFromLittleEndian<quint16>(three.constData() + 8);
    const int length = qFromLittleEndian<quint16>(three.constData() + 10);
    const qsizetype end2 = header + 2 * length;
    QByteArray two = three.left(end2) + '\x1a';
    qToLittleEndian<quint32>(2, two.data() + 4);
    QByteArray bodyOnly = three;  // step 2 done: the body, the old end byte in its flag
    bodyOnly[end2] = '\x1a';
    qToLittleEndian<quint32>(2, bodyOnly.data() + 4);
    QByteArray counted = three;  // step 3 done: the count too
    counted[end2] = '\x1a';
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"record past the count", bodyOnly},
        {"counted, flag not yet written", counted},
        {"cut in the middle of the record", bodyOnly.left(end2 + 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteAll(path, c.bytes));
        ASSERT_TRUE(WriteAll(dbt, memo));
        QByteArray out, err;
        EXPECT_EQ(RunTablesTool({QStringLiteral("check"), path}, &out, &err), 0) << err.constData();
        EXPECT_EQ(QString::fromUtf8(err), path + QStringLiteral(" : ajout inachevé ignoré\n"));
        EXPECT_TRUE(out.contains("table valide, 2 enregistrement(s)")) << out.constData();
        EXPECT_EQ(ReadOutside(path).dbfread, (QList<int>{0, 1}));
        auto t = Table::open(path);
        EXPECT_EQ(t->recordCount(), 2);
        EXPECT_TRUE(t->hasUnfinishedAppend());
        t->lockForWriting();
        EXPECT_EQ(ReadAll(path), two);
        t->append(Row(7));
        EXPECT_EQ(t->values(2), Row(7));  // the rolled-back bytes are gone from memory too
        t.reset();
        EXPECT_EQ(Ours(path), (QList<int>{0, 1, 7}));
        out.clear();
        err.clear();
        EXPECT_EQ(RunTablesTool({QStringLiteral("check"), path}, &out, &err), 0);
        EXPECT_TRUE(err.isEmpty()) << err.constData();
    }
}

// ---- error texts ---------------------------------------------------------------

TEST(DbfWriteErrors, AReadOnlyTableIsRefusedInFrench) {
    QTemporaryDir dir;
    const QString path = NewTable(dir, 1);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    const QByteArray before = ReadAll(path);
    auto t = Table::open(path);
    QString message;
    try {
        t->append(Row(1));
    } catch (const Error& e) {
        message = e.message();
    }
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("fichier en lecture seule")))
        << message.toStdString();
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(t->recordCount(), 1);
}

TEST(DbfWriteErrors, AFullDiskIsCalledSo) {
    velmora::testing::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs here (needs root); the limit tests cover it";
    const QString path = disk.path() + QStringLiteral("t.dbf");
    Table::create(path, Fields());
    auto t = Table::open(path);
    t->append(Row(0));
    disk.fill();
    QString message;
    try {
        for (int i = 1; i < 200; ++i) t->append(Row(i));
    } catch (const Error& e) {
        message = e.message();
    }
    EXPECT_TRUE(message.contains(QStringLiteral("disque plein"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("No space"))) << message.toStdString();
    const QList<int> kept = Ours(path);
    const OutsideView outside = ReadOutside(path);
    EXPECT_EQ(outside.dbfread, kept);
    EXPECT_EQ(outside.pythonDbf, kept);
    t.reset();
}

}  // namespace
