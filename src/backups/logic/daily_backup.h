#pragma once

// Daily backups of the data folder: once a day at start its tables, memo
// files and settings are copied to backups/AAAA-MM-JJ/ beside it, each copy
// checked; the last 14 days are kept. A backup is put back on request, the
// current files kept first as a backup of their own.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/files/file_ops.h"

namespace velmora::backups {

inline constexpr int kKeptBackups = 14;

// programFolder (with a trailing '/') + "backups/".
QString BackupsFolder(const QString& programFolder);
// The folder of a day's backup: backups/AAAA-MM-JJ/.
QString BackupFolderOf(const QString& programFolder, QDate day);

// The names of what a backup holds, found in `folder`: the tables (.dbf),
// their memo files (.dbt), any case, and the settings file velmora.ini.
QStringList BackedUpFiles(const QString& folder);

// Copies BackedUpFiles(dataFolder) into `target` (created; it must not
// exist), through a hidden folder beside it renamed at the end, so a
// backup folder is always whole. Each copy is read back and compared, each
// table opened and read whole (the table check). Throws Error (French,
// naming the file and the cause); nothing is left behind then. The files are
// read and written through `ops`.
void CopyDataFiles(const QString& dataFolder, const QString& target,
                   files::FileOps& ops = files::SystemFileOps());

// Once a day: when backups/<today>/ does not exist yet, the data folder is
// copied there, then the day folders beyond the last kKeptBackups are
// removed (other folders in backups/ are never touched). Returns the
// folder made, nullopt when today's was already there or there is no data
// folder. Throws Error when the copy fails.
// Its files are read and written through `ops`.
std::optional<QString> MakeDailyBackup(const QString& programFolder, QDate today,
                                       files::FileOps& ops = files::SystemFileOps());

// The days that have a backup folder, newest first.
QList<QDate> AvailableBackups(const QString& programFolder);

// Puts the backup of `day` back into the data folder: the backup's tables
// are checked first; the current files are copied (and checked) to
// backups/AAAA-MM-JJ-avant-restauration-HHMMSS/ (`now`); then each file of
// the backup replaces the data folder's through the whole-file writer.
// The caller makes sure no table is open for writing. Returns the folder
// where the current files were kept. Throws Error.
QString RestoreBackup(const QString& programFolder, QDate day, const QDateTime& now,
                      files::FileOps& ops = files::SystemFileOps());

}  // namespace velmora::backups
