// Damaged or hostile RTF: a clear error or the text it holds, never a
// crash, a hang or unbounded memory.

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <optional>

#include "common/error.h"
#include "platform/richtext/rtf.h"

namespace velmora::richtext {
namespace {

QByteArray Repeat(const char* piece, qsizetype times) { return QByteArray(piece).repeated(times); }

// Bytes with NULs in them, whole.
template <size_t N>
QByteArray Bytes(const char (&s)[N]) {
    return QByteArray(s, N - 1);
}

struct MalformedCase {
    const char* name;
    QByteArray rtf;
    std::optional<QString> text;   // nullopt: must throw Error
    const char* messagePart = "";  // for errors: a piece of the French message
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

const MalformedCase kCases[] = {
    {"Empty", QByteArray(), std::nullopt, "pas au format RTF"},
    {"PlainText", "Bonjour", std::nullopt, "pas au format RTF"},
    {"Html", "<html><body>{\\rtf1}</body></html>", std::nullopt, "pas au format RTF"},
    {"BraceWithoutRtf", "{\\urtf1 a}", std::nullopt, "pas au format RTF"},
    {"LeadingBlanksAndUtf8Mark", "\xEF\xBB\xBF \r\n{\\rtf1 a}", QStringLiteral("a")},
    {"CutAfterHeader", "{\\rtf1\\ansi", QString()},
    {"CutInText", "{\\rtf1 Bonjour \\b tout", QStringLiteral("Bonjour tout")},
    {"CutInControlWord", "{\\rtf1 abc\\", QStringLiteral("abc")},
    {"CutInHexEscape", "{\\rtf1 abc\\'e", QStringLiteral("abc")},
    {"BrokenHexEscape", "{\\rtf1 a\\'zzb\\'4}", QStringLiteral("azzb")},
    {"CutInFontTable", "{\\rtf1{\\fonttbl{\\f0 Ari", QString()},
    {"CutInPicture", "{\\rtf1 texte{\\pict\\pngblip 89504e47", QStringLiteral("texte")},
    {"ExtraClosingBraces", "{\\rtf1 a}}}b", QStringLiteral("a")},
    {"UnclosedGroups", "{\\rtf1 {\\b a{\\i b", QStringLiteral("ab")},
    {"TextAfterTheDocument", "{\\rtf1 a\\par}garbage{\\b more}", QStringLiteral("a")},
    {"NestingAtTheLimit", "{\\rtf1 " + Repeat("{", 255) + "x" + Repeat("}", 256),
     QStringLiteral("x")},
    {"NestingPastTheLimit", "{\\rtf1 " + Repeat("{", 100000) + "x", std::nullopt, "imbriqué"},
    {"NestingPastTheLimitInSkippedGroup", "{\\rtf1{\\*\\x " + Repeat("{", 300) + "}", std::nullopt,
     "imbriqué"},
    {"HugeNumbers",
     "{\\rtf1\\fs99999999999999999999 x\\cf2147483648\\li-99999999999 y\\u99999999999 ?z}",
     QStringLiteral("xyz")},
    {"HugeNegativeUnicode", "{\\rtf1 a\\u-99999999999?b}", QStringLiteral("ab")},
    {"LongControlWord", "{\\rtf1\\" + Repeat("a", 100000) + " x}", QStringLiteral("x")},
    {"LongNumber", "{\\rtf1\\fs" + Repeat("9", 100000) + " x}", QStringLiteral("x")},
    {"BinLongerThanFile", "{\\rtf1 a\\bin999999999999 xyz}", QStringLiteral("a")},
    {"NegativeBin", "{\\rtf1 a\\bin-5 b}", QStringLiteral("ab")},
    {"BinHoldsBraces", Bytes("{\\rtf1 a{\\*\\pict\\bin4 }{\\\x00}b}"), QStringLiteral("ab")},
    {"BinInText",
     Bytes("{\\rtf1 a\\bin2 \xff\x00"
           "b}"),
     QStringLiteral("ab")},
    {"FallbackLongerThanGroup", "{\\rtf1{\\uc5\\u233 ab}c}", QStringLiteral("éc")},
    {"FallbackCountedInBytesAndEscapes", "{\\rtf1\\uc2\\u26085\\'93\\'fax}", QStringLiteral("日x")},
    {"UnicodeWithoutFallbackBeforePar", "{\\rtf1\\u233\\par b}", QStringLiteral("é\nb")},
    {"LoneSurrogates", "{\\rtf1\\u-10000?x\\u-8704?y}", QStringLiteral("\uFFFDx\uFFFDy")},
    {"ControlBytes",
     Bytes("{\\rtf1 a\x00\x01\x1f\x7f"
           "b\x0b"
           "c}"),
     QStringLiteral("abc")},
    {"StarWithoutWord", "{\\rtf1 a{\\* cach\\'e9}b}", QStringLiteral("ab")},
    {"UnknownStarredDestination", "{\\rtf1 a{\\*\\inconnu {\\b x}y}b}", QStringLiteral("ab")},
    {"UnknownWordsIgnored", "{\\rtf1\\foo12\\barbaz-3 a\\zz}", QStringLiteral("a")},
    {"ColourIndexOutOfRange", "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf999 a\\highlight-5 b}",
     QStringLiteral("ab")},
    {"UnknownFont", "{\\rtf1\\f999 a\\f-3 b}", QStringLiteral("ab")},
    {"ManyFonts", "{\\rtf1{\\fonttbl" + Repeat("{\\f1 X;}", 20000) + "}ok}", QStringLiteral("ok")},
    {"ManyColours", "{\\rtf1{\\colortbl" + Repeat(";", 200000) + "}\\cf150000 ok}",
     QStringLiteral("ok")},
    {"ListTableGarbage",
     "{\\rtf1{\\*\\listtable{\\list" + Repeat("{\\listlevel\\levelnfc23}", 50) +
         "\\listid7}{\\list\\listid}}{\\listoverridetable{\\listoverride\\ls}}\\ls9\\ilvl99 "
         "x\\par}",
     QStringLiteral("x")},
    {"PnGroupOutsideAParagraph", "{\\rtf1{\\*\\pn\\pnlvlblt{\\*\\pn{\\pn}}}x}",
     QStringLiteral("x")},
    // Found by the fuzzer: an optional hyphen read as nothing came back from
    // the writer as a different text.
    {"OptionalHyphenIsKept", "{\\rtf1 cou\\-pure \xAD}", QStringLiteral("cou\u00ADpure \u00AD")},
    // Found by the fuzzer: U+FFFC (an object's place) was kept by the reader
    // and dropped by the writer, so the text changed across a save.
    {"ObjectReplacementCharacterIsDropped", "{\\rtf\\u-4", QString()},
    {"ObjectReplacementCharacterInTextIsDropped", "{\\rtf\\u-4 ?x\\u65532?y}",
     QStringLiteral("xy")},
    {"BackslashNewlineIsParagraph", "{\\rtf1 a\\\nb\\\r\nc}", QStringLiteral("a\nb\nc")},
};

class Malformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(Malformed, GivesTheTextOrAClearError) {
    const MalformedCase& c = GetParam();
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("avant"));
    if (!c.text) {
        try {
            ReadRtf(c.rtf, doc);
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.messagePart)))
                << e.message().toStdString();
        }
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("avant"));  // a failed read changes nothing
        return;
    }
    ReadRtf(c.rtf, doc);
    EXPECT_EQ(doc.toPlainText(), *c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, Malformed, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RtfLimits, NumbersAreClamped) {
    QTextDocument doc;
    ReadRtf("{\\rtf1\\fs99999999999 a\\fs-4 b\\fs0 c\\uc99999 \\u233 xyz}", doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("abcé"));
    QTextCursor cursor(&doc);
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontPointSize(), 1638);
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().fontPointSize(), 12);  // no size given: the RTF default
}

TEST(RtfLimits, TooManyParagraphsIsAnError) {
    QTextDocument doc;
    const QByteArray many = "{\\rtf1 " + Repeat("\\par ", kMaxParagraphs + 1) + "}";
    EXPECT_THROW(ReadRtf(many, doc), Error);
    const QByteArray enough = "{\\rtf1 " + Repeat("\\par ", kMaxParagraphs - 1) + "x}";
    ReadRtf(enough, doc);
    EXPECT_EQ(doc.blockCount(), kMaxParagraphs);
}

TEST(RtfLimits, TooMuchTextIsAnError) {
    QTextDocument doc;
    EXPECT_THROW(ReadRtf("{\\rtf1 " + QByteArray(kMaxTextChars + 1, 'a') + "}", doc), Error);
}

TEST(RtfLimits, TooManyFormatChangesIsAnError) {
    QTextDocument doc;
    EXPECT_THROW(ReadRtf("{\\rtf1 " + Repeat("\\b a\\b0 a", kMaxFormatRuns / 2 + 1) + "}", doc),
                 Error);
}

TEST(RtfLimits, PastTwoHundredFiftySixFontNamesTheDefaultFaceShows) {
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 300; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    rtf += "{\\f300 F7;}}\\f0 a\\f255 b\\f256 c\\f300 d}";
    QTextDocument doc;
    ReadRtf(rtf, doc);
    ASSERT_EQ(doc.toPlainText(), QStringLiteral("abcd"));
    const auto familiesAt = [&](int position) {
        QTextCursor cursor(&doc);
        cursor.setPosition(position);
        return cursor.charFormat().fontFamilies().toStringList();
    };
    EXPECT_EQ(familiesAt(1), QStringList{QStringLiteral("F0")});
    EXPECT_EQ(familiesAt(2), QStringList{QStringLiteral("F255")});
    EXPECT_EQ(familiesAt(3), QStringList());
    EXPECT_EQ(familiesAt(4), QStringList{QStringLiteral("F7")}) << "a name already known";
}

TEST(RtfLimits, TooLargeInputIsAnErrorBeforeReading) {
    QByteArray huge(kMaxRtfBytes + 1, ' ');
    huge.replace(0, 6, "{\\rtf1");
    QTextDocument doc;
    try {
        ReadRtf(huge, doc);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("trop volumineux")))
            << e.message().toStdString();
    }
}

TEST(RtfLimits, LooksLikeRtf) {
    EXPECT_TRUE(LooksLikeRtf("{\\rtf1\\ansi}"));
    EXPECT_TRUE(LooksLikeRtf("\r\n  {\\rtf"));
    EXPECT_FALSE(LooksLikeRtf("Bonjour {\\rtf1}"));
    EXPECT_FALSE(LooksLikeRtf("{\\rt"));
    EXPECT_FALSE(LooksLikeRtf(QByteArray()));
}

}  // namespace
}  // namespace velmora::richtext
