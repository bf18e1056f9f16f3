#pragma once

// The table's and memo file's descriptors for writing: positioned writes
// that check every result, syncs, and French errors naming the file.

#include <sys/stat.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "platform/files/file_ops.h"

namespace velmora::dbf {

class WriteHandle {
public:
    explicit WriteHandle(files::FileOps& ops) : ops_(&ops) {}

    bool isOpen() const { return fd_.valid(); }
    int fd() const { return fd_.get(); }
    files::FileOps& ops() const { return *ops_; }
    // Opens for reading and writing without truncating. A file without the
    // owner's write permission is refused as read-only, whoever runs us.
    void open(const QString& path, const QString& display);
    void close() { fd_.reset(); }
    // Takes the advisory lock of writers; false when another holds it.
    bool tryLock();

    void writeAt(qint64 position, QByteArrayView bytes) const;
    void sync() const;  // fdatasync: the data and what is needed to read it back
    void truncate(qint64 size) const;
    qint64 size() const;
    struct stat status() const;
    QByteArray readAt(qint64 position, qint64 length) const;  // short at the end of file
    QByteArray readAll() const;

private:
    [[noreturn]] void fail(int error) const;
    files::FileOps* ops_;
    files::Fd fd_;
    QString display_;
};

}  // namespace velmora::dbf
