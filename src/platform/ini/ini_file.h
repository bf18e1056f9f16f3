#pragma once

// A small INI reader/writer that keeps every other line as it stands.
// Section and key names are matched without regard to case; values exactly.
// Reads UTF-8 or cp1252 files; writes go through a temporary file and a rename.

#include <QString>
#include <optional>

namespace velmora::ini {

// Returns the value, or nullopt when the file, section or key is absent.
// Throws Error when the file exists but cannot be read.
std::optional<QString> ReadValue(const QString& path, QStringView section, QStringView key);
// Writes one value, keeping the rest of the file; creates the section (and
// the file) when missing. Throws Error when the file cannot be written.
void WriteValue(const QString& path, QStringView section, QStringView key, const QString& value);

}  // namespace velmora::ini
