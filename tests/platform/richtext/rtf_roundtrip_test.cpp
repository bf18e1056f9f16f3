// What the notes use must come back from RTF exactly as it was written.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <functional>

#include "platform/richtext/rtf.h"
#include "rtf_test_support.h"

namespace velmora::richtext {
namespace {

using testing::DescribeDocument;

QTextCharFormat Plain() {
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("DejaVu Sans")});
    f.setFontPointSize(10);
    return f;
}

QTextCharFormat With(const std::function<void(QTextCharFormat&)>& change) {
    QTextCharFormat f = Plain();
    change(f);
    return f;
}

struct RoundTripCase {
    const char* name;
    std::function<void(QTextCursor&)> build;
    const char* mustShow;  // a piece of the description, so the case cannot pass empty
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

const RoundTripCase kCases[] = {
    {"Bold",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("normal "), Plain());
         c.insertText(QStringLiteral("gras"), With([](auto& f) { f.setFontWeight(QFont::Bold); }));
         c.insertText(QStringLiteral(" fin"), Plain());
     },
     "\"gras\"{DejaVu Sans 10 bold}"},
    {"ItalicUnderlineStrike",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("i"), With([](auto& f) { f.setFontItalic(true); }));
         c.insertText(QStringLiteral("u"), With([](auto& f) { f.setFontUnderline(true); }));
         c.insertText(QStringLiteral("s"), With([](auto& f) { f.setFontStrikeOut(true); }));
         c.insertText(QStringLiteral("tout"), With([](auto& f) {
                          f.setFontWeight(QFont::Bold);
                          f.setFontItalic(true);
                          f.setFontUnderline(true);
                          f.setFontStrikeOut(true);
                      }));
     },
     "\"tout\"{DejaVu Sans 10 bold italic underline strike}"},
    {"FontFaceAndSize",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("serif 14 "), With([](auto& f) {
                          f.setFontFamilies({QStringLiteral("DejaVu Serif")});
                          f.setFontPointSize(14);
                      }));
         c.insertText(QStringLiteral("demi 7.5 "), With([](auto& f) { f.setFontPointSize(7.5); }));
         c.insertText(QStringLiteral("mono 72"), With([](auto& f) {
                          f.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
                          f.setFontPointSize(72);
                      }));
         // A name RTF must escape, in cp1252 and beyond it.
         c.insertText(QStringLiteral(" nom"), With([](auto& f) {
                          f.setFontFamilies({QStringLiteral("Çédille {Ωmega} \\ МС")});
                      }));
     },
     "\"mono 72\"{DejaVu Sans Mono 72}"},
    {"TextAndBackgroundColours",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("rouge "),
                      With([](auto& f) { f.setForeground(QColor(255, 0, 0)); }));
         c.insertText(QStringLiteral("surligné "),
                      With([](auto& f) { f.setBackground(QColor(255, 255, 0)); }));
         c.insertText(QStringLiteral("les deux"), With([](auto& f) {
                          f.setForeground(QColor(1, 2, 3));
                          f.setBackground(QColor(250, 240, 230));
                      }));
         c.insertText(QStringLiteral(" auto"), Plain());
     },
     "\"les deux\"{DejaVu Sans 10 fg=#010203 bg=#faf0e6}"},
    {"Alignments",
     [](QTextCursor& c) {
         const Qt::Alignment all[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                      Qt::AlignJustify, Qt::AlignLeft};
         bool first = true;
         for (Qt::Alignment a : all) {
             QTextBlockFormat b;
             b.setAlignment(a);
             if (first)
                 c.setBlockFormat(b);
             else
                 c.insertBlock(b, Plain());
             first = false;
             c.insertText(QStringLiteral("paragraphe"), Plain());
         }
     },
     "[justify] \"paragraphe\""},
    {"BulletList",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("avant"), Plain());
         c.insertBlock(QTextBlockFormat(), Plain());
         QTextListFormat lf;
         lf.setStyle(QTextListFormat::ListDisc);
         c.createList(lf);
         c.insertText(QStringLiteral("un"), Plain());
         c.insertBlock();  // as Enter does: the new item stays in the list
         c.insertText(QStringLiteral("deux"), Plain());
         QTextListFormat nested;
         nested.setStyle(QTextListFormat::ListDisc);
         nested.setIndent(2);
         c.insertBlock(QTextBlockFormat(), Plain());
         c.createList(nested);
         c.insertText(QStringLiteral("sous-point"), Plain());
         c.insertBlock(QTextBlockFormat(), Plain());
         c.insertText(QStringLiteral("après"), Plain());
     },
     "list=-1/2] \"sous-point\""},
    {"NumberedListCentredItem",
     [](QTextCursor& c) {
         QTextListFormat lf;
         lf.setStyle(QTextListFormat::ListDecimal);
         c.createList(lf);
         c.insertText(QStringLiteral("premier"), Plain());
         QTextBlockFormat centred;
         centred.setAlignment(Qt::AlignHCenter);
         c.insertBlock();
         c.mergeBlockFormat(centred);
         c.insertText(QStringLiteral("second"), Plain());
         c.insertBlock(QTextBlockFormat(), Plain());
         c.insertText(QStringLiteral("hors liste"), Plain());
     },
     "[center list=-4/1] \"second\""},
    {"TabsLineAndParagraphBreaks",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("a\tb\t\tc") + QChar(QChar::LineSeparator) + u"ligne 2",
                      Plain());
         c.insertBlock(QTextBlockFormat(), Plain());
         c.insertBlock(QTextBlockFormat(), With([](auto& f) { f.setFontPointSize(20); }));
         c.insertBlock(QTextBlockFormat(), Plain());
         c.insertText(QStringLiteral("après deux vides"), Plain());
     },
     "\"a<tab>b<tab><tab>c<br>ligne 2\""},
    {"AccentedAndNonLatinCharacters",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("éèêàçôœŒ€…«»’ ÿ ß"), Plain());
         c.insertBlock(QTextBlockFormat(), Plain());
         c.insertText(QStringLiteral("Привет Αθήνα 日本語 שלום ") + QString::fromUcs4(U"😀𝄞"),
                      Plain());
     },
     "日本語"},
    {"CharactersRtfMustEscape",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("\\rtf1 {groupe} \\'e9 ; \\u233? ") + QChar(QChar::Nbsp) +
                          u"insécable 1\\par coupure" + QChar(QChar::SoftHyphen) + u"possible",
                      Plain());
     },
     "\\rtf1 {groupe}"},
    {"EmptyDocument", [](QTextCursor&) {}, "[left]"},
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, WrittenThenReadLooksTheSame) {
    QTextDocument original;
    original.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QTextCursor cursor(&original);
    GetParam().build(cursor);
    const QStringList before = DescribeDocument(original);
    ASSERT_TRUE(before.join(u'\n').contains(QString::fromUtf8(GetParam().mustShow)))
        << before.join(u'\n').toStdString();

    const QByteArray rtf = WriteRtf(original);
    QTextDocument reread;
    reread.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 31));  // must not leak in
    ReadRtf(rtf, reread);
    EXPECT_EQ(DescribeDocument(reread), before) << rtf.toStdString();

    // And once more: what the reader built writes the same RTF.
    EXPECT_EQ(WriteRtf(reread).toStdString(), rtf.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Features, RoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RtfWriter, WritesSevenBitCp1252WithUnicodeEscapes) {
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor(&doc).insertText(QStringLiteral("été € П 😀"));
    const QByteArray rtf = WriteRtf(doc);
    for (char c : rtf) ASSERT_GE(static_cast<unsigned char>(c), 0x0A) << rtf.toStdString();
    for (char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << rtf.toStdString();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\uc1")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\'e9t\\'e9 \\'80 \\u1055? \\u-10179?\\u-8704?"))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}")) << rtf.toStdString();
}

TEST(RtfWriter, BuildsColourTableOncePerColour) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    QTextCharFormat redOnRed = red;
    redOnRed.setBackground(QColor(200, 0, 0));
    c.insertText(QStringLiteral("a"), red);
    c.insertText(QStringLiteral("b"), QTextCharFormat());
    c.insertText(QStringLiteral("c"), redOnRed);
    const QByteArray rtf = WriteRtf(doc);
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red200\\green0\\blue0;}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\cf1 a\\cf0 b\\cf1\\highlight1 c")) << rtf.toStdString();
}

TEST(RtfWriter, ListItemsCarryAFallbackForReadersWithoutLists) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDecimal);
    c.createList(lf);
    c.insertText(QStringLiteral("un"));
    c.insertBlock();
    c.insertText(QStringLiteral("deux"));
    const QByteArray rtf = WriteRtf(doc);
    EXPECT_TRUE(rtf.contains("{\\pntext 1.\\tab}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\pntext 2.\\tab}")) << rtf.toStdString();
    EXPECT_EQ(rtf.count("\\pnlvlbody"), 1) << rtf.toStdString();  // paragraph properties carry on
}

// RTF from outside, opened and saved again by us: the note looks the same
// once reopened. Rows found by the round-trip fuzz target.
struct ReopenCase {
    const char* name;
    QByteArray rtf;
};

void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }

const ReopenCase kReopenCases[] = {
    {"ObjectReplacementCharacter", "{\\rtf\\u-4"},
    {"TabInAFontName", "{\\rtf1{\\fonttbl{\\f0 Ari\\tab al;}{\\f1 B\\'09C;}}\\f0 a\\f1 b}"},
    {"SymbolsInAFontName",
     "{\\rtf1{\\fonttbl{\\f0 Deux\\~mots\\-x;}{\\f1 L\\u8232?igne\\u8233?s;}}\\f0 a\\f1 b}"},
    {"LongFontNameOfUnicodeAndBytes", "{\\rtf1{\\fonttbl{\\f0 " +
                                          QByteArray("\\u1082?").repeated(200) +
                                          QByteArray(200, 'a') + ";}}\\f0 x}"},
    {"TextWhereTheFontTableShouldBe",
     "{\\rtf1{\\fonttbl{\\f0 Devoirs \\'e9t\\'e9 ; } suite}\\f0 x}"},
};

class Reopen : public ::testing::TestWithParam<ReopenCase> {};

TEST_P(Reopen, SavedAndReopenedLooksTheSame) {
    QTextDocument opened;
    ReadRtf(GetParam().rtf, opened);
    const QByteArray saved = WriteRtf(opened);
    QTextDocument reopened;
    ReadRtf(saved, reopened);
    EXPECT_EQ(DescribeDocument(reopened), DescribeDocument(opened)) << saved.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Findings, Reopen, ::testing::ValuesIn(kReopenCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace velmora::richtext
