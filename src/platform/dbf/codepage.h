#pragma once

// Text of dBase files in their single-byte code page.

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/dbf/dbf_table.h"

namespace velmora::dbf {

QString Decode(QByteArrayView bytes, Codepage codepage);
// The bytes of text, or nothing when a character has no byte in the code
// page; that character is then put in *unencodable.
std::optional<QByteArray> Encode(QStringView text, Codepage codepage,
                                 QString* unencodable = nullptr);

// The dBase language-driver byte (header byte 29).
Codepage CodepageOfDriver(unsigned char driver);
unsigned char DriverOf(Codepage codepage);

}  // namespace velmora::dbf
