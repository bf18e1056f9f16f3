#pragma once

// The system calls behind every write of the program's files, one virtual
// function each, so that a test can make any one of them fail (a full disk,
// a refused sync) and see what the writer leaves behind. Each returns what
// the POSIX call returns and leaves the cause in errno.

#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>

namespace velmora::files {

class FileOps {
public:
    virtual ~FileOps();

    virtual int open(const QByteArray& path, int flags, mode_t mode);
    virtual int close(int fd);
    virtual ssize_t pread(int fd, void* buffer, size_t size, off_t offset);
    virtual ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset);
    virtual int fsync(int fd);
    virtual int fdatasync(int fd);
    virtual int ftruncate(int fd, off_t size);
    virtual int fstat(int fd, struct stat* info);
    virtual int fchmod(int fd, mode_t mode);
    virtual int rename(const QByteArray& from, const QByteArray& to);
    virtual int unlink(const QByteArray& path);
    virtual int flock(int fd, int operation);
};

// The real system calls. Stateless, shared by every writer.
FileOps& SystemFileOps();

// A file descriptor closed on destruction.
class Fd {
public:
    Fd() = default;
    Fd(FileOps& ops, int fd) : ops_(&ops), fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : ops_(other.ops_), fd_(other.release()) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            ops_ = other.ops_;
            fd_ = other.release();
        }
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now; returns close()'s result (0 when there was nothing open).
    int reset() {
        if (fd_ < 0) return 0;
        const int rc = ops_->close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    FileOps* ops_ = nullptr;
    int fd_ = -1;
};

}  // namespace velmora::files
