// Each write of the engine step by step: the syncs it makes, in the order
// the README promises, and what a refusal at any one step leaves in memory
// and on disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <functional>

#include "dbf_test_util.h"
#include "platform/dbf/dbf_check.h"
#include "platform/dbf/dbf_table.h"
#include "platform/files/file_ops.h"
#include "support/sync_spy.h"

using namespace velmora;
using namespace velmora::dbf;
using namespace velmora::dbf::testing;
using velmora::testing::SyncCall;
using velmora::testing::SyncSpy;

namespace {

constexpr int kTextWidth = 30;

QList<FieldSpec> Fields() {
    return {{QStringLiteral("LIBELLE"), FieldType::Character, kTextWidth, 0},
            {QStringLiteral("N"), FieldType::Numeric, 4, 0},
            {QStringLiteral("NOTES"), FieldType::Memo, 10, 0}};
}

QVariantList Row(int n, const QString& memo) {
    return {QStringLiteral("ligne %1").arg(n), n, memo};
}

// The table and memo file as a reader finds them at one instant.
QString Describe(const QString& path) {
    const QByteArray b = ReadAll(path);
    if (path.endsWith(QStringLiteral(".dbt")))
        return QStringLiteral("memo next=%1").arg(qFromLittleEndian<quint32>(b.constData()));
    const int header = qFromLittleEndian<quint16>(b.constData() + 8);
    const int length = qFromLittleEndian<quint16>(b.constData() + 10);
    const auto at = [&](qsizetype i) {
        return i < b.size() ? QString::number(quint8(b[i]), 16) : QStringLiteral("-");
    };
    return QStringLiteral("table count=%1 n0=%2 flag1=%3 size=%4")
        .arg(qFromLittleEndian<quint32>(b.constData() + 4))
        .arg(QString::fromLatin1(b.mid(header + 1 + kTextWidth, 4)).trimmed())
        .arg(at(header + length))
        .arg(b.size());
}

TEST(DbfWriteSteps, EachWriteIsSyncedInThePromisedOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    Table::create(path, Fields());
    auto t = Table::open(path);
    t->append(Row(0, QStringLiteral("premier")));
    const int size = int(QFileInfo(path).size()) + 45;  // after one more record of 45 bytes

    QStringList states;
    auto spy =
        std::make_unique<SyncSpy>([&](const SyncCall& c) { states.append(Describe(c.path)); });
    const auto step = [&](const std::function<void()>& write) {
        states.clear();
        write();
        return states;
    };
    const QString s = QString::number(size);
    EXPECT_EQ(step([&] { t->append(Row(1, QStringLiteral("second"))); }),
              (QStringList{QStringLiteral("memo next=3"),
                           // the record, its flag still the old end-of-file byte
                           QStringLiteral("table count=1 n0=0 flag1=1a size=") + s,
                           QStringLiteral("table count=2 n0=0 flag1=1a size=") + s,
                           QStringLiteral("table count=2 n0=0 flag1=20 size=") + s}));
    EXPECT_EQ(step([&] { t->update(0, Row(7, QStringLiteral("changé"))); }),
              (QStringList{QStringLiteral("memo next=4"),
                           QStringLiteral("table count=2 n0=7 flag1=20 size=") + s}));
    EXPECT_EQ(step([&] { t->update(0, Row(8, QStringLiteral("changé"))); }),
              (QStringList{QStringLiteral("table count=2 n0=8 flag1=20 size=") + s}));
    EXPECT_EQ(step([&] { t->setDeleted(1, true); }),
              (QStringList{QStringLiteral("table count=2 n0=8 flag1=2a size=") + s}));
    spy.reset();
}

// Refuses one chosen step: the n-th write, sync or truncation.
class RefusingOps : public files::FileOps {
public:
    int refuseAt = 0;  // 1-based; 0 refuses nothing
    int steps = 0;
    bool refuse() {
        if (++steps != refuseAt) return false;
        errno = ENOSPC;
        return true;
    }
    ssize_t pwrite(int fd, const void* b, size_t n, off_t at) override {
        return refuse() ? -1 : FileOps::pwrite(fd, b, n, at);
    }
    int fdatasync(int fd) override { return refuse() ? -1 : FileOps::fdatasync(fd); }
    int ftruncate(int fd, off_t size) override {
        return refuse() ? -1 : FileOps::ftruncate(fd, size);
    }
};

struct Snapshot {
    QList<QVariantList> values;
    QList<bool> deleted;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Table& t) {
    Snapshot s;
    for (int r = 0; r < t.recordCount(); ++r) {
        s.values.append(t.values(r));
        s.deleted.append(t.isDeleted(r));
    }
    return s;
}

// After a refusal at any step of any write, the engine holds what the disk
// holds and never the value it failed to write; the table stays readable.
TEST(DbfWriteSteps, ARefusalAtAnyStepLeavesMemoryAsTheDisk) {
    const struct {
        const char* name;
        std::function<void(Table&)> write;
    } writes[] = {
        {"append", [](Table& t) { t.append(Row(5, QStringLiteral("nouveau"))); }},
        {"append of several",
         [](Table& t) {
             t.appendAll({Row(5, QString()), Row(6, QStringLiteral("x"))});
         }},
        {"edit", [](Table& t) { t.update(1, Row(9, QStringLiteral("mémo 1"))); }},
        {"edit of a memo", [](Table& t) { t.update(1, Row(1, QStringLiteral("autre mémo"))); }},
        {"deletion", [](Table& t) { t.setDeleted(0, true); }},
        {"edit of several",
         [](Table& t) {
             t.updateMany({0, 1}, {Row(3, QString()), Row(4, QStringLiteral("y"))});
         }},
    };
    for (const auto& w : writes) {
        for (int refuseAt = 1;; ++refuseAt) {
            SCOPED_TRACE(::testing::Message() << w.name << ", step " << refuseAt);
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("t.dbf"));
            Table::create(path, Fields());
            Table::open(path)->appendAll(
                {Row(0, QStringLiteral("mémo 0")), Row(1, QStringLiteral("mémo 1"))});
            RefusingOps ops;
            auto t = Table::open(path, ops);
            const Snapshot before = Take(*t);
            ops.refuseAt = refuseAt;
            bool refused = false;
            try {
                w.write(*t);
            } catch (const Error& e) {
                refused = true;
                EXPECT_TRUE(e.message().contains(QStringLiteral("disque plein")))
                    << e.message().toStdString();
            }
            const Snapshot inMemory = Take(*t);
            t.reset();
            const Snapshot onDisk = Take(*Table::open(path));
            EXPECT_TRUE(CheckTable(path).ok());
            if (!refused) {
                EXPECT_NE(inMemory, before);
                EXPECT_EQ(onDisk, inMemory);
                break;
            }
            // A refused append leaves nothing; a refused edit the old value or,
            // for records of a batch already written, the new one: memory
            // always as the disk.
            EXPECT_EQ(inMemory, before);
            EXPECT_EQ(onDisk, before);
            ASSERT_LT(refuseAt, 20);
        }
    }
}

TEST(DbfWriteSteps, AReadOnlyOrReplacedFileKeepsTheOldValueInMemory) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    Table::create(path, Fields());
    Table::open(path)->append(Row(0, QStringLiteral("mémo")));
    auto t = Table::open(path);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    EXPECT_THROW(t->update(0, Row(1, QStringLiteral("jamais écrit"))), Error);
    EXPECT_THROW(t->append(Row(2, QString())), Error);
    EXPECT_EQ(t->values(0), Row(0, QStringLiteral("mémo")));
    EXPECT_EQ(t->recordCount(), 1);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    // Another program puts a new table, whose record 0 differs, in its place.
    const QString other = dir.filePath(QStringLiteral("o.dbf"));
    ASSERT_TRUE(QFile::copy(path, other));
    ASSERT_TRUE(
        QFile::copy(dir.filePath(QStringLiteral("t.dbt")), dir.filePath(QStringLiteral("o.dbt"))));
    Table::open(other)->update(0, Row(5, QStringLiteral("mémo")));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_THROW(t->update(0, Row(1, QStringLiteral("mémo"))), Error);
    EXPECT_EQ(t->values(0), Row(5, QStringLiteral("mémo")));  // what the disk holds, not ours
    EXPECT_EQ(Table::open(path)->values(0), Row(5, QStringLiteral("mémo")));
}

}  // namespace
