#pragma once

// Start-up logic of the main window, without widgets: where the files live,
// the check of the delivered files, and what each activation derives from the
// settings (tray, picture, title, reminders).

#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

class Settings;

namespace startup {

// The folder of the executable, with a trailing '/'. Needs a QCoreApplication.
QString ProgramFolder();
// Program folder + "data/" and + "photos"; a folder of that name in another
// case is used when it exists (the data check accepts it too).
QString DataPath(const QString& programFolder);
QString PhotosPath(const QString& programFolder);

// The files checked at each activation, relative to the program folder, in
// the order they are checked ("data/velmora.ini", "photos", the tables and
// memo files, the report templates, "photos/empty.jpg").
const QStringList& RequiredFiles();

// The path of an existing entry of `folder` whose name equals `name` without
// regard to case (the exact name is preferred); nullopt when there is none.
// `folder` may end with '/' or not.
std::optional<QString> FindNoCase(const QString& folder, const QString& name);

// The first required file or folder that is missing, as a full path; nullopt
// when everything is there. Names are matched without regard to case.
std::optional<QString> FindMissingFile(const QString& programFolder);

// The text of the box shown when the check fails; it names the missing path.
QString MissingFileMessage(const QString& missingPath);

// The application title set at program entry (task bar).
QString ApplicationTitle();

// The title label: "Mon Velmora-Planning", followed by " - " and the class
// when set, else by " - " and the name when set.
QString WindowTitle(const QString& name, const QString& className);

// Which picture the Today page shows: the built-in one, or the file named by
// the setting "image" when that file exists.
struct PictureChoice {
    bool useDefault = true;
    QString file;  // set when !useDefault
};
PictureChoice ChooseTodayPicture(const QString& imageSetting);

// Everything one activation reads from section "options", each with its
// reader's rule for values (compared exactly: "NO" is not "no").
struct Activation {
    bool hideToTray = false;       // "ico" is "yes"
    bool remindersEnabled = true;  // "alarm" is not "no"
    PictureChoice picture;         // from "image"
    QString title;                 // from "name" and "class"
};
Activation ReadActivation(const Settings& settings);

}  // namespace startup
}  // namespace velmora
