#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "app/settings.h"

namespace velmora::startup {

namespace {

// The texts of start-up, in one place.
const QString kApplicationTitle = QStringLiteral("Velmora Planning etudiant");
const QString kTitle = QStringLiteral("Mon Velmora-Planning");
const QString kTitleSeparator = QStringLiteral(" - ");
const QString kMissingFile = QStringLiteral("Fichier manquant : ");
const QString kCannotRun = QStringLiteral("l'application ne peut pas fonctionner");

QString WithSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Directory listings of one check, so each folder is listed once per call.
class Listing {
public:
    std::optional<QString> find(const QString& folder, const QString& name) {
        const QString dir = WithSlash(folder);
        if (QFileInfo::exists(dir + name)) return dir + name;
        auto it = entries_.find(dir);
        if (it == entries_.end())
            it = entries_.insert(dir, QDir(dir).entryList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot));
        for (const QString& entry : *it)
            if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir + entry;
        return std::nullopt;
    }

private:
    QHash<QString, QStringList> entries_;
};

// Resolves "a/b/c" one component at a time.
std::optional<QString> Resolve(Listing& listing, const QString& programFolder,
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

QString ProgramFolder() { return WithSlash(QCoreApplication::applicationDirPath()); }
QString DataPath(const QString& programFolder) {
    const QString name = QStringLiteral("data");
    return FindNoCase(programFolder, name).value_or(programFolder + name) + QLatin1Char('/');
}

QString PhotosPath(const QString& programFolder) {
    const QString name = QStringLiteral("photos");
    return FindNoCase(programFolder, name).value_or(programFolder + name);
}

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

std::optional<QString> FindNoCase(const QString& folder, const QString& name) {
    Listing listing;
    return listing.find(folder, name);
}

std::optional<QString> FindMissingFile(const QString& programFolder) {
    Listing listing;
    const QString base = WithSlash(programFolder);
    for (const QString& relative : RequiredFiles()) {
        const auto found = Resolve(listing, base, relative);
        // "photos" must be a folder, everything else a file.
        const bool wantFolder = relative == QLatin1String("photos");
        const QFileInfo info(found.value_or(QString()));
        if (!found || (wantFolder ? !info.isDir() : !info.isFile())) return base + relative;
    }
    return std::nullopt;
}

QString MissingFileMessage(const QString& missingPath) {
    return kMissingFile + missingPath + QLatin1Char('\n') + kCannotRun;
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

}  // namespace velmora::startup
