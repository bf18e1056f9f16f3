#include "app/logic/startup.h"

#include <QFileInfo>

#include "backups/logic/backup_texts.h"
#include "backups/logic/daily_backup.h"
#include "common/error.h"
#include "platform/ini/ini_file.h"
#include "store/program_folder.h"
#include "store/settings.h"
#include "store/table_preload.h"
#include "views/logic/calendar_data.h"

namespace velmora::startup {

namespace {

// The texts of start-up, in one place.
const QString kApplicationTitle = QStringLiteral("Velmora Planning etudiant");
const QString kTitle = QStringLiteral("Mon Velmora-Planning");
const QString kTitleSeparator = QStringLiteral(" - ");
const QString kMissingFile = QStringLiteral("Fichier manquant : ");
const QString kFolderForFile = QStringLiteral("Un dossier se trouve à la place du fichier : ");
const QString kFileForFolder = QStringLiteral("Un fichier se trouve à la place du dossier : ");
const QString kSettingsDefaults =
    QStringLiteral("Velmora utilise les options par défaut et ne modifiera pas ce fichier.");
const QString kCannotRun = QStringLiteral("l'application ne peut pas fonctionner");

QString WithSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Resolves "a/b/c" one component at a time.
std::optional<QString> Resolve(store::FolderListing& listing, const QString& programFolder,
                               const QString& relative) {
    QString at = programFolder;
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        auto found = listing.find(at, part);
        if (!found) return std::nullopt;
        at = *found;
    }
    return at;
}

}  // namespace

const QStringList& RequiredFiles() {
    static const QStringList files = {
        QStringLiteral("data/velmora.ini"),     QStringLiteral("photos"),
        QStringLiteral("data/saint.dbf"),       QStringLiteral("data/book.dbf"),
        QStringLiteral("data/book.dbt"),        QStringLiteral("data/matieres.dbf"),
        QStringLiteral("data/matieres.dbt"),    QStringLiteral("data/resultats.dbf"),
        QStringLiteral("data/horaires.dbf"),    QStringLiteral("data/achats.dbf"),
        QStringLiteral("data/prets.dbf"),       QStringLiteral("data/fetes.dbf"),
        QStringLiteral("data/periodic.dbf"),    QStringLiteral("data/holidays.dbf"),
        QStringLiteral("data/task.dbf"),        QStringLiteral("data/projects.dbf"),
        QStringLiteral("data/RepAchats.frf"),   QStringLiteral("data/RepBook.frf"),
        QStringLiteral("data/RepFetes.frf"),    QStringLiteral("data/RepmatScol.frf"),
        QStringLiteral("data/RepPeriodic.frf"), QStringLiteral("data/RepPrets.frf"),
        QStringLiteral("data/RepResScol.frf"),  QStringLiteral("data/RepSchool.frf"),
        QStringLiteral("data/RepToday.frf"),    QStringLiteral("photos/empty.jpg"),
    };
    return files;
}

std::optional<QString> FindMissingFile(const QString& programFolder) {
    store::FolderListing listing;
    const QString base = WithSlash(programFolder);
    for (const QString& relative : RequiredFiles()) {
        const auto found = Resolve(listing, base, relative);
        // "photos" must be a folder, everything else a file.
        const bool wantFolder = relative == QLatin1String("photos");
        const QFileInfo info(found.value_or(QString()));
        if (!found) return base + relative;
        if (wantFolder ? !info.isDir() : !info.isFile()) return *found;
    }
    return std::nullopt;
}

QString MissingFileMessage(const QString& missingPath) {
    const QFileInfo info(missingPath);
    const bool isPhotos =
        info.fileName().compare(QStringLiteral("photos"), Qt::CaseInsensitive) == 0;
    const QString& what = !info.exists()              ? kMissingFile
                          : info.isDir() && !isPhotos ? kFolderForFile
                          : !info.isDir() && isPhotos ? kFileForFolder
                                                      : kMissingFile;
    return what + missingPath + QLatin1Char('\n') + kCannotRun;
}

std::optional<QString> SettingsFileProblem(const QString& programFolder) {
    const auto problem = ini::Problem(Settings(programFolder).filePath());
    if (!problem) return std::nullopt;
    return *problem + QLatin1Char('\n') + kSettingsDefaults;
}

QString ApplicationTitle() { return kApplicationTitle; }

QString WindowTitle(const QString& name, const QString& className) {
    if (!className.isEmpty()) return kTitle + kTitleSeparator + className;
    if (!name.isEmpty()) return kTitle + kTitleSeparator + name;
    return kTitle;
}

PictureChoice ChooseTodayPicture(const QString& imageSetting) {
    // The options dialog stores full paths; a relative one would depend on the
    // working directory, so it counts as absent.
    const QFileInfo info(imageSetting);
    if (imageSetting.isEmpty() || info.isRelative() || !info.isFile()) return {};
    return {false, imageSetting};
}

Activation ReadActivation(const Settings& settings) {
    Activation a;
    a.hideToTray = settings.ReadSetting(QStringLiteral("ico")) == QLatin1String("yes");
    a.remindersEnabled = settings.ReadSetting(QStringLiteral("alarm")) != QLatin1String("no");
    a.picture = ChooseTodayPicture(settings.ReadSetting(QStringLiteral("image")));
    a.title = WindowTitle(settings.ReadSetting(QStringLiteral("name")),
                          settings.ReadSetting(QStringLiteral("class")));
    return a;
}

const std::vector<store::TableId>& FirstActivationTables() {
    using store::TableId;
    // The task table first: the one that takes time.
    static const std::vector<TableId> tables = {
        TableId::Task,      TableId::Projects, TableId::Saint, TableId::Horaires, TableId::Holidays,
        TableId::Resultats, TableId::Matieres, TableId::Fetes, TableId::Periodic,
    };
    return tables;
}

TablesAtStart BackUpThenReadTables(const QString& programFolder, QDate today, files::FileOps& ops) {
    TablesAtStart start;
    // Once a day, before any table is opened: yesterday's tables stay at hand.
    try {
        backups::MakeDailyBackup(programFolder, today, ops);
    } catch (const Error& e) {
        start.backupProblem = backups::texts::BackupFailed(e.message());
    }
    // With the task table, the first calendar refresh's entries of every task.
    start.preload = std::make_unique<store::TablePreload>(
        store::DataPath(programFolder), FirstActivationTables(), ops,
        std::map<store::TableId, store::TableScanMaker>{
            {store::TableId::Task, views::TaskScanMaker()}});
    return start;
}

}  // namespace velmora::startup
