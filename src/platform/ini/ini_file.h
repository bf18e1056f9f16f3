#pragma once

// A small INI reader/writer that keeps every other line as it stands.
// Section and key names are matched without regard to case; values exactly.
// Reads UTF-8 or cp1252 files; writes replace the whole file through
// files::WriteFileAtomically (all or nothing, synced, folder synced).

#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "common/error.h"

namespace velmora::ini {

// A settings file that exists but cannot serve: over 1 MiB, not text (a NUL
// byte), or unreadable. Thrown by every call on it; the caller decides
// whether to run on defaults.
class Unusable : public Error {
public:
    using Error::Error;
};

// Why the file cannot serve, or nullopt when it can (or does not exist).
std::optional<QString> Problem(const QString& path);

// Returns the value, or nullopt when the file, section or key is absent.
// Throws Unusable when the file exists but cannot be used.
std::optional<QString> ReadValue(const QString& path, QStringView section, QStringView key);
// Writes one value, keeping the rest of the file; creates the section (and
// the file) when missing. Throws Error when the file cannot be written.
void WriteValue(const QString& path, QStringView section, QStringView key, const QString& value);
// Several values of one section in one rewrite of the file (all or none).
// Names and values holding a line break (or a key holding '=') are refused
// with ValueRefused before anything is written. Files over 1 MiB are refused.
using KeyValue = std::pair<QString, QString>;
void WriteValues(const QString& path, QStringView section, const QList<KeyValue>& values);

}  // namespace velmora::ini
