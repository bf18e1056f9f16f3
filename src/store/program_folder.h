#pragma once

// Where the program's files live: the folder of the executable, its data/
// and photos/ folders, and names matched without regard to case, as a user
// who copied the folder from elsewhere may have changed their case.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora::store {

// The folder of the executable, with a trailing '/'. Needs a QCoreApplication.
QString ProgramFolder();
// Program folder + "data/" and + "photos"; a folder of that name in another
// case is used when it exists (the data check accepts it too).
QString DataPath(const QString& programFolder);
QString PhotosPath(const QString& programFolder);

// The path of an existing entry of `folder` whose name equals `name` without
// regard to case (the exact name is preferred); nullopt when there is none.
// `folder` may end with '/' or not.
std::optional<QString> FindNoCase(const QString& folder, const QString& name);

// FindNoCase over many names: each folder is listed once.
class FolderListing {
public:
    std::optional<QString> find(const QString& folder, const QString& name);

private:
    QHash<QString, QStringList> entries_;
};

}  // namespace velmora::store
