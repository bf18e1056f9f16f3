#pragma once

// A scratch folder for targets that must go through real files: in memory
// (/dev/shm) where there is one, so syncs cost nothing.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

inline const QTemporaryDir& FuzzFolder() {
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/velmora-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/velmora-fuzz-XXXXXX"));
    return dir;
}

inline QString FuzzFile(const QString& name) { return FuzzFolder().filePath(name); }

inline void PutFile(const QString& path, QByteArrayView bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes.data(), bytes.size());
}
