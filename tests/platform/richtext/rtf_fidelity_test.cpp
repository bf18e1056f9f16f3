// What word processors write and what a student saves comes back as it was:
// table cells, lists, paragraph styles, East Asian text, footnote marks,
// hidden text; and a note is never stored in a form the reader refuses.
// The lo_*.rtf fixtures were written by LibreOffice from the documents in
// tests/fixtures/rtf/sources (see "Rich text" in README.md).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "common/error.h"
#include "platform/richtext/rtf.h"
#include "rtf_test_support.h"
#include "support/data_folder.h"

namespace velmora::richtext {
namespace {

using testing::FormatOf;
using testing::ParagraphTexts;
using testing::ReadFixture;

QTextDocument* Read(const QByteArray& rtf) {
    auto* doc = new QTextDocument;
    ReadRtf(rtf, *doc);
    return doc;
}

int ListStyleOf(const QTextDocument& doc, int paragraph) {
    const QTextList* list = doc.findBlockByNumber(paragraph).textList();
    return list ? int(list->format().style()) : int(QTextListFormat::ListStyleUndefined);
}

// No word processor writes a document whose groups do not close: each
// fixture is one group, closed by its last brace.
TEST(RtfFixtureFiles, EachIsOneClosedDocument) {
    const QDir dir(testing::FixturePath(QStringLiteral("rtf")));
    const QStringList names = dir.entryList({QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_GE(names.size(), 10);
    for (const QString& name : names) {
        const QByteArray data = ReadFixture(name);
        int depth = 0;
        qsizetype closedAt = -1;
        for (qsizetype i = 0; i < data.size(); ++i) {
            const char c = data[i];
            if (c == '\\') {
                ++i;  // an escaped brace or backslash
            } else if (c == '{') {
                ++depth;
            } else if (c == '}' && --depth == 0 && closedAt < 0) {
                closedAt = i;
            }
        }
        EXPECT_EQ(depth, 0) << name.toStdString();
        EXPECT_EQ(data.sliced(closedAt + 1).trimmed(), QByteArray()) << name.toStdString();
    }
}

// A timetable pasted from a word processor: its empty cells keep their
// place, read as one tab each (the document model has no tables).
TEST(RtfTables, EmptyCellsKeepTheColumnsInPlace) {
    std::unique_ptr<QTextDocument> doc(Read(ReadFixture(QStringLiteral("lo_timetable.rtf"))));
    EXPECT_EQ(ParagraphTexts(*doc),
              (QStringList{QStringLiteral("Emploi du temps"), QStringLiteral("Lundi\t\t\tMaths"),
                           QStringLiteral("\tFrançais\t\t"), QStringLiteral("Fin")}));
    // Word's shape: the cells' text in groups, the row's end in a group of its own.
    std::unique_ptr<QTextDocument> word(Read(
        "{\\rtf1\\trowd\\cellx1\\cellx2\\cellx3\\pard\\intbl{\\cell}{b\\cell}{\\cell }\\pard\\intbl"
        "{\\trowd\\cellx1\\cellx2\\cellx3\\row}\\pard\\intbl{a\\cell\\cell c\\cell}{\\row}}"));
    EXPECT_EQ(ParagraphTexts(*word),
              (QStringList{QStringLiteral("\tb\t"), QStringLiteral("a\t\tc")}));
}

TEST(RtfListsFromLibreOffice, EachListKeepsItsNumberingAndBullet) {
    std::unique_ptr<QTextDocument> doc(Read(ReadFixture(QStringLiteral("lo_lists.rtf"))));
    const QStringList texts = ParagraphTexts(*doc);
    auto styleOf = [&](const char* text) {
        return ListStyleOf(*doc, static_cast<int>(texts.indexOf(QString::fromUtf8(text))));
    };
    auto listOf = [&](const char* text) {
        return doc->findBlockByNumber(static_cast<int>(texts.indexOf(QString::fromUtf8(text))))
            .textList();
    };
    EXPECT_EQ(styleOf("Lire le chapitre"), QTextListFormat::ListDecimal);
    EXPECT_EQ(listOf("Lire le chapitre"), listOf("Faire les exercices"));
    EXPECT_NE(listOf("Faire les exercices"), listOf("Réviser"));  // two lists in a row
    EXPECT_EQ(listOf("Réviser")->itemNumber(doc->findBlockByNumber(texts.indexOf(u"Réviser"))), 0);
    EXPECT_EQ(styleOf("Introduction"), QTextListFormat::ListUpperRoman);
    EXPECT_EQ(styleOf("crayon"), QTextListFormat::ListLowerAlpha);
    EXPECT_EQ(styleOf("cercle deux"), QTextListFormat::ListCircle);
    EXPECT_EQ(styleOf("carré un"), QTextListFormat::ListSquare);
    EXPECT_EQ(styleOf("disque"), QTextListFormat::ListDisc);
}

// Written by us and read again, by us and (see the golden tests) by
// LibreOffice: each list stays apart and keeps its label.
struct WrittenList {
    QTextListFormat::Style style;
    const char* level;  // what the list table says of the level
};

TEST(RtfListsWritten, EachStyleGoesIntoTheListTableAndComesBack) {
    const WrittenList kLists[] = {
        {QTextListFormat::ListDisc, "\\levelnfc23\\levelnfcn23"},
        {QTextListFormat::ListCircle, "\\leveltext\\'01\\u9702 ?;"},
        {QTextListFormat::ListSquare, "\\leveltext\\'01\\u9642 ?;"},
        {QTextListFormat::ListDecimal, "\\levelnfc0\\levelnfcn0"},
        {QTextListFormat::ListLowerAlpha, "\\levelnfc4\\levelnfcn4"},
        {QTextListFormat::ListUpperAlpha, "\\levelnfc3\\levelnfcn3"},
        {QTextListFormat::ListLowerRoman, "\\levelnfc2\\levelnfcn2"},
        {QTextListFormat::ListUpperRoman, "\\levelnfc1\\levelnfcn1"},
    };
    for (const WrittenList& l : kLists) {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextListFormat format;
        format.setStyle(l.style);
        format.setIndent(2);
        c.createList(format);
        c.insertText(QStringLiteral("un"));
        c.insertBlock();
        c.insertText(QStringLiteral("deux"));
        const QByteArray rtf = WriteRtf(doc);
        EXPECT_TRUE(rtf.contains(l.level)) << l.style;
        EXPECT_TRUE(rtf.contains("\\ls1\\ilvl1")) << l.style;
        std::unique_ptr<QTextDocument> back(Read(rtf));
        EXPECT_EQ(ListStyleOf(*back, 0), l.style);
        EXPECT_EQ(ListStyleOf(*back, 1), l.style);
        EXPECT_EQ(back->firstBlock().textList()->format().indent(), 2);
    }
}

TEST(RtfListsWritten, TwoListsInARowStayTwoLists) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    for (int list = 0; list < 2; ++list) {
        if (list > 0) c.insertBlock();
        c.createList(numbers);
        c.insertText(QStringLiteral("un"));
        c.insertBlock();
        c.insertText(QStringLiteral("deux"));
    }
    ASSERT_NE(doc.findBlockByNumber(1).textList(), doc.findBlockByNumber(2).textList());
    std::unique_ptr<QTextDocument> back(Read(WriteRtf(doc)));
    ASSERT_EQ(back->blockCount(), 4);
    const QTextList* first = back->findBlockByNumber(0).textList();
    const QTextList* second = back->findBlockByNumber(2).textList();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(back->findBlockByNumber(1).textList(), first);
    EXPECT_NE(second, first);
    EXPECT_EQ(back->findBlockByNumber(3).textList(), second);
    EXPECT_EQ(second->itemText(back->findBlockByNumber(3)), QStringLiteral("2."));
}

// Word gives the face and size of list items by their paragraph style only.
TEST(RtfStyles, AParagraphStyleGivesFaceAndSize) {
    std::unique_ptr<QTextDocument> doc(Read(ReadFixture(QStringLiteral("word_styles.rtf"))));
    ASSERT_EQ(ParagraphTexts(*doc),
              (QStringList{QStringLiteral("Chapitre 2"), QStringLiteral("Les points à retenir :"),
                           QStringLiteral("la définition"), QStringLiteral("l'exemple")}));
    const QTextCharFormat heading = FormatOf(*doc, 0, QStringLiteral("Chapitre"));
    EXPECT_EQ(heading.fontFamilies().toStringList(), QStringList{QStringLiteral("Calibri Light")});
    EXPECT_EQ(heading.fontPointSize(), 16);
    EXPECT_EQ(heading.foreground().color(), QColor(47, 84, 150));
    // No \s: no style (as LibreOffice shows it too).
    EXPECT_EQ(FormatOf(*doc, 1, QStringLiteral("Les")).fontPointSize(), 12);
    for (int item : {2, 3}) {
        // "List Paragraph" is based on "Normal", which gives the face and size.
        const QTextCharFormat f = FormatOf(*doc, item, doc->findBlockByNumber(item).text());
        EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Calibri")}) << item;
        EXPECT_EQ(f.fontPointSize(), 11) << item;
        EXPECT_EQ(ListStyleOf(*doc, item), QTextListFormat::ListDisc);
    }
    EXPECT_EQ(FormatOf(*doc, 3, QStringLiteral("l'exemple")).fontWeight(), QFont::Bold);
}

TEST(RtfStyles, StylesAreBasedOnTheirBaseAndOverriddenByTheText) {
    std::unique_ptr<QTextDocument> doc(
        Read("{\\rtf1{\\fonttbl{\\f0 Alpha;}{\\f1 Beta;}}{\\stylesheet{\\f1\\fs30 Normal;}"
             "{\\s2\\sbasedon0\\b\\qc Titre;}{\\s3\\i\\sbasedon2 Sous-titre;}{\\*\\cs9\\fs80 Car;}"
             "{\\s4\\v Masqu\\'e9;}}\\pard\\plain\\s2 a\\par\\pard\\plain\\s3\\fs20 b\\par"
             "\\pard\\plain\\s9 c\\par\\pard\\plain\\s4 cach\\'e9\\par\\pard\\plain e\\par}"));
    ASSERT_EQ(ParagraphTexts(*doc),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(),
                           QStringLiteral("e")}));  // hidden by its style
    const QTextCharFormat a = FormatOf(*doc, 0, QStringLiteral("a"));
    EXPECT_EQ(a.fontFamilies().toStringList(), QStringList{QStringLiteral("Beta")});
    EXPECT_EQ(a.fontPointSize(), 15);
    EXPECT_EQ(a.fontWeight(), QFont::Bold);
    EXPECT_EQ(doc->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    const QTextCharFormat b = FormatOf(*doc, 1, QStringLiteral("b"));
    EXPECT_TRUE(b.fontItalic());
    EXPECT_EQ(b.fontWeight(), QFont::Bold);  // from its base, even when \sbasedon comes last
    EXPECT_EQ(b.fontPointSize(), 10);        // the text's own size wins
    EXPECT_EQ(FormatOf(*doc, 2, QStringLiteral("c")).fontPointSize(), 12);  // no such style
}

// LibreOffice's notes: footnote marks, hidden text, an East Asian size.
TEST(RtfLibreOfficeNotes, FootnoteMarksHiddenTextAndEastAsianSize) {
    std::unique_ptr<QTextDocument> doc(Read(ReadFixture(QStringLiteral("lo_notes.rtf"))));
    EXPECT_EQ(
        ParagraphTexts(*doc),
        (QStringList{QStringLiteral("Révisions du bac"), QStringLiteral("Petite note en italique."),
                     QStringLiteral("Voir le cours1 et l’exercice2."),
                     QStringLiteral("Premier devoir"), QStringLiteral("Second devoir"),
                     QStringLiteral("Corps du texte."), QStringLiteral("Visible fin."),
                     QStringLiteral("Kanji 日本語 ici.")}));
    EXPECT_EQ(FormatOf(*doc, 0, QStringLiteral("Révisions")).fontPointSize(), 20);
    EXPECT_EQ(FormatOf(*doc, 7, QStringLiteral("Kanji")).fontPointSize(), 12);
    EXPECT_EQ(FormatOf(*doc, 7, QStringLiteral("日本語")).fontPointSize(), 18);
    EXPECT_EQ(FormatOf(*doc, 7, QStringLiteral("ici")).fontPointSize(), 12);
}

TEST(RtfEastAsian, DoubleByteFontAndSizeApplyToEastAsianCharactersOnly) {
    std::unique_ptr<QTextDocument> doc(
        Read("{\\rtf1{\\fonttbl{\\f0 Latin;}{\\f1 Mincho;}{\\f2 Autre;}}\\f0\\fs24"
             "\\loch\\af2\\afs40\\dbch\\af1\\afs36 ab\\u26085?\\u-10174?\\u-8265?c\\par"
             "\\dbch\\f1\\loch\\f0 \\u26412?d\\par}"));
    EXPECT_EQ(doc->firstBlock().text(), QStringLiteral("ab日𠮷c"));
    const QTextCharFormat latin = FormatOf(*doc, 0, QStringLiteral("ab"));
    EXPECT_EQ(latin.fontFamilies().toStringList(), QStringList{QStringLiteral("Latin")});
    EXPECT_EQ(latin.fontPointSize(), 12);
    for (const QString& east : {QStringLiteral("日"), QStringLiteral("𠮷")}) {
        const QTextCharFormat f = FormatOf(*doc, 0, east);
        EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Mincho")});
        EXPECT_EQ(f.fontPointSize(), 18);
    }
    EXPECT_EQ(FormatOf(*doc, 0, QStringLiteral("c")).fontPointSize(), 12);
    // Word's \dbch\fN: the double-byte font named as the current one.
    EXPECT_EQ(FormatOf(*doc, 1, QStringLiteral("本")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Mincho")});
}

// A double-byte run longer than the reader's buffer: the flush falls after
// an odd number of single bytes, between the two bytes of a character.
struct DoubleByteRun {
    const char* name;
    int charset;
    const char* pair;
    QString character;
};

TEST(RtfCodePages, ALongDoubleByteRunIsNotCutInTwo) {
    const DoubleByteRun kRuns[] = {
        {"ShiftJis", 128, "\\'82\\'a0", QStringLiteral("あ")},
        {"Gbk", 134, "\\'c4\\'e3", QStringLiteral("你")},
        {"Big5", 136, "\\'a7\\'41", QStringLiteral("你")},
    };
    constexpr int kPairs = 40000;  // 80 000 bytes, past the 64 KiB buffer
    for (const DoubleByteRun& r : kRuns) {
        for (const QByteArray single : {"a", "ab", "abc"}) {  // the flush falls after one or two
            const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset" +
                                   QByteArray::number(r.charset) + " F;}}\\f0 " + single +
                                   QByteArray(r.pair).repeated(kPairs) + "d}";
            std::unique_ptr<QTextDocument> doc(Read(rtf));
            EXPECT_EQ(doc->toPlainText(),
                      QString::fromLatin1(single) + r.character.repeated(kPairs) + u"d")
                << r.name << " after " << single.size();
        }
    }
}

// The reader's limits stand for the writer too: a note past them is refused
// at save with a French message, and an older file of it stays as it was.
TEST(RtfWriterLimits, ANoteTheReaderWouldRefuseIsNotWritten) {
    QTextDocument tooBig;
    // 7.5 M Hangul characters: under the character limit, but 9 bytes each.
    QTextCursor(&tooBig).insertText(QString(7'500'000, QChar(0xD55C)));
    try {
        WriteRtf(tooBig);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("La note n'est pas enregistrée.")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("trop volumineux")))
            << e.message().toStdString();
    }
    EXPECT_THROW(WriteMemo(tooBig), Error);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Postit.rtf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("{\\rtf1 ancien}");
    old.close();
    try {
        WriteRtfFile(path, tooBig);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("{\\rtf1 ancien}"));

    QTextDocument manyLines;
    manyLines.setPlainText(QString(kMaxParagraphs, u'\n'));  // one paragraph too many
    try {
        WriteRtf(manyLines);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("paragraphes")))
            << e.message().toStdString();
    }
    manyLines.setPlainText(QString(kMaxParagraphs - 1, u'\n'));
    std::unique_ptr<QTextDocument> back(Read(WriteRtf(manyLines)));
    EXPECT_EQ(back->blockCount(), kMaxParagraphs);
}

}  // namespace
}  // namespace velmora::richtext
