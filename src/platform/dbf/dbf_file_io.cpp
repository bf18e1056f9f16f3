#include "platform/dbf/dbf_file_io.h"

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include "common/error.h"
#include "platform/dbf/dbf_texts.h"

namespace velmora::dbf {

void OpenForWriting(QFile& file, const QString& display) {
    if (file.isOpen()) return;
    // ReadWrite without Truncate keeps the contents; Unbuffered so that each
    // write is one system call and nothing lingers in a Qt buffer.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw Error(texts::CannotWrite(display, file.errorString()));
}

void WriteAt(QFile& file, qint64 position, QByteArrayView bytes, const QString& display) {
    if (!file.seek(position) || file.write(bytes.data(), bytes.size()) != bytes.size())
        throw Error(texts::CannotWrite(display, file.errorString()));
}

void SyncToDisk(QFile& file, const QString& display) {
    if (!file.flush()) throw Error(texts::CannotWrite(display, file.errorString()));
#ifdef Q_OS_WIN
    const int rc = ::_commit(file.handle());
#else
    const int rc = ::fdatasync(file.handle());
#endif
    if (rc != 0)
        throw Error(texts::CannotWrite(display, QString::fromLocal8Bit(std::strerror(errno))));
}

}  // namespace velmora::dbf
