#pragma once

// Start-up logic of the main window, without widgets: the check of the
// delivered files (where they live: store/program_folder.h) and what each
// activation derives from the settings (tray, picture, title, reminders).

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/files/file_ops.h"
#include "store/schemas.h"

namespace velmora {

class Settings;

namespace store {
class TablePreload;
}

namespace startup {

// The files checked at each activation, relative to the program folder, in
// the order they are checked ("data/velmora.ini", "photos", the tables and
// memo files, the report templates, "photos/empty.jpg").
const QStringList& RequiredFiles();

// The first required file or folder that is missing or of the wrong kind (a
// folder where a file belongs, or the reverse), as a full path; nullopt when
// everything is there. Names are matched without regard to case.
std::optional<QString> FindMissingFile(const QString& programFolder);

// The text of the box shown when the check fails; it names the path, and
// says when it is there but of the wrong kind.
QString MissingFileMessage(const QString& missingPath);

// The settings file's problem (too big, not text, unreadable) as the text of
// a box naming it; nullopt when the file can serve or is missing (the data
// check reports that).
std::optional<QString> SettingsFileProblem(const QString& programFolder);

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

// The tables the first activation opens.
const std::vector<store::TableId>& FirstActivationTables();

// What the start does with the tables once the single-instance guard is
// ours (a second copy does none of it): the daily backup first, since it
// copies the tables before any is opened; then FirstActivationTables() are
// read on a thread of their own while the window is built, for the
// program's Database to take (Database::setPreload). Both through `ops`.
struct TablesAtStart {
    QString backupProblem;  // the text of the box telling a failed backup; empty when none
    std::unique_ptr<store::TablePreload> preload;
};
TablesAtStart BackUpThenReadTables(const QString& programFolder, QDate today,
                                   files::FileOps& ops = files::SystemFileOps());

}  // namespace startup
}  // namespace velmora
