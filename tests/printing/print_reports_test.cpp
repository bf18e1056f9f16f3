// Each report of the print menu prepared on a small data set, checked on
// its drawing items and on its PDF's text.

#include "printing/logic/print_reports.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/error.h"
#include "platform/report/report_template.h"
#include "printing_fixture.h"
#include "store/delivered_folder.h"

namespace velmora::printing {
namespace {

using store::TableId;

class PrintReports : public PrintingFixture, public ::testing::Test {};

TEST_F(PrintReports, EveryDeliveredTemplateIsReadByTheEngine) {
    for (const QString& name : store::ReportTemplateNames()) {
        const QString path = folder.dataPath() + name + QStringLiteral(".frf");
        const report::ReportTemplate t = report::LoadTemplate(path);
        EXPECT_NE(t.band(report::BandKind::MasterData), nullptr) << name.toStdString();
    }
    // The menu's names find the delivered files whatever their case.
    for (const PrintItemRow& row : PrintItems()) {
        if (row.templateFile.isEmpty()) continue;
        EXPECT_TRUE(QFile::exists(TemplatePath(folders(), row.templateFile)))
            << row.templateFile.toStdString();
    }
}

TEST_F(PrintReports, EmptyTableGivesNoReport) {
    for (PrintItem item :
         {PrintItem::Subjects, PrintItem::Results, PrintItem::Timetable, PrintItem::Book,
          PrintItem::Purchases, PrintItem::Loans, PrintItem::Feasts, PrintItem::Periodic})
        EXPECT_FALSE(PrepareTableReport(db, folders(), item).has_value()) << int(item);
    EXPECT_EQ(RowOf(PrintItem::Book).emptyMessage, u"Le carnet d'adresses est vide !"_qs);
}

TEST_F(PrintReports, SimpleListsPrintEveryRecord) {
    add(TableId::Achats, {{u"LIBELLE", u"Cahier à spirale"_qs}});
    add(TableId::Achats, {{u"LIBELLE", u"Stylo plume"_qs}});
    add(TableId::Prets, {{u"LIBELLE", u"Livre prêté à Paul"_qs}});
    add(TableId::Fetes,
        {{u"JOUR", u"14"_qs}, {u"MOIS", u"juillet"_qs}, {u"LIBELLE", u"Fête nationale"_qs}});
    add(TableId::Periodic,
        {{u"PERIODE", u"Chaque Nième jour du mois"_qs}, {u"LIBELLE", u"Loyer"_qs}, {u"NIEME", 5}});
    add(TableId::Matieres, {{u"NOM", u"Mathématiques"_qs},
                            {u"PROF", u"M. Durand"_qs},
                            {u"NOTA", u"{\\rtf1\\ansi Contr\\'f4le le \\b lundi}"_qs}});
    struct Case {
        PrintItem item;
        QStringList texts;
    };
    const Case cases[] = {
        {PrintItem::Purchases, {u"Achats à faire"_qs, u"Cahier à spirale"_qs, u"Stylo plume"_qs}},
        {PrintItem::Loans, {u"Prêts et emprunts"_qs, u"Livre prêté à Paul"_qs}},
        {PrintItem::Feasts,
         {u"Fêtes et anniversaires"_qs, u"14 juillet "_qs, u"Fête nationale"_qs}},
        {PrintItem::Periodic,
         {u"Evénements périodiques"_qs, u"Chaque Nième jour du mois"_qs, u"5"_qs, u"Loyer"_qs}},
        {PrintItem::Subjects,
         {u"Matières scolaires"_qs, u"Mathématiques"_qs, u"Professeur : M. Durand"_qs}},
    };
    for (const Case& c : cases) {
        const auto r = PrepareTableReport(db, folders(), c.item);
        ASSERT_TRUE(r) << int(c.item);
        const QStringList texts = AllTexts(*r);
        const QString pdf = PdfText(*r);
        for (const QString& t : c.texts) {
            EXPECT_TRUE(texts.contains(t))
                << t.toStdString() << " in " << texts.join(u'|').toStdString();
            EXPECT_TRUE(pdf.contains(t.trimmed()))
                << t.toStdString() << " in PDF " << pdf.toStdString();
        }
        EXPECT_TRUE(texts.contains(u"Page 1 / 1"_qs));
    }
    // The subject's notes are its rich text, drawn as text in the PDF.
    const auto subjects = PrepareTableReport(db, folders(), PrintItem::Subjects);
    EXPECT_TRUE(PdfText(*subjects).contains(u"Contrôle le lundi"_qs));
}

TEST_F(PrintReports, ResultsTakeEachSubjectsRowByItsPlaceWhateverTheRequests) {
    add(TableId::Matieres, {{u"NOM", u"Anglais"_qs}});
    add(TableId::Matieres, {{u"NOM", u"Dessin"_qs}});  // no marks
    add(TableId::Matieres, {{u"NOM", u"Histoire"_qs}});
    add(TableId::Resultats, {{u"MATIERE", u"Anglais"_qs}, {u"NOTE", 12.0}});
    add(TableId::Resultats, {{u"MATIERE", u"Histoire"_qs}, {u"NOTE", 15.5}});
    add(TableId::Resultats, {{u"MATIERE", u"Anglais"_qs}, {u"NOTE", 15.0}});
    const auto r = PrepareTableReport(db, folders(), PrintItem::Results);
    ASSERT_TRUE(r);
    const QStringList texts = AllTexts(*r);
    const qsizetype a = texts.indexOf(u"Anglais"_qs);
    ASSERT_GE(a, 0);
    EXPECT_EQ(texts.mid(a, 9),
              (QStringList{u"Anglais"_qs, u"12 - 15"_qs, u" 13,50"_qs, u"Dessin"_qs, u""_qs,
                           u" "_qs, u"Histoire"_qs, u"15,5"_qs, u" 15,50"_qs}));
    EXPECT_TRUE(texts.filter(u"Moyenne générale :"_qs).value(0).endsWith(u"14,50"_qs))
        << texts.join(u'|').toStdString();

    // A template asking for "moyenne" twice (and "notes" after it) still
    // gives each band its own subject's row.
    QFile f(TemplatePath(folders(), u"RepResScol.frf"_qs));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(
        "velmora-report 1\nband data height=5\n"
        "text x=0 y=0 w=90 h=5 | [NOM] [moyenne] [moyenne] [notes]\n");
    f.close();
    const auto twice = PrepareTableReport(db, folders(), PrintItem::Results);
    EXPECT_EQ(AllTexts(*twice), (QStringList{u"Anglais  13,50  13,50 12 - 15"_qs, u"Dessin     "_qs,
                                             u"Histoire  15,50  15,50 15,5"_qs}));
}

TEST_F(PrintReports, ResultsAreReadAgainAtEveryPrint) {
    add(TableId::Matieres, {{u"NOM", u"Latin"_qs}});
    add(TableId::Resultats, {{u"MATIERE", u"Latin"_qs}, {u"NOTE", 10.0}});
    EXPECT_TRUE(
        AllTexts(*PrepareTableReport(db, folders(), PrintItem::Results)).contains(u"10"_qs));
    add(TableId::Resultats, {{u"MATIERE", u"Latin"_qs}, {u"NOTE", 14.0}});
    const QStringList texts = AllTexts(*PrepareTableReport(db, folders(), PrintItem::Results));
    EXPECT_TRUE(texts.contains(u"10 - 14"_qs)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u" 12,00"_qs));
}

TEST_F(PrintReports, BookLoadsEachContactsOwnPhotoAndNoOther) {
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.file(u"photos/paul.png"_qs)));
    add(TableId::Book, {{u"PRENOM", u"Paul"_qs},
                        {u"NOM", u"Martin"_qs},
                        {u"PHOTO", u"paul.png"_qs},
                        {u"TEL", u"01 02 03 04 05"_qs}});
    add(TableId::Book,
        {{u"PRENOM", u"Léa"_qs}, {u"NOM", u"Petit"_qs}, {u"PHOTO", u"empty.jpg"_qs}});
    add(TableId::Book, {{u"PRENOM", u"Zoé"_qs}, {u"NOM", u"Sans"_qs}, {u"PHOTO", u"gone.jpg"_qs}});
    add(TableId::Book,
        {{u"PRENOM", u"Eve"_qs}, {u"NOM", u"Hors"_qs}, {u"PHOTO", u"..\\data\\task.DBF"_qs}});
    const auto r = PrepareTableReport(db, folders(), PrintItem::Book);
    ASSERT_TRUE(r);
    const auto pictures = Pictures(*r);
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[0]->image.pixelColor(4, 4), QColor(Qt::red));
    // The placeholder, not Paul's photo carried over.
    ASSERT_FALSE(pictures[1]->image.isNull());
    EXPECT_EQ(pictures[1]->image.size(), store::PlaceholderPhoto().size());
    EXPECT_NE(pictures[1]->image.pixelColor(4, 4), QColor(Qt::red));
    EXPECT_TRUE(pictures[2]->image.isNull());  // missing file: nothing loaded, no error
    EXPECT_TRUE(pictures[3]->image.isNull());  // a name is never a path
    const QString pdf = PdfText(*r);
    EXPECT_TRUE(pdf.contains(u"Paul Martin"_qs)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"Tél. : 01 02 03 04 05"_qs)) << pdf.toStdString();
}

TEST_F(PrintReports, BrokenTemplateIsReportedWithFileAndLine) {
    add(TableId::Achats, {{u"LIBELLE", u"Cahier"_qs}});
    const QString path = TemplatePath(folders(), u"RepAchats.frf"_qs);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("velmora-report 1\nband data height=8\ntext x=0 y=0 w=10 | [LIBELLE]\n");
    f.close();
    try {
        PrepareTableReport(db, folders(), PrintItem::Purchases);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  u"Modèle d'impression "_qs + path + u", ligne 3 : attribut h manquant"_qs);
    }
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_THROW(PrepareTableReport(db, folders(), PrintItem::Purchases), Error);
}

}  // namespace
}  // namespace velmora::printing
