// The single-byte code page -> UTF-8 converters: each one this CPU runs
// writes exactly the bytes of the portable one, which writes the UTF-8 of
// Decode(), for every byte in every position and length.
#include "platform/dbf/codepage.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <memory>

using namespace velmora::dbf;

namespace {

constexpr Codepage kPages[] = {Codepage::Cp1252, Codepage::Cp850, Codepage::Cp437};

struct Converter {
    Utf8Converter converter;
    const char* name;
};
constexpr Converter kFast[] = {{Utf8Converter::Sse2, "SSE2"}, {Utf8Converter::Ssse3, "SSSE3"}};

// The converters to compare with the portable one; a converter this CPU
// lacks is said in the output, not run.
QList<Converter> Runnable() {
    QList<Converter> runnable;
    for (const Converter& c : kFast) {
        if (CanRun(c.converter))
            runnable.append(c);
        else
            std::printf("[ SKIPPED  ] the %s converter: this CPU lacks its instructions\n", c.name);
    }
    return runnable;
}

// The bytes in a buffer of exactly their size (a read past them is caught
// by the sanitizers), converted into exactly Utf8Room() bytes followed by
// guard bytes, which must stay as they were.
QByteArray Convert(const Utf8Writer& writer, const QByteArray& bytes) {
    const auto input = std::make_unique<char[]>(size_t(std::max<qsizetype>(bytes.size(), 1)));
    std::memcpy(input.get(), bytes.constData(), size_t(bytes.size()));
    constexpr char kGuard = '\x5a';
    const qsizetype room = Utf8Room(bytes.size());
    QByteArray out(room + 32, kGuard);
    const char* end = writer.write(QByteArrayView(input.get(), bytes.size()), out.data());
    EXPECT_LE(end - out.constData(), room);
    EXPECT_EQ(out.sliced(room), QByteArray(32, kGuard)) << "written past the room";
    return out.first(end - out.constData());
}

// `text` with `byte` at each position in turn.
QList<QByteArray> EveryPosition(const QByteArray& text, char byte) {
    QList<QByteArray> texts;
    for (qsizetype at = 0; at < text.size(); ++at) {
        QByteArray t = text;
        t[at] = byte;
        texts.append(t);
    }
    return texts;
}

TEST(Utf8Converters, PortableWritesTheUtf8OfDecode) {
    QByteArray every(256, ' ');
    for (int b = 0; b < 256; ++b) every[b] = char(b);
    for (Codepage page : kPages) {
        const Utf8Writer portable(page, Utf8Converter::Portable);
        for (int b = 0; b < 256; ++b) {
            const QByteArray one(1, char(b));
            EXPECT_EQ(Convert(portable, one), Decode(one, page).toUtf8()) << b;
        }
        EXPECT_EQ(Convert(portable, every), Decode(every, page).toUtf8());
    }
    // A few bytes by what they are in each page.
    EXPECT_EQ(Convert(Utf8Writer(Codepage::Cp1252, Utf8Converter::Portable), "\xe9t\xe9 \x80"),
              QByteArray("été €"));
    EXPECT_EQ(Convert(Utf8Writer(Codepage::Cp850, Utf8Converter::Portable), "\x82t\x82 \xb0"),
              QByteArray("été ░"));
    EXPECT_EQ(Convert(Utf8Writer(Codepage::Cp437, Utf8Converter::Portable), "\xe0\xe1"),
              QByteArray("αß"));
}

// Every converter this CPU runs writes what the portable one writes, for
// each text in each page.
void ExpectEveryConverterAgrees(const QList<QByteArray>& texts) {
    for (const Converter& c : Runnable()) {
        for (Codepage page : kPages) {
            SCOPED_TRACE(testing::Message() << c.name << " page " << int(page));
            const Utf8Writer portable(page, Utf8Converter::Portable);
            const Utf8Writer fast(page, c.converter);
            for (const QByteArray& text : texts)
                ASSERT_EQ(Convert(fast, text), Convert(portable, text)) << text.toHex().constData();
        }
    }
}

// Texts that meet each edge of the vector paths: short tails of every
// length, ASCII runs ending at and across 8- and 16-byte edges, high bytes
// alone, in runs and in every position, bytes 0x80..0x9F beside Latin-1
// ones, NULs.
TEST(Utf8Converters, EachConverterWritesWhatThePortableOneWrites) {
    QList<QByteArray> texts = {
        "",
        "a",
        QByteArray("\0", 1),
        "R\xe9viser le contr\xf4le de math\xe9matiques n\xb0"
        "12, chapitre \xab 3 \xbb",
        "abcdefghijklmnop\x80",
        "abcdefghijklmno\xe9qrstuvwxyz",
        QByteArray(40, '\xc9'),
        QByteArray(40, '\x80') + "abc",
        "\x9f\xa0\xbf\xc0\xff\x7f",
        QByteArray("fin\0 \0\xe9", 7),
    };
    QByteArray every(256, ' ');
    for (int b = 0; b < 256; ++b) every[b] = char(b);
    texts.append(every);
    // Every length up to 48 bytes, all ASCII and all one high byte, and one
    // byte of each kind in every position of an ASCII or a Latin-1 text.
    for (int n = 0; n <= 48; ++n) {
        const QByteArray ascii =
            QByteArray("le cahier de texte du lundi matin, en classe de 6e").first(n);
        texts.append(ascii);
        texts.append(QByteArray(n, '\xe9'));
        for (char byte : {'\xe9', '\x80', '\x9c', '\xa0', '\xff', '\xc3', 'z'}) {
            texts.append(EveryPosition(ascii, byte));
            texts.append(EveryPosition(QByteArray(n, '\xe8'), byte));
        }
    }
    // Texts written at three bytes a byte up to their last ones, which a
    // converter writes with its widest stores: the room is tight there.
    for (int tail = 0; tail <= 17; ++tail)
        for (int dense : {16, 17, 32}) {
            texts.append(QByteArray(dense, '\x80') + QByteArray("\xe9"
                                                                "abcdefghijklmnopq")
                                                         .first(tail));
            texts.append(QByteArray(dense, '\x80') + QByteArray(tail, '\xe9'));
        }
    ExpectEveryConverterAgrees(texts);
}

// Random texts, mostly ASCII with high bytes of both halves sprinkled in
// and some dense stretches, of every length to 200 bytes.
TEST(Utf8Converters, RandomTextsAgreeWithThePortableOne) {
    QRandomGenerator random(20261224);
    QList<QByteArray> texts;
    for (int i = 0; i < 4000; ++i) {
        QByteArray text(qsizetype(random.bounded(200)), ' ');
        const int highShare = int(random.bounded(100));
        for (char& c : text) {
            const int roll = int(random.bounded(100));
            c = roll >= highShare ? char(0x20 + random.bounded(0x5f))
                : roll % 4 == 0   ? char(0x80 + random.bounded(0x20))
                                  : char(0xa0 + random.bounded(0x60));
        }
        texts.append(text);
    }
    ExpectEveryConverterAgrees(texts);
}

// The writer of a UTF-8 table reads malformed sequences as Decode() does,
// whichever converter is asked for; short ASCII texts are copied as they are
// in every page.
TEST(Utf8Converters, Utf8TablesAndShortAsciiTexts) {
    for (Utf8Converter converter :
         {Utf8Converter::Portable, Utf8Converter::Sse2, Utf8Converter::Ssse3}) {
        if (!CanRun(converter)) continue;
        const Utf8Writer utf8(Codepage::Utf8, converter);
        for (const QByteArray& text :
             {QByteArray("été"), QByteArray("\xc3"), QByteArray("a\xff\xfe"), QByteArray()})
            EXPECT_EQ(Convert(utf8, text), Decode(text, Codepage::Utf8).toUtf8());
        for (Codepage page : kPages)
            for (int n = 0; n <= 17; ++n) {
                const QByteArray text = QByteArray("08h30P12abcdefghijk").first(n);
                EXPECT_EQ(Convert(Utf8Writer(page, converter), text), text);
            }
    }
    char out[Utf8Room(3)];
    EXPECT_EQ(QByteArrayView(out, WriteUtf8("\xe9t\xe9", Codepage::Cp1252, out) - out),
              QByteArrayView("été"));
}

}  // namespace
