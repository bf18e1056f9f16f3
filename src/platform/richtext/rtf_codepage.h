#pragma once

// Windows code pages as RTF uses them: \ansicpgN, \fcharsetN, \cpgN.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velmora::richtext::detail {

inline constexpr int kCp1252 = 1252;

// The character of a cp1252 byte (the five unassigned bytes map to the C1
// control of the same value, so that every byte comes back unchanged).
char16_t Cp1252ToUnicode(unsigned char byte);

// The cp1252 byte of a character, or -1 when cp1252 has none.
int UnicodeToCp1252(char16_t ch);

// The code page of an RTF character set (\fcharsetN); `ansi` for 0 (ANSI) and
// 1 (default), and for sets without a code page of their own.
int CodePageOfCharset(int charset, int ansi);

// The length of the longest start of `bytes` that ends on a character
// boundary: all of it for single-byte code pages; for the double-byte ones
// (932, 936, 949, 950, 1361) a lead byte at the end waits for its trail byte.
// `bytes` must begin on a boundary.
qsizetype WholeCharactersLength(QByteArrayView bytes, int codePage);

// Decodes bytes of a code page; cp1252 without ICU, others through
// QStringDecoder, falling back to cp1252 where the platform lacks the page.
QString DecodeBytes(const QByteArray& bytes, int codePage);

}  // namespace velmora::richtext::detail
