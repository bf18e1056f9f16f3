#include "support/full_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QFile>
#include <csignal>

namespace velmora::testing {

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    // Past the limit the system also sends SIGXFSZ, which would end the test.
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

SmallDisk::SmallDisk() {
    if (::geteuid() != 0 || !dir_.isValid()) return;
    const QByteArray where = QFile::encodeName(dir_.path());
    mounted_ = ::mount("velmora-test", where.constData(), "tmpfs", 0, "size=64k") == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString SmallDisk::path() const { return dir_.path() + u'/'; }

void SmallDisk::fill() {
    const QByteArray filler = QFile::encodeName(path() + QStringLiteral(".filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // The last partial page, byte by byte.
    while (::write(fd, "f", 1) > 0) {
    }
    ::close(fd);
}

}  // namespace velmora::testing
