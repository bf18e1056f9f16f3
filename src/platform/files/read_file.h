#pragma once

// The one reader of whole small files the user hands the program (a CSV to
// import, a calendar file): through the file layer, with the system's cause
// in French.

#include <QByteArray>
#include <QString>

#include "common/error.h"
#include "platform/files/file_ops.h"

namespace velmora::files {

// "Impossible de lire le fichier X : <cause>." (files::CannotRead), with the
// cause's errno for callers that word their own.
class ReadFailed : public Error {
public:
    ReadFailed(const QString& file, int error);
    int error() const { return error_; }

private:
    int error_;
};

// The file's bytes; with a limit of 0 or more, at most limit + 1 of them, so
// that a caller tells a file over its limit without reading it whole. Throws
// ReadFailed when the file cannot be opened or read (a folder in its place
// included).
QByteArray ReadFile(const QString& path, qint64 limit = -1, FileOps& ops = SystemFileOps());

}  // namespace velmora::files
