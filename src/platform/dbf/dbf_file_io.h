#pragma once

// Positioned writes that reach the disk before they return.

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace velmora::dbf {

// Opens file for reading and writing without truncating it. Throws Error.
void OpenForWriting(QFile& file, const QString& display);
// Seeks and writes all of bytes. Throws Error.
void WriteAt(QFile& file, qint64 position, QByteArrayView bytes, const QString& display);
// Flushes Qt's buffer and the system's cache for the file. Throws Error.
void SyncToDisk(QFile& file, const QString& display);

}  // namespace velmora::dbf
