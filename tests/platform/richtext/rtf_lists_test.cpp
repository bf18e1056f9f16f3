// The two ways writers mark lists: old \pn paragraphs (WordPad, rich-edit)
// and \ls references into a list table (Word, LibreOffice).

#include <gtest/gtest.h>

#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "platform/richtext/rtf.h"

namespace velmora::richtext {
namespace {

constexpr int kNone = QTextListFormat::ListStyleUndefined;

struct ListCase {
    const char* name;
    QByteArray paragraph;  // RTF of one paragraph "x"
    int style;
    int indent;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

const QByteArray kListTable =
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc23}{\\listlevel\\levelnfc0}\\listid10}"
    "{\\list{\\listlevel\\levelnfc4}{\\listlevel\\levelnfc2}{\\listlevel\\levelnfc255}"
    "\\listid20}{\\list" +
    QByteArray("{\\listlevel\\levelnfc1}").repeated(9) +
    "{\\listlevel\\levelnfc0}\\listid30}}{\\*\\listoverridetable{"
    "\\listoverride\\listid10\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid20\\listoverridecount0\\ls2}"
    "{\\listoverride\\listid30\\ls3}}";

const ListCase kCases[] = {
    {"PnBullet", "{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'B7}}\\fi-360\\li720 x",
     QTextListFormat::ListDisc, 1},
    {"PnDecimal", "{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}\\li720 x", QTextListFormat::ListDecimal,
     1},
    {"PnLowerLetters", "{\\*\\pn\\pnlvlbody\\pnlcltr}\\li720 x", QTextListFormat::ListLowerAlpha,
     1},
    {"PnUpperRoman", "{\\*\\pn\\pnlvlbody\\pnucrm}\\li720 x", QTextListFormat::ListUpperRoman, 1},
    {"PnSecondLevelByIndent", "{\\*\\pn\\pnlvlblt}\\li1440 x", QTextListFormat::ListDisc, 2},
    {"PnContinuationIsNoItem", "{\\*\\pn\\pnlvlcont}\\li720 x", kNone, 0},
    {"PnEndedByPard", "{\\*\\pn\\pnlvlblt}\\li720\\pard x", kNone, 0},
    {"LsBullet", "\\ls1 x", QTextListFormat::ListDisc, 1},
    {"LsNumberedSecondLevel", "\\ls1\\ilvl1 x", QTextListFormat::ListDecimal, 2},
    {"LsLowerLetters", "\\ls2 x", QTextListFormat::ListLowerAlpha, 1},
    {"LsLowerRoman", "\\ls2\\ilvl1 x", QTextListFormat::ListLowerRoman, 2},
    {"LsLevelWithoutLabelIsNoList", "\\ls2\\ilvl2 x", kNone, 0},
    {"LsNotInTheTable", "\\ls7 x", QTextListFormat::ListDisc, 1},
    {"LsLevelNotInTheTable", "\\ls1\\ilvl5 x", QTextListFormat::ListDisc, 6},
    {"LsTenthLevelDoesNotOverwriteTheNinth", "\\ls3\\ilvl8 x", QTextListFormat::ListUpperRoman, 9},
    {"LsEndedByPard", "\\ls1\\pard x", kNone, 0},
};

class Lists : public ::testing::TestWithParam<ListCase> {};

TEST_P(Lists, ParagraphBecomesTheRightItem) {
    const ListCase& c = GetParam();
    QTextDocument doc;
    ReadRtf("{\\rtf1" + kListTable + "\\pard " + c.paragraph + "\\par}", doc);
    ASSERT_EQ(doc.toPlainText(), QStringLiteral("x"));
    const QTextList* list = doc.firstBlock().textList();
    EXPECT_EQ(list ? int(list->format().style()) : kNone, c.style);
    EXPECT_EQ(list ? list->format().indent() : 0, c.indent);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lists, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ListRuns, ItemsShareAListUntilAParagraphOutsideIt) {
    QTextDocument doc;
    ReadRtf("{\\rtf1" + kListTable +
                "\\pard\\ls1 a\\par b\\par\\ilvl1 c\\par\\ilvl0 d\\par\\pard e\\par\\ls1 f\\par}",
            doc);
    auto listOf = [&](int i) { return doc.findBlockByNumber(i).textList(); };
    ASSERT_EQ(doc.blockCount(), 6);
    EXPECT_EQ(listOf(0), listOf(1));
    EXPECT_NE(listOf(2), listOf(1));  // the nested level is a list of its own
    EXPECT_EQ(listOf(3), listOf(0));  // back to the outer level: the same list goes on
    EXPECT_EQ(listOf(4), nullptr);
    EXPECT_NE(listOf(5), listOf(0));  // after a plain paragraph: a new list
    EXPECT_NE(listOf(5), nullptr);
}

// Qt's lists slow down with each item they hold: a hostile note with one
// list of tens of thousands of items must still open, cut into lists that
// look the same, while an ordinary long list stays whole.
TEST(ListRuns, AHugeListIsCutIntoPiecesThatLookTheSame) {
    constexpr int kItems = 3000;
    QTextDocument doc;
    ReadRtf(
        "{\\rtf1\\pard{\\*\\pn\\pnlvlblt}\\li720 " + QByteArray("x\\par ").repeated(kItems) + "}",
        doc);
    ASSERT_EQ(doc.blockCount(), kItems);
    const QTextList* first = doc.firstBlock().textList();
    ASSERT_NE(first, nullptr);
    QSet<const QTextList*> lists;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        ASSERT_NE(list, nullptr) << block.blockNumber();
        EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
        EXPECT_EQ(list->format().indent(), 1);
        if (block.blockNumber() < 1500) {
            EXPECT_EQ(list, first) << block.blockNumber();
        }
        lists.insert(list);
    }
    EXPECT_GT(lists.size(), 1);
}

}  // namespace
}  // namespace velmora::richtext
