#include "records/logic/photos.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include "common/error.h"
#include "records/logic/records_texts.h"
#include "store/program_folder.h"

namespace velmora::records {

namespace {

constexpr qint64 kBlock = 8192;
constexpr int kLongestExtension = 16;

// The same folder for the user: canonical when it exists, cleaned otherwise,
// compared without regard to case.
QString Comparable(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool SamePath(const QString& a, const QString& b) {
    return Comparable(a).compare(Comparable(b), Qt::CaseInsensitive) == 0;
}

QString FolderOf(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return QFileInfo(canonical.isEmpty() ? info.absoluteFilePath() : canonical).absolutePath();
}

QString FileNameOf(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return QFileInfo(canonical.isEmpty() ? path : canonical).fileName();
}

void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the file itself is synced already
    ::close(fd);
}

}  // namespace

QString NoPhotoName() { return texts::NoPlaceholder(); }

bool IsNoPhotoName(const QString& name) {
    return name.compare(NoPhotoName(), Qt::CaseInsensitive) == 0;
}

QString BarePhotoName(const QString& stored) {
    QString name = stored.trimmed();
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0) name = name.mid(cut + 1);
    if (name == QLatin1String(".") || name == QLatin1String("..")) return {};
    return name;
}

QString PhotoToShow(const QString& photosFolder, const QString& photo) {
    if (photo.trimmed().isEmpty() || photosFolder.isEmpty()) return {};
    const QString bare = BarePhotoName(photo);
    if (!bare.isEmpty())
        if (const auto found = store::FindNoCase(photosFolder, bare);
            found && QFileInfo(*found).isFile())
            return *found;
    if (const auto placeholder = store::FindNoCase(photosFolder, NoPhotoName());
        placeholder && QFileInfo(*placeholder).isFile())
        return *placeholder;
    return {};
}

PhotoPlan PlanPhoto(const QString& chosen, bool adding, const QString& photosFolder,
                    const NameFits& fits) {
    using Action = PhotoPlan::Action;
    if (chosen.isEmpty()) {
        if (adding) return {Action::Store, NoPhotoName(), {}};
        return {Action::Keep, {}, {}};
    }
    if (SamePath(FolderOf(chosen), photosFolder)) {
        // Already in the folder: named as it is, nothing copied.
        const QString name = FileNameOf(chosen);
        if (IsNoPhotoName(name)) return {Action::Store, NoPhotoName(), {}};
        if (fits(name)) return {Action::Store, name, {}};
        return {Action::Copy, FreePhotoName(photosFolder, name, fits), chosen};
    }
    return {Action::Copy, FreePhotoName(photosFolder, QFileInfo(chosen).fileName(), fits), chosen};
}

QString FreePhotoName(const QString& photosFolder, const QString& wanted, const NameFits& fits) {
    QString clean;
    for (QChar c : wanted) {
        const bool bad = c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
                         !fits(QString(c));
        clean += bad ? QLatin1Char('_') : c;
    }
    const qsizetype dot = clean.lastIndexOf(QLatin1Char('.'));
    QString stem = dot > 0 ? clean.left(dot) : clean;
    QString extension = dot > 0 ? clean.mid(dot).left(kLongestExtension) : QString();
    stem = stem.trimmed();  // the table drops trailing blanks
    if (stem.isEmpty()) stem = QStringLiteral("photo");

    QSet<QString> taken;
    for (const QString& entry :
         QDir(photosFolder)
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        taken.insert(entry.toCaseFolded());
    for (int n = 1; n < 100000; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
        const qsizetype room = kPhotoFieldWidth - suffix.size() - extension.size();
        if (room < 1) {
            extension.clear();
            continue;
        }
        const QString candidate = stem.left(room).trimmed() + suffix + extension;
        if (IsNoPhotoName(candidate) || taken.contains(candidate.toCaseFolded()) ||
            !fits(candidate))
            continue;
        return candidate;
    }
    throw Error(texts::CannotCreateFile(QDir(photosFolder).filePath(wanted)));
}

QString CopyPhotoInto(const QString& source, const QString& photosFolder, const QString& name) {
    const QString target = QDir(photosFolder).filePath(name);
    // Never into the working folder: the photos folder or nothing.
    if (photosFolder.isEmpty() || !QFileInfo(photosFolder).isDir())
        throw Error(texts::CannotCreateFile(target));
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        throw Error(texts::CannotOpenFile(source));
    QTemporaryFile out(QDir(photosFolder).filePath(QStringLiteral(".velmora-photo-XXXXXX")));
    if (!out.open()) throw Error(texts::CannotCreateFile(target));
    char block[kBlock];
    for (;;) {
        const qint64 got = in.read(block, kBlock);
        if (got < 0) throw Error(texts::CannotOpenFile(source));
        if (got == 0) break;
        if (out.write(block, got) != got) throw Error(texts::CannotCreateFile(target));
    }
    if (!out.flush() || ::fsync(out.handle()) != 0) throw Error(texts::CannotCreateFile(target));
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Never over a file of the folder: the name was free, and stays so or
    // the copy fails (the temporary file goes with it).
    if (QFileInfo::exists(target) || !out.rename(target))
        throw Error(texts::CannotCreateFile(target));
    out.setAutoRemove(false);
    SyncFolder(photosFolder);
    return target;
}

std::optional<QString> CarryOut(const PhotoPlan& plan, const QString& photosFolder) {
    switch (plan.action) {
        case PhotoPlan::Action::Keep:
            return std::nullopt;
        case PhotoPlan::Action::Store:
            return plan.name;
        case PhotoPlan::Action::Copy:
            CopyPhotoInto(plan.source, photosFolder, plan.name);
            return plan.name;
    }
    return std::nullopt;
}

}  // namespace velmora::records
