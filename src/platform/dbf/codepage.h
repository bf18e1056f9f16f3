#pragma once

// Text of dBase files in their single-byte code page.

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/dbf/dbf_table.h"

namespace velmora::dbf {

QString Decode(QByteArrayView bytes, Codepage codepage);
// Writes at `to` what Decode(bytes, codepage).toUtf8() would give and
// returns its end. `to` must have Utf8Room(bytes.size()) bytes. A single-byte
// page goes through a table of its 256 bytes' UTF-8, runs of ASCII eight at
// a time, without an allocation.
constexpr qsizetype Utf8Room(qsizetype bytes) { return 3 * bytes + 8; }
char* WriteUtf8(QByteArrayView bytes, Codepage codepage, char* to);
// The bytes of text, or nothing when a character has no byte in the code
// page; that character is then put in *unencodable.
std::optional<QByteArray> Encode(QStringView text, Codepage codepage,
                                 QString* unencodable = nullptr);

// The dBase language-driver byte (header byte 29).
Codepage CodepageOfDriver(unsigned char driver);
unsigned char DriverOf(Codepage codepage);

}  // namespace velmora::dbf
