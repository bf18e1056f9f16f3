#include "app/logic/startup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <mutex>

#include "backups/logic/daily_backup.h"
#include "platform/dbf/dbf_layout.h"
#include "store/database.h"
#include "store/program_folder.h"
#include "store/table_preload.h"
#include "support/data_folder.h"

namespace startup = velmora::startup;
namespace store = velmora::store;
using velmora::testing::ProgramFolder;

namespace {

QString Message(const QString& path) {
    return QStringLiteral("Fichier manquant : ") + path +
           QStringLiteral("\nl'application ne peut pas fonctionner");
}

// The delivered name of a required file (the delivered case may differ).
QString Delivered(const ProgramFolder& folder, const QString& relative) {
    QString at = folder.path();
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        const auto found = store::FindNoCase(at, part);
        if (!found) return {};
        at = *found;
    }
    return at;
}

TEST(Startup, PathsAreBuiltFromTheExecutableFolder) {
    const QString folder = store::ProgramFolder();
    EXPECT_EQ(folder, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    EXPECT_EQ(store::DataPath(QStringLiteral("/opt/v/")), QStringLiteral("/opt/v/data/"));
    EXPECT_EQ(store::PhotosPath(QStringLiteral("/opt/v/")), QStringLiteral("/opt/v/photos"));

    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("Photos")));
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("DATA")));
    EXPECT_EQ(store::PhotosPath(root), root + QStringLiteral("Photos"));
    EXPECT_EQ(store::DataPath(root), root + QStringLiteral("DATA/"));
}

TEST(Startup, DeliveredFolderPassesTheCheck) {
    ProgramFolder folder;
    EXPECT_EQ(startup::FindMissingFile(folder.path()), std::nullopt);
}

// Indexes into RequiredFiles(), so a failure prints a number, not bytes.
class StartupMissing : public ::testing::TestWithParam<int> {};

TEST_P(StartupMissing, FirstMissingFileIsNamedInTheMessage) {
    ProgramFolder folder;
    const QString relative = startup::RequiredFiles().at(GetParam());
    const QString delivered = Delivered(folder, relative);
    ASSERT_FALSE(delivered.isEmpty()) << "not delivered: " << relative.toStdString();
    if (QFileInfo(delivered).isDir())
        ASSERT_TRUE(QDir(delivered).removeRecursively());
    else
        ASSERT_TRUE(QFile::remove(delivered));

    const auto missing = startup::FindMissingFile(folder.path());
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, folder.path() + relative);
    EXPECT_EQ(startup::MissingFileMessage(*missing), Message(folder.path() + relative));
}

INSTANTIATE_TEST_SUITE_P(EachRequired, StartupMissing,
                         ::testing::Range(0, int(startup::RequiredFiles().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             QString name = startup::RequiredFiles().at(param.param);
                             for (QChar& c : name)
                                 if (!c.isLetterOrNumber()) c = QLatin1Char('_');
                             return name.toStdString();
                         });

TEST(Startup, TheCheckFollowsTheGivenOrder) {
    ProgramFolder folder;
    ASSERT_TRUE(QFile::remove(Delivered(folder, QStringLiteral("photos/empty.jpg"))));
    ASSERT_TRUE(QFile::remove(Delivered(folder, QStringLiteral("data/RepToday.frf"))));
    ASSERT_TRUE(QFile::remove(Delivered(folder, QStringLiteral("data/task.dbf"))));
    EXPECT_EQ(startup::FindMissingFile(folder.path()),
              folder.path() + QStringLiteral("data/task.dbf"));
}

TEST(Startup, NamesInAnotherCaseAreAccepted) {
    ProgramFolder folder;
    // Every file and folder to upper case, deepest first.
    QStringList entries;
    QDirIterator it(folder.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) entries.prepend(it.next());
    std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
    });
    for (const QString& path : entries) {
        const QFileInfo info(path);
        ASSERT_TRUE(QDir(info.path()).rename(info.fileName(), info.fileName().toUpper()));
    }
    ASSERT_TRUE(QFileInfo::exists(folder.path() + QStringLiteral("DATA/TASK.DBF")));
    EXPECT_EQ(startup::FindMissingFile(folder.path()), std::nullopt);
}

TEST(Startup, PhotosMustBeAFolderAndTheRestFiles) {
    ProgramFolder folder;
    const QString photos = folder.path() + QStringLiteral("photos");
    ASSERT_TRUE(QDir(photos).removeRecursively());
    QFile(photos).open(QIODevice::WriteOnly);
    EXPECT_EQ(startup::FindMissingFile(folder.path()), photos);

    ProgramFolder other;
    const QString task = Delivered(other, QStringLiteral("data/task.dbf"));
    ASSERT_TRUE(QFile::remove(task));
    ASSERT_TRUE(QDir().mkdir(task));
    EXPECT_EQ(startup::FindMissingFile(other.path()), task);
}

// A folder where a file belongs (or a file where the photos folder belongs)
// is named as such: "missing" would send the user looking for nothing.
TEST(Startup, AFolderInPlaceOfAFileIsNamedAsSuch) {
    ProgramFolder folder;
    const QString task = Delivered(folder, QStringLiteral("data/task.dbf"));
    ASSERT_TRUE(QFile::remove(task));
    ASSERT_TRUE(QDir().mkdir(task));
    const auto found = startup::FindMissingFile(folder.path());
    ASSERT_TRUE(found);
    const QString message = startup::MissingFileMessage(*found);
    EXPECT_TRUE(message.contains(task)) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("manquant"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("dossier"))) << message.toStdString();

    ProgramFolder other;
    const QString photos = other.path() + QStringLiteral("photos");
    ASSERT_TRUE(QDir(photos).removeRecursively());
    QFile(photos).open(QIODevice::WriteOnly);
    const QString photosMessage = startup::MissingFileMessage(photos);
    EXPECT_TRUE(photosMessage.contains(photos));
    EXPECT_FALSE(photosMessage.contains(QStringLiteral("manquant"))) << photosMessage.toStdString();
}

TEST(Startup, EmptyFolderFailsOnTheSettingsFile) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_EQ(startup::FindMissingFile(folder), folder + QStringLiteral("data/velmora.ini"));
}

TEST(Startup, FindNoCasePrefersTheExactName) {
    QTemporaryDir dir;
    QFile(dir.path() + QStringLiteral("/Task.dbf")).open(QIODevice::WriteOnly);
    QFile(dir.path() + QStringLiteral("/task.DBF")).open(QIODevice::WriteOnly);
    EXPECT_EQ(store::FindNoCase(dir.path(), QStringLiteral("task.DBF")),
              dir.path() + QStringLiteral("/task.DBF"));
    EXPECT_TRUE(store::FindNoCase(dir.path() + QLatin1Char('/'), QStringLiteral("TASK.dbf")));
    EXPECT_EQ(store::FindNoCase(dir.path(), QStringLiteral("book.dbf")), std::nullopt);
    EXPECT_EQ(store::FindNoCase(dir.path() + QStringLiteral("/none"), QStringLiteral("x")),
              std::nullopt);
}

struct TitleCase {
    const char* name;
    const char* className;
    const char* title;
};

TEST(Startup, TitleShowsTheClassElseTheName) {
    const TitleCase cases[] = {
        {"", "", "Mon Velmora-Planning"},
        {"Paul", "", "Mon Velmora-Planning - Paul"},
        {"", "4e B", "Mon Velmora-Planning - 4e B"},
        {"Paul", "4e B", "Mon Velmora-Planning - 4e B"},
    };
    for (const TitleCase& c : cases)
        EXPECT_EQ(startup::WindowTitle(QString::fromUtf8(c.name), QString::fromUtf8(c.className)),
                  QString::fromUtf8(c.title))
            << c.name << "/" << c.className;
    EXPECT_EQ(startup::ApplicationTitle(), QStringLiteral("Velmora Planning etudiant"));
}

TEST(Startup, PictureIsTheFileOfTheSettingOnlyWhenItExists) {
    QTemporaryDir dir;
    const QString picture = dir.path() + QStringLiteral("/chat.jpg");
    QFile(picture).open(QIODevice::WriteOnly);

    const auto chosen = startup::ChooseTodayPicture(picture);
    EXPECT_FALSE(chosen.useDefault);
    EXPECT_EQ(chosen.file, picture);
    const QStringList notUsable = {QString(), dir.path() + QStringLiteral("/gone.jpg"), dir.path(),
                                   QStringLiteral("chat.jpg")};
    for (const QString& setting : notUsable)
        EXPECT_TRUE(startup::ChooseTodayPicture(setting).useDefault) << setting.toStdString();
}

// Notes, for each file of the data folder opened on another thread than
// the test's, whether today's backup held its copy at that instant.
class ReadAheadWatch : public velmora::files::FileOps {
public:
    ReadAheadWatch(QString data, QString day) : data_(std::move(data)), day_(std::move(day)) {}
    int open(const QByteArray& path, int flags, mode_t mode) override {
        const QString file = QString::fromUtf8(path);
        if (QThread::currentThread() != main_ && file.startsWith(data_)) {
            const std::lock_guard lock(mutex_);
            reads_[file].push_back(QFile::exists(day_ + file.mid(data_.size())));
        }
        return FileOps::open(path, flags, mode);
    }
    std::map<QString, std::vector<bool>> reads() const {
        const std::lock_guard lock(mutex_);
        return reads_;
    }

private:
    const QString data_, day_;
    QThread* const main_ = QThread::currentThread();
    mutable std::mutex mutex_;
    std::map<QString, std::vector<bool>> reads_;
};

// The daily backup copies the tables before any is opened; the tables of
// the first activation are then read once each, on the thread, and every
// one of them is taken by the database.
TEST(StartupTables, TheBackupIsThereBeforeATableIsReadAndEachIsReadOnce) {
    ProgramFolder folder;
    const QDate today(2026, 3, 9);
    const QString data = store::DataPath(folder.path());
    ReadAheadWatch watch(data, velmora::backups::BackupFolderOf(folder.path(), today));
    startup::TablesAtStart start = startup::BackUpThenReadTables(folder.path(), today, watch);
    EXPECT_TRUE(start.backupProblem.isEmpty()) << start.backupProblem.toStdString();
    ASSERT_TRUE(start.preload);

    velmora::store::Database db;
    db.setDataPath(data);
    db.setPreload(std::move(start.preload));
    db.ensureOpen(store::TableId::Saint);
    db.EnsureTablesOpen(0);
    EXPECT_FALSE(db.hasPreload());

    std::map<QString, std::vector<bool>> expected;
    for (store::TableId id : startup::FirstActivationTables()) {
        const QString table = store::Dataset::FilePath(store::SchemaOf(id), data);
        expected[table] = {true};
        if (store::SchemaOf(id).hasMemo()) expected[velmora::dbf::FindMemoFile(table)] = {true};
    }
    EXPECT_EQ(watch.reads().size(), expected.size());
    for (const auto& [file, backedUp] : expected)
        EXPECT_EQ(watch.reads()[file], backedUp) << file.toStdString();
}

// A backup that fails is told in the words of today's box, and the tables
// are read all the same.
TEST(StartupTables, AFailedBackupIsToldAndTheTablesAreStillRead) {
    ProgramFolder folder;
    {
        QFile blocker(folder.file(QStringLiteral("backups")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    startup::TablesAtStart start = startup::BackUpThenReadTables(folder.path(), QDate(2026, 3, 9));
    EXPECT_EQ(start.backupProblem,
              QStringLiteral("La sauvegarde du jour n'a pas pu être faite : Le dossier « ") +
                  folder.file(QStringLiteral("backups/")) +
                  QStringLiteral(" » ne peut pas être créé."));
    velmora::store::Database db;
    db.setDataPath(store::DataPath(folder.path()));
    db.setPreload(std::move(start.preload));
    db.EnsureTablesOpen(1);
    EXPECT_TRUE(db.task().isOpen());
    EXPECT_TRUE(db.hasPreload());
}

}  // namespace
