#include "platform/dbf/dbf_file_io.h"

#include <fcntl.h>
#include <sys/file.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "common/error.h"
#include "platform/dbf/dbf_texts.h"
#include "platform/files/file_errors.h"

namespace velmora::dbf {

void WriteHandle::fail(int error) const {
    throw Error(texts::CannotWrite(display_, files::Reason(error)));
}

void WriteHandle::open(const QString& path, const QString& display) {
    display_ = display;
    if (fd_.valid()) return;
    const QFileInfo info(path);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        fail(files::kReadOnlyFile);
    fd_ = files::Fd(*ops_, ops_->open(QFile::encodeName(path), O_RDWR, 0));
    if (!fd_.valid()) fail(errno);
}

bool WriteHandle::tryLock() {
    if (ops_->flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) fail(errno);
    return false;
}

void WriteHandle::writeAt(qint64 position, QByteArrayView bytes) const {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops_->pwrite(fd_.get(), bytes.data() + done, size_t(bytes.size() - done),
                                       off_t(position + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n == 0 ? ENOSPC : errno);
        done += n;
    }
}

void WriteHandle::sync() const {
    if (ops_->fdatasync(fd_.get()) != 0) fail(errno);
}

void WriteHandle::truncate(qint64 size) const {
    if (ops_->ftruncate(fd_.get(), off_t(size)) != 0) fail(errno);
}

struct stat WriteHandle::status() const {
    struct stat info {};
    if (ops_->fstat(fd_.get(), &info) != 0) fail(errno);
    return info;
}

qint64 WriteHandle::size() const { return qint64(status().st_size); }

QByteArray WriteHandle::readAt(qint64 position, qint64 length) const {
    QByteArray bytes(length, Qt::Uninitialized);  // read over, or cut off below
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ops_->pread(fd_.get(), bytes.data() + done, size_t(length - done),
                                      off_t(position + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Error(texts::CannotOpen(display_, files::Reason(errno)));
        if (n == 0) break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

QByteArray WriteHandle::readAll() const { return readAt(0, size()); }

}  // namespace velmora::dbf
