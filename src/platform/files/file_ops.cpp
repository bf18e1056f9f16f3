#include "platform/files/file_ops.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace velmora::files {

FileOps::~FileOps() = default;

int FileOps::open(const QByteArray& path, int flags, mode_t mode) {
    int fd;
    do fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}
int FileOps::close(int fd) { return ::close(fd); }
ssize_t FileOps::pread(int fd, void* buffer, size_t size, off_t offset) {
    return ::pread(fd, buffer, size, offset);
}
ssize_t FileOps::pwrite(int fd, const void* bytes, size_t size, off_t offset) {
    return ::pwrite(fd, bytes, size, offset);
}
int FileOps::fsync(int fd) { return ::fsync(fd); }
int FileOps::fdatasync(int fd) { return ::fdatasync(fd); }
int FileOps::ftruncate(int fd, off_t size) { return ::ftruncate(fd, size); }
int FileOps::fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int FileOps::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileOps::rename(const QByteArray& from, const QByteArray& to) {
    return std::rename(from.constData(), to.constData());
}
int FileOps::unlink(const QByteArray& path) { return ::unlink(path.constData()); }
int FileOps::flock(int fd, int operation) {
    int rc;
    do rc = ::flock(fd, operation);
    while (rc < 0 && errno == EINTR);
    return rc;
}

FileOps& SystemFileOps() {
    static FileOps system;
    return system;
}

}  // namespace velmora::files
