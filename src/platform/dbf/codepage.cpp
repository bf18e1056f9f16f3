// Single-byte code pages of dBase files. Qt 6.4 has no converter for them,
// so the upper halves are tabled here (exact Windows / IBM mappings).
#include "platform/dbf/codepage.h"

#include <array>
#include <bit>
#include <cstring>
#include <mutex>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// One byte through the table: a 4-byte store of its UTF-8, kept up to its
// length.
inline char* OneByte(const quint32* table, char c, char* to) {
    const quint32 entry = table[uchar(c)];
    std::memcpy(to, &entry, 4);
    return to + (entry >> 24);
}

constexpr quint64 kHighBits = 0x8080808080808080ull;

// The reference: every CPU runs it, the others must write the same bytes.
char* WritePortable(const char* from, const char* end, const quint32* table, char* to) {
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
    // else byte by byte without a branch.
    for (from = ascii; end - from >= 8; from += 8) {
        quint64 word;
        std::memcpy(&word, from, 8);
        if (!(word & kHighBits)) {
            std::memcpy(to, &word, 8);
            to += 8;
            continue;
        }
        for (int i = 0; i < 8; ++i) to = OneByte(table, from[i], to);
    }
    for (; from < end; ++from) to = OneByte(table, *from, to);
    return to;
}

#if defined(__x86_64__)

// Fewer than 16 bytes (a short text, or the end of a long one): all ASCII
// is two overlapping loads and stores; else the ASCII runs eight at a time
// and each high byte through the table.
inline char* WriteShort(const char* from, const char* end, const quint32* table, char* to) {
    const qsizetype n = end - from;
    if (n >= 8) {
        quint64 a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, end - 8, 8);
        if (!((a | b) & kHighBits)) {
            std::memcpy(to, &a, 8);
            std::memcpy(to + n - 8, &b, 8);
            return to + n;
        }
    } else if (n >= 4) {
        quint32 a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, end - 4, 4);
        if (!((a | b) & quint32(kHighBits))) {
            std::memcpy(to, &a, 4);
            std::memcpy(to + n - 4, &b, 4);
            return to + n;
        }
    } else if (n > 0) {
        const char a = from[0], b = from[n / 2], c = end[-1];
        if (!((a | b | c) & 0x80)) {
            to[0] = a;
            to[n / 2] = b;
            to[n - 1] = c;
            return to + n;
        }
    } else {
        return to;
    }
    while (end - from >= 8) {
        quint64 word;
        std::memcpy(&word, from, 8);
        std::memcpy(to, &word, 8);
        const quint64 high = word & kHighBits;
        if (!high) {
            from += 8;
            to += 8;
            continue;
        }
        const int ascii = std::countr_zero(high) / 8;
        to = OneByte(table, from[ascii], to + ascii);
        from += ascii + 1;
    }
    for (; from < end; ++from) to = OneByte(table, *from, to);
    return to;
}

// Baseline x86-64: sixteen bytes at a time. Each chunk is stored as it is;
// when it holds a high byte, the output moves on by its leading ASCII only,
// the run of high bytes there goes through the table, and the next chunk
// starts right after it.
char* WriteSse2(const char* from, const char* end, const quint32* table, char* to) {
    while (end - from >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), chunk);
        const unsigned high = unsigned(_mm_movemask_epi8(chunk));
        if (!high) {
            from += 16;
            to += 16;
            continue;
        }
        const int ascii = std::countr_zero(high);
        const int run = std::countr_one(high >> ascii);
        from += ascii;
        to += ascii;
        for (const char* stop = from + run; from < stop; ++from) to = OneByte(table, *from, to);
    }
    return WriteShort(from, end, table, to);
}

// SSSE3, cp1252 only: there every byte from 0xA0 is its own code point
// (Latin-1), two bytes of UTF-8 worked out in the vector, C2 or C3 and the
// byte's low six bits. Each half of a chunk is spread to lead and trail byte
// pairs, and one shuffle per half keeps the trail bytes of the high bytes
// only: the shuffle and the output length are tabled by the half's 8 high
// bits. A chunk holding a byte of 0x80..0x9F (three bytes of UTF-8 for most)
// goes through the table.
struct Spread {
    alignas(16) std::array<std::array<char, 16>, 256> shuffle;
    std::array<unsigned char, 256> length;
};

constexpr Spread BuildSpread() {
    Spread spread{};
    for (int mask = 0; mask < 256; ++mask) {
        int at = 0;
        for (int i = 0; i < 8; ++i) {
            spread.shuffle[size_t(mask)][size_t(at++)] = char(2 * i);
            if (mask >> i & 1) spread.shuffle[size_t(mask)][size_t(at++)] = char(2 * i + 1);
        }
        for (; at < 16; ++at) spread.shuffle[size_t(mask)][size_t(at)] = char(0x80);
        spread.length[size_t(mask)] = static_cast<unsigned char>(8 + std::popcount(unsigned(mask)));
    }
    return spread;
}

constexpr Spread kSpread = BuildSpread();

// The UTF-8 of the 16 bytes of `chunk`, none of 0x80..0x9F, written at
// `to`; returns its end. Its stores reach up to 32 bytes past `to`.
__attribute__((target("ssse3"))) inline char* SpreadLatin1(__m128i chunk, unsigned high, char* to) {
    const __m128i isHigh = _mm_cmplt_epi8(chunk, _mm_setzero_si128());
    const __m128i fromC0 = _mm_and_si128(_mm_cmpgt_epi8(chunk, _mm_set1_epi8(char(0xBF))), isHigh);
    const __m128i lead =
        _mm_or_si128(_mm_and_si128(isHigh, _mm_sub_epi8(_mm_set1_epi8(char(0xC2)), fromC0)),
                     _mm_andnot_si128(isHigh, chunk));
    const __m128i trail = _mm_and_si128(chunk, _mm_set1_epi8(char(0xBF)));
    const unsigned low = high & 0xFF, upper = high >> 8;
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(to),
        _mm_shuffle_epi8(
            _mm_unpacklo_epi8(lead, trail),
            _mm_load_si128(reinterpret_cast<const __m128i*>(kSpread.shuffle[low].data()))));
    to += kSpread.length[low];
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(to),
        _mm_shuffle_epi8(
            _mm_unpackhi_epi8(lead, trail),
            _mm_load_si128(reinterpret_cast<const __m128i*>(kSpread.shuffle[upper].data()))));
    return to + kSpread.length[upper];
}

// Whether a chunk holds a byte of 0x80..0x9F.
inline bool HasC1(__m128i chunk) {
    return _mm_movemask_epi8(_mm_cmplt_epi8(chunk, _mm_set1_epi8(char(0xA0)))) != 0;
}

__attribute__((target("ssse3"))) char* WriteSsse3Cp1252(const char* from, const char* end,
                                                        const quint32* table, char* to) {
    const char* const begin = from;
    while (end - from >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const unsigned high = unsigned(_mm_movemask_epi8(chunk));
        if (!high) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), chunk);
        } else if (!HasC1(chunk)) {
            // Its stores stay within the room: at most three bytes were
            // written a byte so far, and 16 bytes at least are still to come.
            to = SpreadLatin1(chunk, high, to) - 16;
        } else {
            to = WriteShort(from, from + 16, table, to) - 16;
        }
        from += 16;
        to += 16;
    }
    // The last 8 to 15 bytes of a longer text: its last 16 bytes loaded and
    // moved down past the ones already written, zeros after them (at 8 bytes
    // left or more, the stores stay within the room).
    const qsizetype rest = end - from;
    if (rest >= 8 && end - begin >= 16) {
        alignas(16) static constexpr char kSlide[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                        11, 12, 13, 14, 15, -1, -1, -1, -1, -1, -1,
                                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        const __m128i chunk = _mm_shuffle_epi8(
            last, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSlide + 16 - rest)));
        const unsigned high = unsigned(_mm_movemask_epi8(chunk));
        if (!high) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), chunk);
            return to + rest;
        }
        if (!HasC1(chunk)) {
            // The zeros past the text are ASCII: one byte of output each.
            return SpreadLatin1(chunk, high, to) - (16 - rest);
        }
    }
    return WriteShort(from, end, table, to);
}

#endif

}  // namespace

bool CanRun(Utf8Converter converter) {
    switch (converter) {
        case Utf8Converter::Portable:
            return true;
#if defined(__x86_64__)
        case Utf8Converter::Sse2:
            return true;
        case Utf8Converter::Ssse3:
            __builtin_cpu_init();  // may run before the libraries' initialisers
            return __builtin_cpu_supports("ssse3");
#else
        default:
            return false;
#endif
    }
    return false;
}

namespace {

// Malformed sequences as Decode reads them (three bytes of U+FFFD at most
// for each byte).
char* WriteFromUtf8(const char* from, const char* end, const quint32*, char* to) {
    const QByteArray utf8 = QString::fromUtf8(QByteArrayView(from, end - from)).toUtf8();
    std::memcpy(to, utf8.constData(), size_t(utf8.size()));
    return to + utf8.size();
}

Utf8Converter Fastest() {
    for (Utf8Converter c : {Utf8Converter::Ssse3, Utf8Converter::Sse2})
        if (CanRun(c)) return c;
    return Utf8Converter::Portable;
}

}  // namespace

Utf8Writer::Utf8Writer(Codepage codepage)
    : Utf8Writer(codepage, [] {
          static const Utf8Converter fastest = Fastest();
          return fastest;
      }()) {}

Utf8Writer::Utf8Writer(Codepage codepage, Utf8Converter converter) {
    table_ = Utf8TableOf(codepage).data();
    convert_ = WritePortable;
    if (codepage == Codepage::Utf8) {
        convert_ = WriteFromUtf8;
        return;
    }
#if defined(__x86_64__)
    if (converter == Utf8Converter::Sse2)
        convert_ = WriteSse2;
    else if (converter == Utf8Converter::Ssse3)
        convert_ = codepage == Codepage::Cp1252 ? WriteSsse3Cp1252 : WriteSse2;
#else
    (void)converter;
#endif
}

char* WriteUtf8(QByteArrayView bytes, Codepage codepage, char* to) {
    return Utf8Writer(codepage).write(bytes, to);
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
