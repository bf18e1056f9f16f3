// The writer's whole output for a note using every feature, and that same
// note as LibreOffice Writer 7.4 saved it again after opening our file
// (checked by eye in LibreOffice: see "Rich text" in README.md).

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <functional>

#include "platform/richtext/rtf.h"
#include "rtf_test_support.h"

namespace velmora::richtext {
namespace {

void BuildSampleNote(QTextDocument& doc) {
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QTextCursor c(&doc);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centre);
    QTextCharFormat title;
    title.setFontWeight(QFont::Bold);
    title.setFontPointSize(20);
    title.setForeground(QColor(0, 70, 160));
    c.insertText(QStringLiteral("Titre centré en gras 20 pt bleu"), title);

    QTextCharFormat plain;
    plain.setFontPointSize(11);
    auto styled = [&](const QString& text, const std::function<void(QTextCharFormat&)>& change) {
        QTextCharFormat f = plain;
        change(f);
        c.insertText(text, f);
        c.insertText(QStringLiteral(", "), plain);
    };
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(QStringLiteral("Normal, "), plain);
    styled(QStringLiteral("gras"), [](auto& f) { f.setFontWeight(QFont::Bold); });
    styled(QStringLiteral("italique"), [](auto& f) { f.setFontItalic(true); });
    styled(QStringLiteral("souligné"), [](auto& f) { f.setFontUnderline(true); });
    styled(QStringLiteral("barré"), [](auto& f) { f.setFontStrikeOut(true); });
    styled(QStringLiteral("rouge"), [](auto& f) { f.setForeground(QColor(220, 0, 0)); });
    QTextCharFormat marked = plain;
    marked.setBackground(QColor(255, 255, 0));
    c.insertText(QStringLiteral("surligné jaune"), marked);
    c.insertText(QStringLiteral("."), plain);

    c.insertBlock(QTextBlockFormat(), plain);
    QTextCharFormat serif = plain;
    serif.setFontFamilies({QStringLiteral("DejaVu Serif")});
    serif.setFontPointSize(16);
    c.insertText(QStringLiteral("Serif 16 pt "), serif);
    QTextCharFormat mono = plain;
    mono.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
    mono.setFontPointSize(9);
    c.insertText(QStringLiteral("Mono 9 pt"), mono);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right, plain);
    c.insertText(QStringLiteral("À droite : éèàçœ€ Привет Αθήνα"), plain);
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    c.insertBlock(justified, plain);
    c.insertText(
        QStringLiteral("Paragraphe justifié : il faut assez de texte pour remplir deux lignes "
                       "entières afin que la justification se voie bien sur la page, avec "
                       "des mots de longueurs variées et une ponctuation ordinaire."),
        plain);
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(QStringLiteral("Tabulation :\tA\tB") + QChar(QChar::LineSeparator) +
                     u"Ligne après un saut de ligne",
                 plain);

    c.insertBlock(QTextBlockFormat(), plain);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    c.createList(bullets);
    c.insertText(QStringLiteral("Puce un"), plain);
    c.insertBlock();
    c.insertText(QStringLiteral("Puce deux"), plain);
    c.insertBlock(QTextBlockFormat(), plain);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    c.createList(numbers);
    c.insertText(QStringLiteral("Numéro un"), plain);
    c.insertBlock();
    c.insertText(QStringLiteral("Numéro deux"), plain);
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(QStringLiteral("Fin de la note."), plain);
}

// Lists as a student makes them: two numbered lists in a row, each number
// style, the three bullets, a nested level.
void BuildListNote(QTextDocument& doc) {
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QTextCursor c(&doc);
    QTextCharFormat plain;
    plain.setFontPointSize(11);
    c.setBlockCharFormat(plain);
    c.insertText(QStringLiteral("Listes de la semaine"), plain);
    auto list = [&](QTextListFormat::Style style, int indent, const QStringList& items) {
        QTextListFormat format;
        format.setStyle(style);
        format.setIndent(indent);
        c.insertBlock(QTextBlockFormat(), plain);
        c.createList(format);
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0) c.insertBlock();
            c.insertText(items[i], plain);
        }
    };
    list(QTextListFormat::ListDecimal, 1, {QStringLiteral("Lire"), QStringLiteral("Résumer")});
    list(QTextListFormat::ListDecimal, 1, {QStringLiteral("Réviser"), QStringLiteral("Dormir")});
    list(QTextListFormat::ListUpperRoman, 1,
         {QStringLiteral("Introduction"), QStringLiteral("Développement")});
    list(QTextListFormat::ListLowerAlpha, 1, {QStringLiteral("crayon"), QStringLiteral("gomme")});
    list(QTextListFormat::ListCircle, 1,
         {QStringLiteral("cercle un"), QStringLiteral("cercle deux")});
    list(QTextListFormat::ListSquare, 1,
         {QStringLiteral("carré un"), QStringLiteral("carré deux")});
    list(QTextListFormat::ListDisc, 1, {QStringLiteral("disque")});
    QTextList* outer = c.currentList();
    list(QTextListFormat::ListLowerRoman, 2,
         {QStringLiteral("sous-point i"), QStringLiteral("sous-point ii")});
    c.insertBlock();
    outer->add(c.block());
    c.insertText(QStringLiteral("disque encore"), plain);
    c.insertBlock(QTextBlockFormat(), plain);
    c.setBlockFormat(QTextBlockFormat());
    if (QTextList* l = c.currentList()) l->remove(c.block());
    c.insertText(QStringLiteral("Fin."), plain);
}

TEST(RtfGolden, WriterOutputOfTheSampleNote) {
    QTextDocument doc;
    BuildSampleNote(doc);
    EXPECT_EQ(QString::fromLatin1(WriteRtf(doc)),
              QString::fromLatin1(testing::ReadFixture(QStringLiteral("writer_sample.rtf"))));
}

TEST(RtfGolden, SampleNoteSavedAgainByLibreOfficeLooksTheSame) {
    QTextDocument doc;
    BuildSampleNote(doc);
    QTextDocument resaved;
    ReadRtf(testing::ReadFixture(QStringLiteral("libreoffice_resaved.rtf")), resaved);
    EXPECT_EQ(testing::DescribeDocument(resaved), testing::DescribeDocument(doc));
}

TEST(RtfGolden, WriterOutputOfTheListNote) {
    QTextDocument doc;
    BuildListNote(doc);
    EXPECT_EQ(QString::fromLatin1(WriteRtf(doc)),
              QString::fromLatin1(testing::ReadFixture(QStringLiteral("writer_lists.rtf"))));
}

// LibreOffice opened our file and saved it again: every list came back as a
// list of its own, in its style, so LibreOffice had read them as we meant.
TEST(RtfGolden, ListNoteSavedAgainByLibreOfficeLooksTheSame) {
    QTextDocument doc;
    BuildListNote(doc);
    QTextDocument resaved;
    ReadRtf(testing::ReadFixture(QStringLiteral("libreoffice_lists_resaved.rtf")), resaved);
    EXPECT_EQ(testing::DescribeDocument(resaved), testing::DescribeDocument(doc));
    auto listOf = [](const QTextDocument& d, int block) {
        return d.findBlockByNumber(block).textList();
    };
    // "Résumer" and "Réviser": the end of one list and the start of the next.
    EXPECT_NE(listOf(resaved, 2), listOf(resaved, 3));
    EXPECT_EQ(listOf(resaved, 3)->itemNumber(resaved.findBlockByNumber(3)), 0);
}

}  // namespace
}  // namespace velmora::richtext
