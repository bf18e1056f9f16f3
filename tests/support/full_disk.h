#pragma once

// Real write failures for the tests: a file-size limit on this process
// (works for every user) and, where the test runs as root, a small tmpfs
// that can be filled to the last byte.

#include <sys/resource.h>

#include <QString>
#include <QTemporaryDir>

namespace velmora::testing {

// While it exists, no file of this process can grow past `bytes`: a write
// beyond fails with EFBIG, as a write on a full disk fails with ENOSPC.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

// A 64 KiB tmpfs mounted on a temporary folder; mounted() is false when the
// system refuses (not root, no mount rights).
class SmallDisk {
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const;  // with a trailing '/'
    // Takes every free byte with a filler file.
    void fill();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

}  // namespace velmora::testing
