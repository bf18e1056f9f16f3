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

}  // namespace
}  // namespace velmora::richtext
