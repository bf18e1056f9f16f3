#include "store/table_preload.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <condition_variable>
#include <mutex>

#include "common/error.h"
#include "store/store_fixture.h"

namespace velmora::store {
namespace {

// Adds `count` tasks to the task table of `dataFolder` (delivered empty).
void AddTasks(const QString& dataFolder, int count) {
    auto t = dbf::Table::open(Dataset::FilePath(SchemaOf(TableId::Task), dataFolder));
    QList<QVariantList> rows;
    for (int i = 0; i < count; ++i) {
        QVariantList values(t->fields().size());
        values[t->fieldIndex(u"LIBELLE")] = QStringLiteral("tâche %1").arg(i);
        values[t->fieldIndex(u"DATE")] = QDate(2026, 3, 1 + i % 28);
        rows << values;
    }
    t->appendAll(rows);
}

// Counts the files opened for reading through it, from any thread, and notes on which.
class CountingOps : public files::FileOps {
public:
    int open(const QByteArray& path, int flags, mode_t mode) override {
        const std::lock_guard lock(mutex_);
        if ((flags & O_ACCMODE) == O_RDONLY) opened_ << QString::fromUtf8(path);
        if (QThread::currentThread() != mainThread_) onOtherThread_ << QString::fromUtf8(path);
        return FileOps::open(path, flags, mode);
    }
    int opens(const QString& path) const {
        const std::lock_guard lock(mutex_);
        return int(opened_.count(path));
    }
    QStringList onOtherThread() const {
        const std::lock_guard lock(mutex_);
        return onOtherThread_;
    }

private:
    mutable std::mutex mutex_;
    QThread* const mainThread_ = QThread::currentThread();
    QStringList opened_, onOtherThread_;
};

class TablePreloadTest : public ::testing::Test, public StoreFixture {
protected:
    void SetUp() override { AddTasks(folder.dataPath(), 5); }
    QString fileOf(TableId id) const { return Dataset::FilePath(SchemaOf(id), folder.dataPath()); }
    // The message of the error opening `id` throws, with or without the preload.
    QString openError(bool preloaded) {
        Database fresh;
        fresh.setDataPath(folder.dataPath());
        if (preloaded)
            fresh.setPreload(
                std::make_unique<TablePreload>(folder.dataPath(), std::vector{TableId::Task}, ops));
        try {
            fresh.EnsureTablesOpen(1);
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    }
    CountingOps ops;
};

TEST_F(TablePreloadTest, TheTablesReadOnTheThreadAreTheOnesOpenedAndEachIsReadOnce) {
    db.setPreload(std::make_unique<TablePreload>(folder.dataPath(),
                                                 std::vector{TableId::Task, TableId::Saint}, ops));
    ASSERT_TRUE(db.hasPreload());
    db.EnsureTablesOpen(1);  // task from the preload, projects read as usual
    EXPECT_TRUE(db.hasPreload());
    db.ensureOpen(TableId::Saint);
    // Every table handed out: the preload is gone.
    EXPECT_FALSE(db.hasPreload());
    EXPECT_EQ(ops.onOtherThread(), (QStringList{fileOf(TableId::Task), fileOf(TableId::Saint)}));
    EXPECT_EQ(ops.opens(fileOf(TableId::Task)), 1);
    EXPECT_EQ(ops.opens(fileOf(TableId::Saint)), 1);

    // The same dataset as one opened by itself: records, values, read-only.
    Database plain;
    plain.setDataPath(folder.dataPath());
    plain.EnsureTablesOpen(1);
    Dataset& task = db.task();
    EXPECT_TRUE(task.isOpen());
    EXPECT_TRUE(task.isReadOnly());
    EXPECT_FALSE(db.saint().isReadOnly());
    ASSERT_EQ(task.recordCount(), plain.task().recordCount());
    EXPECT_EQ(task.liveCount(), plain.task().liveCount());
    EXPECT_EQ(task.liveCount(), 5);
    for (int n = 1; n <= task.liveCount(); ++n)
        EXPECT_EQ(task.recordView(n).text(u"LIBELLE"), plain.task().recordView(n).text(u"LIBELLE"));
    EXPECT_EQ(task.recNo(), 1);

    // Closing every table lets go of what was read ahead and not taken.
    db.setPreload(
        std::make_unique<TablePreload>(folder.dataPath(), std::vector{TableId::Fetes}, ops));
    db.closeAll();
    EXPECT_FALSE(db.hasPreload());
}

// A table that cannot be opened gives, from the thread, the very error the
// opening gives without it, at the same place: the opening.
TEST_F(TablePreloadTest, AFailureOnTheThreadIsTheOpeningsOwnError) {
    const QString task = fileOf(TableId::Task);
    QByteArray delivered;
    {
        QFile f(task);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        delivered = f.readAll();
    }
    const auto write = [&](const QByteArray& bytes) {
        QFile f(task);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"missing", [&] { ASSERT_TRUE(QFile::remove(task)); }},
        {"not a table", [&] { write("not a table"); }},
        {"header cut short", [&] { write(delivered.left(20)); }},
        {"records cut short",
         [&] {
             QByteArray cut = delivered;
             cut[4] = char(0x7f);  // more records declared than there are
             write(cut);
         }},
        {"a folder in its place",
         [&] {
             ASSERT_TRUE(QFile::remove(task));
             ASSERT_TRUE(QDir().mkdir(task));
         }},
        {"another table's fields",
         [&] {
             ASSERT_TRUE(QFile::remove(task));
             dbf::Table::create(task, {{QStringLiteral("AUTRE"), dbf::FieldType::Character, 10}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir().rmdir(task);
        QFile::remove(task);
        write(delivered);
        c.damage();
        const QString plain = openError(false);
        EXPECT_FALSE(plain.isEmpty());
        EXPECT_EQ(openError(true), plain);
    }
    QDir().rmdir(task);
    QFile::remove(task);
    write(delivered);
    EXPECT_TRUE(openError(true).isEmpty());
    ASSERT_TRUE(QFile::remove(task));
    EXPECT_EQ(openError(true), QStringLiteral("Fichier introuvable : ") + task);
}

// Between the reading and the opening another program may change the
// files: the table is then read again, so what is shown is what is there.
TEST_F(TablePreloadTest, FilesChangedSinceTheReadingAreReadAgain) {
    const struct {
        const char* name;
        std::function<void(const QString& task)> change;
        int liveAdded;
    } cases[] = {
        {"a record added",
         [](const QString& task) {
             auto t = dbf::Table::open(task);
             QVariantList values(t->fields().size());
             values[t->fieldIndex(u"LIBELLE")] = QStringLiteral("ajoutée ailleurs");
             t->append(values);
         },
         1},
        {"replaced by a copy less its last record",
         [](const QString& task) {
             const QString other = task + QStringLiteral(".autre");
             ASSERT_TRUE(QFile::copy(task, other));
             auto t = dbf::Table::open(other);
             t->setDeleted(t->recordCount() - 1, true);
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(),
                                QFile::encodeName(task).constData()),
                       0);
         },
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ProgramFolder fresh;
        AddTasks(fresh.dataPath(), 5);
        const QString task = Dataset::FilePath(SchemaOf(TableId::Task), fresh.dataPath());
        Database plain;
        plain.setDataPath(fresh.dataPath());
        plain.EnsureTablesOpen(1);
        const int live = plain.task().liveCount();
        plain.closeAll();
        auto preload =
            std::make_unique<TablePreload>(fresh.dataPath(), std::vector{TableId::Task}, ops);
        // Asking for a table it does not hold waits for the reading.
        EXPECT_FALSE(preload->take(TableId::Saint, fileOf(TableId::Saint)));
        EXPECT_EQ(preload->pending(), 1);
        c.change(task);
        Database other;
        other.setDataPath(fresh.dataPath());
        other.setPreload(std::move(preload));
        other.EnsureTablesOpen(1);
        EXPECT_EQ(other.task().liveCount(), live + c.liveAdded);
        EXPECT_FALSE(other.hasPreload());
    }
}

// Read from another folder than the one the database opens from: not taken.
TEST_F(TablePreloadTest, ATableReadFromAnotherFolderIsNotTaken) {
    testing::ProgramFolder other;
    AddTasks(other.dataPath(), 5);
    {
        auto t = dbf::Table::open(Dataset::FilePath(SchemaOf(TableId::Task), other.dataPath()));
        t->setDeleted(0, true);
    }
    db.setPreload(std::make_unique<TablePreload>(other.dataPath(), std::vector{TableId::Task}));
    db.EnsureTablesOpen(1);
    Database plain;
    plain.setDataPath(folder.dataPath());
    plain.EnsureTablesOpen(1);
    EXPECT_EQ(db.task().liveCount(), plain.task().liveCount());
    EXPECT_FALSE(db.hasPreload());
}

struct CountingScan : TableScan {
    size_t live = 0;
};

// A scan made on the thread with its table is handed out once, and only
// while the table has not changed since it was opened: a change made even
// by a slot of the opening's own notices makes it stale. A scan that
// throws is left out and the table opens all the same.
TEST_F(TablePreloadTest, AScanMadeAheadServesOnlyTheTableAsOpened) {
    const TableScanMaker counting = [](const dbf::Table&, const std::vector<int>& live) {
        auto scan = std::make_unique<CountingScan>();
        scan->live = live.size();
        return std::unique_ptr<TableScan>(std::move(scan));
    };
    const auto open = [&](Database& into, TableScanMaker maker) {
        into.setDataPath(folder.dataPath());
        into.setPreload(std::make_unique<TablePreload>(
            folder.dataPath(), std::vector{TableId::Task}, ops,
            std::map<TableId, TableScanMaker>{{TableId::Task, std::move(maker)}}));
        into.EnsureTablesOpen(1);
    };
    {
        Database plain;
        plain.setDataPath(folder.dataPath());
        plain.EnsureTablesOpen(1);
        EXPECT_FALSE(plain.task().takeScan());
    }
    {
        Database ahead;
        open(ahead, counting);
        const std::unique_ptr<TableScan> scan = ahead.task().takeScan();
        ASSERT_TRUE(scan);
        EXPECT_EQ(static_cast<const CountingScan&>(*scan).live, 5u);
        EXPECT_FALSE(ahead.task().takeScan());
    }
    {
        Database throwing;
        open(throwing,
             [](const dbf::Table&, const std::vector<int>&) -> std::unique_ptr<TableScan> {
                 throw Error(QStringLiteral("illisible"));
             });
        EXPECT_TRUE(throwing.task().isOpen());
        EXPECT_EQ(throwing.task().liveCount(), 5);
        EXPECT_FALSE(throwing.task().takeScan());
    }
    {
        Database changing;
        bool posted = false;
        QObject::connect(&changing.task(), &Dataset::stateChanged, &changing, [&] {
            Dataset& t = changing.task();
            if (posted || !t.isOpen()) return;
            posted = true;
            t.setReadOnly(false);
            t.append();
            t.setValue(u"LIBELLE", QStringLiteral("pendant l'ouverture"));
            t.post();
        });
        open(changing, counting);
        ASSERT_TRUE(posted);
        EXPECT_EQ(changing.task().liveCount(), 6);
        EXPECT_FALSE(changing.task().takeScan());
    }
}

// Holds every reading open on the thread until released.
class HeldOps : public files::FileOps {
public:
    int open(const QByteArray& path, int flags, mode_t mode) override {
        if ((flags & O_ACCMODE) == O_RDONLY) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return free_; });
        }
        return FileOps::open(path, flags, mode);
    }
    void release() {
        {
            const std::lock_guard lock(mutex_);
            free_ = true;
        }
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool free_ = false;
};

TEST_F(TablePreloadTest, ReadingIsToldUntilTheThreadIsDone) {
    EXPECT_FALSE(db.preloadReading());  // no preload
    HeldOps held;
    db.setPreload(
        std::make_unique<TablePreload>(folder.dataPath(), std::vector{TableId::Task}, held));
    EXPECT_TRUE(db.preloadReading());
    QThread::msleep(20);
    EXPECT_TRUE(db.preloadReading());  // still held
    held.release();
    for (int i = 0; i < 500 && db.preloadReading(); ++i) QThread::msleep(10);
    EXPECT_FALSE(db.preloadReading());
    db.EnsureTablesOpen(1);  // the table read ahead is taken
    EXPECT_EQ(db.task().liveCount(), 5);
    EXPECT_FALSE(db.preloadReading());
}

}  // namespace
}  // namespace velmora::store
