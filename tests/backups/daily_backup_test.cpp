#include "backups/logic/daily_backup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "common/error.h"
#include "exchange/logic/exchange_tool.h"
#include "platform/dbf/dbf_table.h"
#include "platform/files/file_ops.h"
#include "store/schemas.h"
#include "support/data_folder.h"

namespace velmora::backups {
namespace {

using namespace Qt::StringLiterals;

QByteArray Slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QMap<QString, QByteArray> FilesOf(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : BackedUpFiles(folder)) files[name] = Slurp(folder + u'/' + name);
    return files;
}

// The system's refusal to read one file: at its open, at its reads, or a
// folder where the file was.
enum class Fault { Open, Read, Folder };
class UnreadableFile : public files::FileOps {
public:
    UnreadableFile(const QString& path, Fault fault)
        : path_(QFile::encodeName(path)), fault_(fault) {}
    int open(const QByteArray& path, int flags, mode_t mode) override {
        const bool target = path == path_ && (flags & O_ACCMODE) == O_RDONLY;
        if (target && fault_ == Fault::Open) {
            errno = EACCES;
            return -1;
        }
        const int fd = FileOps::open(path, flags, mode);
        if (target) fd_ = fd;
        return fd;
    }
    int close(int fd) override {
        if (fd == fd_) fd_ = -1;
        return FileOps::close(fd);
    }
    int fstat(int fd, struct stat* info) override {
        const int rc = FileOps::fstat(fd, info);
        if (fd == fd_ && fault_ == Fault::Folder) info->st_mode = S_IFDIR | 0755;
        return rc;
    }
    ssize_t pread(int fd, void* buffer, size_t size, off_t offset) override {
        if (fd == fd_ && fault_ == Fault::Read) {
            errno = EIO;
            return -1;
        }
        return FileOps::pread(fd, buffer, size, offset);
    }

private:
    QByteArray path_;
    Fault fault_;
    int fd_ = -1;
};

struct ReadFault {
    Fault fault;
    const char* cause;
};
const ReadFault kReadFaults[] = {{Fault::Open, "accès refusé"},
                                 {Fault::Read, "erreur matérielle du disque"},
                                 {Fault::Folder, "c'est un dossier, pas un fichier"}};

class DailyBackup : public ::testing::Test {
protected:
    void addTask(const QString& text) {
        auto table = dbf::Table::open(program.dataPath() + u"task.DBF"_qs);
        table->append({QDate(2026, 12, 24), u"08h00"_qs, u"09h00"_qs, QString(), u"1"_qs, text});
    }
    QString root() const { return program.path(); }
    velmora::testing::ProgramFolder program;
};

TEST_F(DailyBackup, OnceADayEveryTableMemoAndTheSettingsThenTheLastFourteen) {
    addTask(u"Exposé"_qs);
    const QMap<QString, QByteArray> before = FilesOf(program.dataPath());
    ASSERT_TRUE(before.contains(u"task.DBF"_qs));
    ASSERT_TRUE(before.contains(u"book.DBT"_qs));
    ASSERT_TRUE(before.contains(u"velmora.ini"_qs));
    EXPECT_FALSE(before.contains(u"RepBook.frf"_qs));

    const auto made = MakeDailyBackup(root(), QDate(2026, 12, 24));
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(*made, root() + u"backups/2026-12-24/"_qs);
    EXPECT_EQ(FilesOf(*made), before);
    addTask(u"Plus tard"_qs);  // the same day: no second backup
    EXPECT_FALSE(MakeDailyBackup(root(), QDate(2026, 12, 24)).has_value());
    EXPECT_EQ(FilesOf(*made), before);

    // Twenty days on: the last fourteen kept, a folder of the user's untouched.
    QDir().mkpath(root() + u"backups/mes copies"_qs);
    for (int i = 1; i <= 20; ++i) MakeDailyBackup(root(), QDate(2026, 12, 24).addDays(i));
    const QList<QDate> days = AvailableBackups(root());
    ASSERT_EQ(days.size(), kKeptBackups);
    EXPECT_EQ(days.first(), QDate(2027, 1, 13));
    EXPECT_EQ(days.last(), QDate(2026, 12, 31));
    EXPECT_TRUE(QFileInfo::exists(root() + u"backups/mes copies"_qs));
    EXPECT_FALSE(QFileInfo::exists(root() + u"backups/2026-12-24"_qs));
    // No half-made folder anywhere.
    for (const QString& name :
         QDir(root() + u"backups"_qs)
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        EXPECT_FALSE(name.startsWith(u'.')) << qPrintable(name);
}

TEST_F(DailyBackup, ABrokenTableIsNoBackupAndLeavesNothing) {
    // A table cut short: the copy fails the check, no folder is left.
    QFile task(program.dataPath() + u"task.DBF"_qs);
    ASSERT_TRUE(task.open(QIODevice::ReadWrite));
    task.resize(20);
    task.close();
    EXPECT_THROW(MakeDailyBackup(root(), QDate(2026, 12, 24)), Error);
    EXPECT_TRUE(AvailableBackups(root()).isEmpty());
    EXPECT_TRUE(QDir(root() + u"backups"_qs)
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST_F(DailyBackup, AFileThatCannotBeReadIsNamedWithItsCauseInFrench) {
    const QString ini = program.dataPath() + u"velmora.ini"_qs;
    const QString target = root() + u"backups/2026-12-24/"_qs;
    for (const ReadFault& c : kReadFaults) {
        SCOPED_TRACE(c.cause);
        UnreadableFile ops(ini, c.fault);
        try {
            CopyDataFiles(program.dataPath(), target, ops);
            ADD_FAILURE() << "copied";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), u"Le fichier « "_qs + ini + u" » ne peut pas être lu : "_qs +
                                       QString::fromUtf8(c.cause) + u'.');
        }
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    // Restoring: a file of the backup that cannot be read stops it, said the same way.
    ASSERT_TRUE(MakeDailyBackup(root(), QDate(2026, 12, 23)));
    const QString copy = root() + u"backups/2026-12-23/velmora.ini"_qs;
    UnreadableFile ops(copy, Fault::Read);
    try {
        RestoreBackup(root(), QDate(2026, 12, 23), QDateTime(QDate(2026, 12, 24), QTime(9, 0)),
                      ops);
        ADD_FAILURE() << "restored";
    } catch (const Error& e) {
        EXPECT_TRUE(
            e.message().startsWith(u"La restauration s'est interrompue : Le fichier « "_qs + copy +
                                   u" » ne peut pas être lu : erreur matérielle du disque."_qs))
            << e.what();
    }
}

TEST_F(DailyBackup, RestoreGivesTheDaysTablesBackByteForByteAndKeepsTheCurrentOnes) {
    addTask(u"Exposé"_qs);
    ASSERT_TRUE(MakeDailyBackup(root(), QDate(2026, 12, 23)));
    const QMap<QString, QByteArray> backedUp = FilesOf(program.dataPath());
    addTask(u"Erreur"_qs);
    QFile::remove(program.dataPath() + u"holidays.dbf"_qs);  // lost by mistake
    const QMap<QString, QByteArray> current = FilesOf(program.dataPath());

    const QString kept =
        RestoreBackup(root(), QDate(2026, 12, 23), QDateTime(QDate(2026, 12, 24), QTime(9, 30, 5)));
    EXPECT_EQ(kept, root() + u"backups/2026-12-24-avant-restauration-093005/"_qs);
    EXPECT_EQ(FilesOf(program.dataPath()), backedUp);
    EXPECT_EQ(FilesOf(kept), current);
    // The kept folder is not a day's backup: never pruned, never offered.
    EXPECT_EQ(AvailableBackups(root()), (QList<QDate>{QDate(2026, 12, 23)}));
    EXPECT_THROW(RestoreBackup(root(), QDate(2026, 12, 22), QDateTime::currentDateTime()), Error);
}

TEST_F(DailyBackup, ADamagedBackupIsRefusedBeforeAnythingChanges) {
    ASSERT_TRUE(MakeDailyBackup(root(), QDate(2026, 12, 23)));
    QFile copy(root() + u"backups/2026-12-23/task.DBF"_qs);
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    copy.resize(10);
    copy.close();
    addTask(u"Exposé"_qs);
    const QMap<QString, QByteArray> current = FilesOf(program.dataPath());
    EXPECT_THROW(RestoreBackup(root(), QDate(2026, 12, 23), QDateTime::currentDateTime()), Error);
    EXPECT_EQ(FilesOf(program.dataPath()), current);
}

TEST_F(DailyBackup, ToolAsksFirstAndRefusesWhileATableIsWritten) {
    addTask(u"Exposé"_qs);
    ASSERT_TRUE(MakeDailyBackup(root(), QDate(2026, 12, 23)));
    const QMap<QString, QByteArray> backedUp = FilesOf(program.dataPath());
    addTask(u"Erreur"_qs);
    const QMap<QString, QByteArray> current = FilesOf(program.dataPath());
    QByteArray out, err;
    QStringList asked;
    bool answer = false;
    const auto ask = [&](const QString& q) {
        asked << q;
        return answer;
    };
    const QDateTime now(QDate(2026, 12, 24), QTime(10, 0));
    const auto run = [&](const QStringList& args) {
        out.clear();
        err.clear();
        return exchange::RunExchangeTool(args, now, &out, &err, ask, root());
    };
    EXPECT_EQ(run({u"restore"_qs, u"2026-12-23"_qs}), 1);  // answered no
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(u"23/12/2026"_qs));
    EXPECT_EQ(FilesOf(program.dataPath()), current);
    {
        auto held = dbf::Table::open(program.dataPath() + u"task.DBF"_qs);
        held->lockForWriting();
        answer = true;
        EXPECT_EQ(run({u"restore"_qs, u"2026-12-23"_qs}), 1);
        EXPECT_TRUE(QString::fromUtf8(err).contains(u"task.DBF"_qs)) << err.constData();
        EXPECT_EQ(asked.size(), 1);  // refused before the question
    }
    EXPECT_EQ(run({u"restore"_qs, u"2026-12-20"_qs}), 1);
    EXPECT_EQ(run({u"restore"_qs, u"hier"_qs}), 2);
    EXPECT_EQ(FilesOf(program.dataPath()), current);
    EXPECT_EQ(run({u"restore"_qs, u"2026-12-23"_qs}), 0) << err.constData();
    EXPECT_EQ(FilesOf(program.dataPath()), backedUp);
    EXPECT_EQ(FilesOf(root() + u"backups/2026-12-24-avant-restauration-100000"_qs), current);
}

}  // namespace
}  // namespace velmora::backups
