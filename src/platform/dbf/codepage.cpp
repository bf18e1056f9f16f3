// Single-byte code pages of dBase files. Qt 6.4 has no converter for them,
// so the upper halves are tabled here (exact Windows / IBM mappings).
#include "platform/dbf/codepage.h"

#include <array>
#include <bit>
#include <cstring>
#include <mutex>

namespace velmora::dbf {

namespace {

// Bytes 0x80..0xFF. cp1252's five undefined bytes map to their C1 controls,
// as Windows does, so every byte decodes and encodes back to itself.
constexpr std::array<char16_t, 128> kCp1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

constexpr std::array<char16_t, 128> kCp850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

constexpr std::array<char16_t, 128> kCp437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

const std::array<char16_t, 128>& UpperHalf(Codepage codepage) {
    switch (codepage) {
        case Codepage::Cp850:
            return kCp850;
        case Codepage::Cp437:
            return kCp437;
        default:
            return kCp1252;
    }
}

// Reverse table for one code page: UTF-16 unit -> byte, 0 when absent
// (0 itself is handled apart, it only encodes U+0000).
using Reverse = std::array<unsigned char, 65536>;

const Reverse& ReverseOf(Codepage codepage) {
    static Reverse tables[3];
    static std::once_flag once[3];
    const int slot = codepage == Codepage::Cp850 ? 1 : codepage == Codepage::Cp437 ? 2 : 0;
    std::call_once(once[slot], [&] {
        Reverse& r = tables[slot];
        r.fill(0);
        for (int b = 1; b < 128; ++b) r[b] = static_cast<unsigned char>(b);
        const auto& upper = UpperHalf(codepage);
        for (int i = 0; i < 128; ++i) r[upper[i]] = static_cast<unsigned char>(0x80 + i);
    });
    return tables[slot];
}

// The UTF-8 of each byte of a single-byte code page (at most three bytes:
// every character is in the BMP), its length in the top byte, laid out so
// that one 4-byte store writes the bytes in order.
using Utf8Table = std::array<quint32, 256>;
static_assert(std::endian::native == std::endian::little);

Utf8Table BuildUtf8Table(Codepage codepage) {
    Utf8Table table{};
    const auto& upper = UpperHalf(codepage);
    for (int b = 0; b < 256; ++b) {
        const char32_t u = b < 0x80 ? char32_t(b) : upper[size_t(b - 0x80)];
        quint32 entry;
        if (u < 0x80)
            entry = u | 1u << 24;
        else if (u < 0x800)
            entry = (0xC0 | u >> 6) | (0x80 | (u & 0x3F)) << 8 | 2u << 24;
        else
            entry = (0xE0 | u >> 12) | (0x80 | (u >> 6 & 0x3F)) << 8 | (0x80 | (u & 0x3F)) << 16 |
                    3u << 24;
        table[size_t(b)] = entry;
    }
    return table;
}

// Built at the first use, checked at each for the price of one load (a
// std::call_once would cost more than the conversion of a short text).
const Utf8Table& Utf8TableOf(Codepage codepage) {
    static const Utf8Table tables[3] = {BuildUtf8Table(Codepage::Cp1252),
                                        BuildUtf8Table(Codepage::Cp850),
                                        BuildUtf8Table(Codepage::Cp437)};
    return tables[codepage == Codepage::Cp850 ? 1 : codepage == Codepage::Cp437 ? 2 : 0];
}

}  // namespace

char* WriteUtf8(QByteArrayView bytes, Codepage codepage, char* to) {
    if (codepage == Codepage::Utf8) {
        // Malformed sequences as Decode reads them (three bytes of U+FFFD at
        // most for each byte).
        const QByteArray utf8 = QString::fromUtf8(bytes).toUtf8();
        std::memcpy(to, utf8.constData(), size_t(utf8.size()));
        return to + utf8.size();
    }
    constexpr quint64 kHighBits = 0x8080808080808080ull;
    const char* from = bytes.data();
    const char* const end = from + bytes.size();
    // ASCII is itself in every page: a text all in ASCII (most short ones)
    // is one copy.
    const char* ascii = from;
    for (quint64 word; end - ascii >= 8; ascii += 8) {
        std::memcpy(&word, ascii, 8);
        if (word & kHighBits) break;
    }
    while (ascii < end && uchar(*ascii) < 0x80) ++ascii;
    std::memcpy(to, from, size_t(ascii - from));
    to += ascii - from;
    // The rest eight bytes at a time: copied as they are when all ASCII,
    // else byte by byte without a branch, one 4-byte store of each byte's
    // UTF-8 kept up to its length (within Utf8Room()).
    const Utf8Table& table = Utf8TableOf(codepage);
    const auto one = [&](char c) {
        const quint32 entry = table[uchar(c)];
        std::memcpy(to, &entry, 4);
        to += entry >> 24;
    };
    for (from = ascii; end - from >= 8; from += 8) {
        quint64 word;
        std::memcpy(&word, from, 8);
        if (!(word & kHighBits)) {
            std::memcpy(to, &word, 8);
            to += 8;
            continue;
        }
        for (int i = 0; i < 8; ++i) one(from[i]);
    }
    for (; from < end; ++from) one(*from);
    return to;
}

QString Decode(QByteArrayView bytes, Codepage codepage) {
    if (codepage == Codepage::Utf8) return QString::fromUtf8(bytes);
    if (codepage == Codepage::Cp1252) {
        // cp1252 is Latin-1 but for 0x80..0x9F: take Qt's vectorised Latin-1
        // path and mend those few characters.
        QString text = QString::fromLatin1(bytes);
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        for (qsizetype i = 0; i < text.size(); ++i)
            if (out[i] >= 0x80 && out[i] < 0xA0) out[i] = kCp1252[out[i] - 0x80];
        return text;
    }
    const auto& upper = UpperHalf(codepage);
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = b < 0x80 ? char16_t(b) : upper[b - 0x80];
    }
    return text;
}

std::optional<QByteArray> Encode(QStringView text, Codepage codepage, QString* unencodable) {
    if (codepage == Codepage::Utf8) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool paired =
                c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (paired) {
                ++i;
            } else if (c.isSurrogate()) {
                if (unencodable) *unencodable = QString(c);
                return std::nullopt;
            }
        }
        return text.toUtf8();
    }
    const Reverse& reverse = ReverseOf(codepage);
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const unsigned char b = reverse[u];
        if (b == 0 && u != 0) {
            if (unencodable) {
                const bool paired = text[i].isHighSurrogate() && i + 1 < text.size() &&
                                    text[i + 1].isLowSurrogate();
                *unencodable = paired ? text.mid(i, 2).toString() : QString(text[i]);
            }
            return std::nullopt;
        }
        bytes[i] = static_cast<char>(b);
    }
    return bytes;
}

Codepage CodepageOfDriver(unsigned char driver) {
    switch (driver) {
        case 0x01:
            return Codepage::Cp437;
        case 0x02:
            return Codepage::Cp850;
        default:
            return Codepage::Cp1252;  // 0x03, 0x57 and 0 (unset) alike
    }
}

unsigned char DriverOf(Codepage codepage) {
    switch (codepage) {
        case Codepage::Cp437:
            return 0x01;
        case Codepage::Cp850:
            return 0x02;
        default:
            return 0x03;
    }
}

}  // namespace velmora::dbf
