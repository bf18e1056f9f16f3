#include "store/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velmora::store {

namespace {

QString WithSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

std::optional<QString> FolderListing::find(const QString& folder, const QString& name) {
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

QString ProgramFolder() { return WithSlash(QCoreApplication::applicationDirPath()); }

QString DataPath(const QString& programFolder) {
    const QString name = QStringLiteral("data");
    return FindNoCase(programFolder, name).value_or(programFolder + name) + QLatin1Char('/');
}

QString PhotosPath(const QString& programFolder) {
    const QString name = QStringLiteral("photos");
    return FindNoCase(programFolder, name).value_or(programFolder + name);
}

std::optional<QString> FindNoCase(const QString& folder, const QString& name) {
    FolderListing listing;
    return listing.find(folder, name);
}

}  // namespace velmora::store
