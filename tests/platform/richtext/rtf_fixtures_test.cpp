// RTF as WordPad, LibreOffice Writer and Word write it reads to the right
// text and formatting; what the reader does not know is skipped, not shown.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "platform/richtext/rtf.h"
#include "rtf_test_support.h"

namespace velmora::richtext {
namespace {

using testing::FormatOf;
using testing::ParagraphTexts;
using testing::ReadFixture;

QString Nbsp() { return QString(QChar(QChar::Nbsp)); }

Qt::Alignment AlignmentOf(const QTextDocument& doc, int paragraph) {
    return doc.findBlockByNumber(paragraph).blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

// Style and indent of the paragraph's list; ListStyleUndefined when none.
std::pair<int, int> ListOf(const QTextDocument& doc, int paragraph) {
    const QTextList* list = doc.findBlockByNumber(paragraph).textList();
    if (list == nullptr) return {QTextListFormat::ListStyleUndefined, 0};
    return {list->format().style(), list->format().indent()};
}

TEST(RtfFixtures, WordPad) {
    QTextDocument doc;
    ReadRtf(ReadFixture(QStringLiteral("wordpad.rtf")), doc);
    const QStringList expected = {
        QStringLiteral("Devoirs de la semaine"),
        QStringLiteral("Lundi :\tréviser l'histoire et la géographie.") +
            QChar(QChar::LineSeparator) + u"Mardi : sport contrôle de maths.",
        QStringLiteral("cahier"),
        QStringLiteral("règle et compas"),
        QStringLiteral("Привет €20"),
        QStringLiteral("Justifié : При"),
        QStringLiteral("Avantaprès"),
        QStringLiteral("Fin"),
    };
    ASSERT_EQ(ParagraphTexts(doc), expected);

    const QTextCharFormat title = FormatOf(doc, 0, QStringLiteral("Devoirs"));
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{QStringLiteral("Calibri")});
    EXPECT_EQ(title.fontPointSize(), 16);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(AlignmentOf(doc, 0), Qt::AlignHCenter);

    EXPECT_EQ(FormatOf(doc, 1, QStringLiteral("Lundi")).fontPointSize(), 11);
    EXPECT_NE(FormatOf(doc, 1, QStringLiteral("Lundi")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(doc, 1, QStringLiteral("histoire")).fontItalic());
    EXPECT_FALSE(FormatOf(doc, 1, QStringLiteral(" et la")).fontItalic());
    EXPECT_TRUE(FormatOf(doc, 1, QStringLiteral("géographie")).fontUnderline());
    EXPECT_TRUE(FormatOf(doc, 1, QStringLiteral("sport")).fontStrikeOut());
    EXPECT_EQ(FormatOf(doc, 1, QStringLiteral("contrôle")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatOf(doc, 1, QStringLiteral("de maths")).foreground().style(), Qt::NoBrush);

    EXPECT_EQ(ListOf(doc, 2), std::make_pair(int(QTextListFormat::ListDisc), 1));
    EXPECT_EQ(doc.findBlockByNumber(2).textList(), doc.findBlockByNumber(3).textList());
    EXPECT_EQ(FormatOf(doc, 3, QStringLiteral("compas")).background().color(), QColor(255, 255, 0));
    EXPECT_EQ(FormatOf(doc, 3, QStringLiteral("règle")).background().style(), Qt::NoBrush);

    EXPECT_EQ(AlignmentOf(doc, 4), Qt::AlignRight);
    EXPECT_EQ(ListOf(doc, 4).first, QTextListFormat::ListStyleUndefined);
    EXPECT_EQ(FormatOf(doc, 4, QStringLiteral("Привет")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(AlignmentOf(doc, 5), Qt::AlignJustify);
    EXPECT_EQ(FormatOf(doc, 5, QStringLiteral("При")).foreground().color(), QColor(0, 77, 187));
    EXPECT_EQ(FormatOf(doc, 7, QStringLiteral("Fin")).fontPointSize(), 14);
}

TEST(RtfFixtures, LibreOfficeWriter) {
    QTextDocument doc;
    ReadRtf(ReadFixture(QStringLiteral("libreoffice.rtf")), doc);
    const QStringList expected = {
        QStringLiteral("Notes de français"),
        QStringLiteral("Texte italique, rouge et surligné – barré."),
        QStringLiteral("Αθήνα souligné"),
        QStringLiteral("Justifié sur deux") + QChar(QChar::LineSeparator) + u"lignes\tfin.",
        QStringLiteral("Premier point"),
        QStringLiteral("Sous-point"),
        QStringLiteral("Numéro un"),
        QStringLiteral("Voir le site et la fin."),
    };
    ASSERT_EQ(ParagraphTexts(doc), expected);

    const QTextCharFormat title = FormatOf(doc, 0, QStringLiteral("Notes"));
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Sans")});
    EXPECT_EQ(title.fontPointSize(), 14);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(AlignmentOf(doc, 0), Qt::AlignHCenter);

    EXPECT_EQ(FormatOf(doc, 1, QStringLiteral("Texte")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Liberation Serif")});
    EXPECT_EQ(AlignmentOf(doc, 1), Qt::AlignLeft);
    EXPECT_TRUE(FormatOf(doc, 1, QStringLiteral("italique")).fontItalic());
    EXPECT_EQ(FormatOf(doc, 1, QStringLiteral("rouge")).foreground().color(), QColor(201, 33, 30));
    EXPECT_EQ(FormatOf(doc, 1, QStringLiteral("surligné")).background().color(),
              QColor(255, 255, 0));
    EXPECT_TRUE(FormatOf(doc, 1, QStringLiteral("barré")).fontStrikeOut());
    EXPECT_FALSE(FormatOf(doc, 1, QStringLiteral(" et ")).fontItalic());

    EXPECT_EQ(AlignmentOf(doc, 2), Qt::AlignRight);
    EXPECT_EQ(FormatOf(doc, 2, QStringLiteral("Αθήνα")).fontPointSize(), 10);
    EXPECT_TRUE(FormatOf(doc, 2, QStringLiteral("souligné")).fontUnderline());
    EXPECT_EQ(AlignmentOf(doc, 3), Qt::AlignJustify);

    EXPECT_EQ(ListOf(doc, 4), std::make_pair(int(QTextListFormat::ListDisc), 1));
    // LibreOffice's second level is a circle (◦ in its \leveltext).
    EXPECT_EQ(ListOf(doc, 5), std::make_pair(int(QTextListFormat::ListCircle), 2));
    EXPECT_EQ(ListOf(doc, 6), std::make_pair(int(QTextListFormat::ListDecimal), 1));
    EXPECT_EQ(ListOf(doc, 7).first, QTextListFormat::ListStyleUndefined);

    const QTextCharFormat link = FormatOf(doc, 7, QStringLiteral("le site"));
    EXPECT_EQ(link.foreground().color(), QColor(6, 106, 185));
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_EQ(FormatOf(doc, 7, QStringLiteral("Voir")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Arial")});
}

TEST(RtfFixtures, Word) {
    QTextDocument doc;
    ReadRtf(ReadFixture(QStringLiteral("word.rtf")), doc);
    const QStringList expected = {
        QStringLiteral("Histoire") + Nbsp() + u"–" + Nbsp() + u"résumé",
        QStringLiteral("La Révolution commence en 1789. C’est un tournant, retenir et «") + Nbsp() +
            u"citer" + Nbsp() + u"».1",  // the footnote's mark
        QStringLiteral("Prise de la Bastille"),
        QStringLiteral("14 juillet"),
        QStringLiteral("Lire le chapitre"),
        QStringLiteral("Мир 日本 été 日"),
        QStringLiteral("Image") + Nbsp() + u": après l’image, le lien.",
        QStringLiteral("Maths\tFrançais"),
        QStringLiteral("Fin."),
    };
    ASSERT_EQ(ParagraphTexts(doc), expected);

    const QTextCharFormat title = FormatOf(doc, 0, QStringLiteral("Histoire"));
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{QStringLiteral("Calibri")});
    EXPECT_EQ(title.fontPointSize(), 18);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(title.foreground().color(), QColor(5, 99, 193));
    EXPECT_EQ(AlignmentOf(doc, 0), Qt::AlignHCenter);

    EXPECT_EQ(AlignmentOf(doc, 1), Qt::AlignJustify);
    EXPECT_EQ(FormatOf(doc, 1, QStringLiteral("La R")).fontPointSize(), 11);
    EXPECT_EQ(FormatOf(doc, 1, QStringLiteral("1789")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(doc, 1, QStringLiteral("tournant")).fontItalic());
    EXPECT_TRUE(FormatOf(doc, 1, QStringLiteral("retenir")).fontUnderline());
    const QTextCharFormat quote = FormatOf(doc, 1, QStringLiteral("citer"));
    EXPECT_EQ(quote.fontFamilies().toStringList(), QStringList{QStringLiteral("Verdana")});
    EXPECT_EQ(quote.fontPointSize(), 10);
    EXPECT_EQ(quote.background().color(), QColor(255, 255, 0));

    EXPECT_EQ(ListOf(doc, 2), std::make_pair(int(QTextListFormat::ListDisc), 1));
    EXPECT_EQ(ListOf(doc, 3), std::make_pair(int(QTextListFormat::ListCircle), 2));  // Word's "o"
    EXPECT_TRUE(FormatOf(doc, 3, QStringLiteral("14")).fontStrikeOut());
    EXPECT_EQ(ListOf(doc, 4), std::make_pair(int(QTextListFormat::ListDecimal), 1));
    EXPECT_EQ(ListOf(doc, 5).first, QTextListFormat::ListStyleUndefined);
    EXPECT_EQ(AlignmentOf(doc, 5), Qt::AlignRight);
    EXPECT_EQ(FormatOf(doc, 5, QStringLiteral("日本")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("MS Mincho")});

    const QTextCharFormat link = FormatOf(doc, 6, QStringLiteral("le lien"));
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_EQ(link.foreground().color(), QColor(5, 99, 193));
    EXPECT_EQ(AlignmentOf(doc, 6), Qt::AlignLeft);
}

// What one writer writes the others must show alike once it has passed
// through the reader and our writer: nothing is lost on the way back.
TEST(RtfFixtures, SurviveBeingWrittenAgain) {
    for (const char* name : {"wordpad.rtf", "libreoffice.rtf", "word.rtf"}) {
        QTextDocument first;
        ReadRtf(ReadFixture(QString::fromLatin1(name)), first);
        QTextDocument second;
        ReadRtf(WriteRtf(first), second);
        EXPECT_EQ(testing::DescribeDocument(second), testing::DescribeDocument(first)) << name;
    }
}

}  // namespace
}  // namespace velmora::richtext
