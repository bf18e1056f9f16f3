#pragma once

// Byte layout of dBase tables and memo files, shared by the reader and the
// writer of the engine.

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/dbf/dbf_table.h"

namespace velmora::dbf {

inline constexpr int kHeaderSize = 32;
inline constexpr int kDescriptorSize = 32;
inline constexpr int kDbase3Block = 512;
inline constexpr char kEndOfFile = 0x1a;
inline constexpr char kTerminator = 0x0d;

inline quint32 U16(const char* p) { return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8; }
inline quint32 U32(const char* p) {
    return U16(p) | quint32(quint8(p[2])) << 16 | quint32(quint8(p[3])) << 24;
}
inline void PutU16(char* p, quint32 v) {
    p[0] = char(v & 0xff);
    p[1] = char((v >> 8) & 0xff);
}
inline void PutU32(char* p, quint32 v) {
    PutU16(p, v & 0xffff);
    PutU16(p + 2, v >> 16);
}
inline void PutDate(char* header, const QDate& date) {
    header[1] = char(std::clamp(date.year() - 1900, 0, 255));
    header[2] = char(date.month());
    header[3] = char(date.day());
}

inline bool IsDbase4Memo(const char* block, qint64 available) {
    return available >= 8 && quint8(block[0]) == 0xff && quint8(block[1]) == 0xff &&
           block[2] == 0x08 && block[3] == 0x00;
}

// The memo file beside a table: same base name, extension .dbt in any case.
inline QString FindMemoFile(const QString& tablePath) {
    const QFileInfo info(tablePath);
    const QString wanted = info.completeBaseName() + QStringLiteral(".dbt");
    const QDir dir = info.absoluteDir();
    const QString exact = dir.filePath(wanted);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return {};
}

inline QString MemoPathFor(const QString& tablePath) {
    const QFileInfo info(tablePath);
    const bool upper = !info.suffix().isEmpty() && info.suffix() == info.suffix().toUpper();
    return info.dir().filePath(info.completeBaseName() +
                               (upper ? QStringLiteral(".DBT") : QStringLiteral(".dbt")));
}

inline QString Display(const QString& path) { return QDir::toNativeSeparators(path); }

inline bool ValidFieldShape(const FieldSpec& f) {
    switch (f.type) {
        case FieldType::Character:
            return f.width >= 1 && f.width <= 254 && f.decimals == 0;
        case FieldType::Date:
            return f.width == 8;
        case FieldType::Logical:
            return f.width == 1;
        case FieldType::Memo:
            return f.width == 10;
        case FieldType::Numeric:
        case FieldType::Float:
            return f.width >= 1 && f.width <= 20 && f.decimals >= 0 && f.decimals <= 15 &&
                   (f.decimals == 0 || f.decimals <= f.width - 2);
    }
    return false;
}

}  // namespace velmora::dbf
