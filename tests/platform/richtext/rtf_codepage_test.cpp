// \'hh escapes are bytes of the code page in force: the document's
// (\ansicpgN, \mac, \pc), or the current font's (\fcharsetN, \cpgN).

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

#include "platform/richtext/rtf.h"

namespace velmora::richtext {
namespace {

struct CodePageCase {
    const char* name;
    const char* rtf;
    const char16_t* text;
};

void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.name; }

const CodePageCase kCases[] = {
    {"AnsiDefaultIsCp1252", "{\\rtf1\\ansi \\'e9\\'80\\'9c\\'85}", u"é€œ…"},
    {"UnassignedCp1252BytesAreDropped", "{\\rtf1\\ansi a\\'81\\'8d\\'8f\\'90\\'9db}", u"ab"},
    {"RawHighBytesAreCp1252Too", "{\\rtf1\\ansi \xe9t\xe9}", u"été"},
    {"AnsiCodePageCyrillic", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", u"При"},
    {"FontCharsetCentralEurope",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset238 B;}}\\f1\\'b9\\'e6\\f0\\'b9}",
     u"ąć¹"},
    {"FontCodePageWins", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg1253 A;}}\\'e1}", u"α"},
    {"DoubleByteShiftJis", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 M;}}\\'93\\'fa\\'96\\'7b}",
     u"日本"},
    {"DoubleByteGbk", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset134 S;}}\\'d6\\'d0\\'ce\\'c4}",
     u"中文"},
    {"Macintosh", "{\\rtf1\\mac \\'8e\\'88}", u"éà"},
    {"DosPc", "{\\rtf1\\pc \\'82\\'85}", u"éà"},
    {"Utf8CodePage", "{\\rtf1\\ansi\\ansicpg65001 \\'c3\\'a9}", u"é"},
    {"UnknownCodePageFallsBackToCp1252", "{\\rtf1\\ansi\\ansicpg99999 \\'e9}", u"é"},
};

class CodePages : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePages, EscapesDecodeInTheRightPage) {
    QTextDocument doc;
    ReadRtf(GetParam().rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePages, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CodePages, FontNameIsDecodedInTheFontsCodePage) {
    QTextDocument doc;
    ReadRtf("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}\\f0 x}", doc);
    QTextCursor cursor(&doc);
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList(),
              QStringList{QStringLiteral("Ариал")});
}

}  // namespace
}  // namespace velmora::richtext
