#include "platform/files/read_file.h"

#include <fcntl.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "platform/files/file_errors.h"

namespace velmora::files {

ReadFailed::ReadFailed(const QString& file, int error)
    : Error(CannotRead(file, error)), error_(error) {}

QByteArray ReadFile(const QString& path, qint64 limit, FileOps& ops) {
    const Fd fd(ops, ops.open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC, 0));
    if (!fd.valid()) throw ReadFailed(path, errno);
    struct stat info {};
    if (ops.fstat(fd.get(), &info) != 0) throw ReadFailed(path, errno);
    // A folder opens for reading; only its read would say EISDIR.
    if (S_ISDIR(info.st_mode)) throw ReadFailed(path, EISDIR);
    const qint64 wanted = limit >= 0 ? limit + 1 : -1;
    QByteArray bytes;
    qint64 done = 0;
    while (wanted < 0 || done < wanted) {
        // The size the system gives, then more while the file grows.
        qint64 room = std::max<qint64>(qint64(info.st_size) - done, 0) + 4096;
        if (wanted >= 0) room = std::min(room, wanted - done);
        bytes.resize(qsizetype(done + room));
        const ssize_t n = ops.pread(fd.get(), bytes.data() + done, size_t(room), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ReadFailed(path, errno);
        if (n == 0) break;
        done += n;
    }
    bytes.truncate(qsizetype(done));
    return bytes;
}

}  // namespace velmora::files
