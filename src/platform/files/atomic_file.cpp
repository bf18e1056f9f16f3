#include "platform/files/atomic_file.h"

#include <fcntl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "platform/files/file_errors.h"

namespace velmora::files {

namespace {

QString AlreadyExists(const QString& file) {
    return QStringLiteral("Impossible d'écrire le fichier %1 : il existe déjà.").arg(file);
}

// Writes every byte at `offset` onwards; false with errno on failure.
bool WriteFully(FileOps& ops, int fd, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ops.pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;  // no progress: the disk takes no more
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace

WriteFailed::WriteFailed(const QString& file, int error)
    : Error(error == EEXIST ? AlreadyExists(file) : CannotWrite(file, error)), error_(error) {}

bool SyncFolder(const QString& folder, FileOps& ops) {
    const Fd dir(ops, ops.open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY, 0));
    if (!dir.valid()) return false;
    return ops.fsync(dir.get()) == 0;
}

void WriteFileAtomically(const QString& path, QByteArrayView bytes, Existing existing,
                         FileOps& ops) {
    const QString display = QDir::toNativeSeparators(path);
    // A link is followed: its target is what the user means by the file.
    QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    info = QFileInfo(target);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) throw WriteFailed(display, ENOENT);
    if (info.isDir()) throw WriteFailed(display, EISDIR);
    const bool exists = info.exists();
    if (exists && existing == Existing::Refuse) throw WriteFailed(display, EEXIST);
    if (exists && !(info.permissions() & QFileDevice::WriteOwner))
        throw WriteFailed(display, kReadOnlyFile);

    // A hidden name beside the target; O_EXCL so no other file is reused.
    QByteArray temp;
    Fd out;
    for (int attempt = 0; attempt < 16 && !out.valid(); ++attempt) {
        temp =
            QFile::encodeName(folder + QStringLiteral("/.") + info.fileName() +
                              QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(),
                                                            8, 16, QLatin1Char('0')));
        out = Fd(ops, ops.open(temp, O_WRONLY | O_CREAT | O_EXCL, 0666));
        if (!out.valid() && errno != EEXIST) break;
    }
    if (!out.valid()) throw WriteFailed(display, errno);

    auto fail = [&](int error) {
        out.reset();
        ops.unlink(temp);
        throw WriteFailed(display, error);
    };
    if (!WriteFully(ops, out.get(), bytes)) fail(errno);
    if (exists) {
        struct stat old {};
        if (::stat(QFile::encodeName(target).constData(), &old) == 0 &&
            ops.fchmod(out.get(), old.st_mode & 07777) != 0)
            fail(errno);
    }
    if (ops.fsync(out.get()) != 0) fail(errno);
    if (out.reset() != 0) {
        const int error = errno;
        ops.unlink(temp);
        throw WriteFailed(display, error);
    }
    if (existing == Existing::Refuse && QFileInfo::exists(target)) {
        ops.unlink(temp);
        throw WriteFailed(display, EEXIST);
    }
    if (ops.rename(temp, QFile::encodeName(target)) != 0) {
        const int error = errno;
        ops.unlink(temp);
        throw WriteFailed(display, error);
    }
    if (!SyncFolder(folder, ops)) throw WriteFailed(display, errno);
}

}  // namespace velmora::files
