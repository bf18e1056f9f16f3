#pragma once

// Text of dBase files in their single-byte code page.

#include <QByteArray>
#include <QString>
#include <cstring>
#include <optional>

#include "platform/dbf/dbf_table.h"

namespace velmora::dbf {

QString Decode(QByteArrayView bytes, Codepage codepage);
// Writes at `to` what Decode(bytes, codepage).toUtf8() would give and
// returns its end; reads only `bytes`. `to` must have Utf8Room(bytes.size())
// bytes. A single-byte page goes through a table of its 256 bytes' UTF-8,
// runs of ASCII copied as they are, without an allocation.
constexpr qsizetype Utf8Room(qsizetype bytes) { return 3 * bytes + 8; }
char* WriteUtf8(QByteArrayView bytes, Codepage codepage, char* to);

// The converters of a single-byte page, by the instructions they need. Each
// writes the same bytes; the portable one is the reference, and the one
// other CPUs take. SSE2 copies ASCII sixteen bytes at a time; SSSE3 also
// spreads cp1252's Latin-1 bytes to UTF-8 in the vector (other pages as
// SSE2).
enum class Utf8Converter { Portable, Sse2, Ssse3 };
bool CanRun(Utf8Converter converter);  // whether this CPU has its instructions

// WriteUtf8 for one code page with its table and converter chosen once, for
// a reader of many texts. The first form takes the fastest converter the
// CPU runs; the second the one given (the tests compare them), which
// CanRun() must allow.
class Utf8Writer {
public:
    explicit Utf8Writer(Codepage codepage);
    Utf8Writer(Codepage codepage, Utf8Converter converter);
    char* write(QByteArrayView bytes, char* to) const {
        // ASCII is itself in every page: a short text all in ASCII (codes,
        // hours) is copied here, in two overlapping moves.
        const char* const from = bytes.data();
        const qsizetype n = bytes.size();
        if (n >= 8 && n <= 16) {
            quint64 head, tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + n - 8, 8);
            if (!((head | tail) & 0x8080808080808080ull)) {
                std::memcpy(to, &head, 8);
                std::memcpy(to + n - 8, &tail, 8);
                return to + n;
            }
        } else if (n >= 4 && n < 8) {
            quint32 head, tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + n - 4, 4);
            if (!((head | tail) & 0x80808080u)) {
                std::memcpy(to, &head, 4);
                std::memcpy(to + n - 4, &tail, 4);
                return to + n;
            }
        } else if (n > 0 && n < 4) {
            const char a = from[0], b = from[n / 2], c = from[n - 1];
            if (!((a | b | c) & 0x80)) {
                to[0] = a;
                to[n / 2] = b;
                to[n - 1] = c;
                return to + n;
            }
        } else if (n == 0) {
            return to;
        }
        return convert_(from, from + n, table_, to);
    }

private:
    char* (*convert_)(const char* from, const char* end, const quint32* table, char* to);
    const quint32* table_;
};

// The bytes of text, or nothing when a character has no byte in the code
// page; that character is then put in *unencodable.
std::optional<QByteArray> Encode(QStringView text, Codepage codepage,
                                 QString* unencodable = nullptr);

// The dBase language-driver byte (header byte 29).
Codepage CodepageOfDriver(unsigned char driver);
unsigned char DriverOf(Codepage codepage);

}  // namespace velmora::dbf
