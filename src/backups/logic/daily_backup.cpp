#include "backups/logic/daily_backup.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "backups/logic/backup_texts.h"
#include "common/error.h"
#include "platform/dbf/dbf_check.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_errors.h"
#include "store/program_folder.h"

namespace velmora::backups {

namespace {

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// The whole file, read through the file layer; the cause of a refusal is the
// system's, said in French (files::Reason).
QByteArray ReadWhole(files::FileOps& ops, const QString& path) {
    const auto refused = [&path](int error) {
        return Error(texts::CannotRead(path, files::Reason(error)));
    };
    const files::Fd fd(ops, ops.open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC, 0));
    if (!fd.valid()) throw refused(errno);
    struct stat info {};
    if (ops.fstat(fd.get(), &info) != 0) throw refused(errno);
    if (S_ISDIR(info.st_mode)) throw refused(EISDIR);
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ops.pread(fd.get(), bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw refused(errno);
        if (n == 0) break;  // shrunk since the stat
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

bool IsTable(const QString& name) { return name.endsWith(u".dbf", Qt::CaseInsensitive); }

// Every copied table opens and reads whole, as `velmora-tables check` has it.
void CheckTables(const QString& folder, const QStringList& names) {
    for (const QString& name : names) {
        if (!IsTable(name)) continue;
        const dbf::CheckReport report = dbf::CheckTable(folder + name);
        if (!report.ok())
            throw Error(texts::CopyCheckFailed(folder + name, report.problems.first()));
    }
}

QString WithSlash(QString folder) {
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

std::optional<QDate> DayOfFolder(const QString& name) {
    if (name.size() != 10) return std::nullopt;
    const QDate day = QDate::fromString(name, kDayFormat);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

}  // namespace

QString BackupsFolder(const QString& programFolder) {
    return WithSlash(programFolder) + QStringLiteral("backups/");
}

QString BackupFolderOf(const QString& programFolder, QDate day) {
    return BackupsFolder(programFolder) + day.toString(kDayFormat) + u'/';
}

QStringList BackedUpFiles(const QString& folder) {
    QStringList names;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (IsTable(name) || name.endsWith(u".dbt", Qt::CaseInsensitive) ||
            name.compare(u"velmora.ini", Qt::CaseInsensitive) == 0)
            names << name;
    }
    return names;
}

void CopyDataFiles(const QString& dataFolder, const QString& target, files::FileOps& ops) {
    const QString from = WithSlash(dataFolder);
    const QString to = WithSlash(target);
    const QFileInfo targetInfo(to.chopped(1));
    if (targetInfo.exists()) throw Error(texts::AlreadyThere(to));
    // The copy is made in a hidden folder beside the target, renamed at the
    // end: a folder with the target's name is always a whole backup.
    const QString partial = targetInfo.absolutePath() + QStringLiteral("/.") +
                            targetInfo.fileName() + QStringLiteral(".partiel/");
    QDir(partial).removeRecursively();
    if (!QDir().mkpath(partial)) throw Error(texts::CannotMakeFolder(partial));
    try {
        const QStringList names = BackedUpFiles(from);
        for (const QString& name : names) {
            const QByteArray bytes = ReadWhole(ops, from + name);
            files::WriteFileAtomically(partial + name, bytes, files::Existing::Refuse, ops);
            if (ReadWhole(ops, partial + name) != bytes)
                throw Error(texts::CopyDiffers(partial + name));
        }
        CheckTables(partial, names);
        if (!QDir().rename(partial.chopped(1), to.chopped(1)))
            throw Error(texts::CannotMakeFolder(to));
        files::SyncFolder(targetInfo.absolutePath(), ops);
    } catch (...) {
        QDir(partial).removeRecursively();
        throw;
    }
}

std::optional<QString> MakeDailyBackup(const QString& programFolder, QDate today,
                                       files::FileOps& ops) {
    const QString data = store::DataPath(WithSlash(programFolder));
    if (!QFileInfo(data).isDir()) return std::nullopt;
    const QString target = BackupFolderOf(programFolder, today);
    if (QFileInfo::exists(target)) return std::nullopt;
    if (!QDir().mkpath(BackupsFolder(programFolder)))
        throw Error(texts::CannotMakeFolder(BackupsFolder(programFolder)));
    CopyDataFiles(data, target, ops);
    // The last days kept; any other folder of backups/ is the user's.
    const QList<QDate> days = AvailableBackups(programFolder);
    for (qsizetype i = kKeptBackups; i < days.size(); ++i)
        QDir(BackupFolderOf(programFolder, days[i])).removeRecursively();
    return target;
}

QList<QDate> AvailableBackups(const QString& programFolder) {
    QList<QDate> days;
    const QDir dir(BackupsFolder(programFolder));
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const auto day = DayOfFolder(name)) days << *day;
    std::sort(days.begin(), days.end(), std::greater<>());
    return days;
}

QString RestoreBackup(const QString& programFolder, QDate day, const QDateTime& now,
                      files::FileOps& ops) {
    const QString backup = BackupFolderOf(programFolder, day);
    if (!QFileInfo(backup).isDir()) throw Error(texts::NoBackup(day));
    const QStringList names = BackedUpFiles(backup);
    try {
        if (names.isEmpty()) throw Error(texts::NoBackup(day));
        CheckTables(backup, names);
    } catch (const Error& e) {
        throw Error(texts::BackupBroken(day, e.message()));
    }
    const QString data = store::DataPath(WithSlash(programFolder));
    const QString kept = BackupsFolder(programFolder) + now.date().toString(kDayFormat) +
                         texts::BeforeRestoreSuffix() +
                         now.time().toString(QStringLiteral("HHmmss")) + u'/';
    CopyDataFiles(data, kept, ops);
    try {
        for (const QString& name : names) {
            // The data folder's own name for the file, whatever its case.
            const QString path = store::FindNoCase(data, name).value_or(data + name);
            files::WriteFileAtomically(path, ReadWhole(ops, backup + name),
                                       files::Existing::Replace, ops);
        }
    } catch (const Error& e) {
        throw Error(texts::RestoreFailed(kept, e.message()));
    }
    return kept;
}

}  // namespace velmora::backups
