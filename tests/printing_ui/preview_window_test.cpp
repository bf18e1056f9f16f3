// The preview window: its buttons, zoom modes and page navigation, saving,
// loading and exporting the prepared pages, and printing them.

#include "printing/ui/preview_window.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include "platform/desktop/print_support.h"
#include "platform/report/prepared_report.h"
#include "printing/ui/preview_widget.h"
#include "printing/ui/report_printer.h"

namespace velmora::printing {
namespace {

report::PreparedReport Pages(int n) {
    report::PreparedReport r;
    r.name = u"Essai"_qs;
    for (int i = 1; i <= n; ++i) {
        report::PreparedPage page;
        page.items.push_back(report::TextItem{
            QRectF(10, 10, 150, 10), u"Page numéro %1"_qs.arg(i), {}, {}, 0, Qt::black});
        r.pages.push_back(page);
    }
    return r;
}

QString PdfText(const QString& path) {
    QProcess p;
    p.start(u"pdftotext"_qs, {path, u"-"_qs});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(PreviewWindow, ElevenFlatButtonsWithTheirPlacesAndHints) {
    TForm9 w;
    EXPECT_EQ(w.windowTitle(), u"Velmora-étudiant"_qs);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    const std::pair<int, const char16_t*> expected[11] = {{28, u"Zoom page entière"},
                                                          {4, u"Zoom 100%"},
                                                          {52, u"zoom largeur écran"},
                                                          {88, u"Première page"},
                                                          {112, u"Page précédente"},
                                                          {136, u"Page suivante"},
                                                          {160, u"Dernière page"},
                                                          {196, u"Charger un rapport d'impression"},
                                                          {220, u"Sauver ce rapport d'impression"},
                                                          {244, u"Imprimer"},
                                                          {276, u"Fermer"}};
    for (int i = 0; i < 11; ++i) {
        QToolButton* b = w.button(i + 1);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->objectName(), u"frSpeedButton%1"_qs.arg(i + 1));
        EXPECT_EQ(b->geometry(), QRect(expected[i].first, 3, 24, 24)) << i + 1;
        EXPECT_EQ(b->toolTip(), QString::fromUtf16(expected[i].second));
        EXPECT_TRUE(b->autoRaise());
        EXPECT_EQ(b->isCheckable(), i < 3);
    }
    EXPECT_TRUE(w.button(2)->isChecked());
}

TEST(PreviewWindow, NavigationStaysWithinThePages) {
    TForm9 w;
    PreviewWidget* p = w.preview();
    p->setReport(Pages(1));
    w.button(5)->click();
    w.button(6)->click();
    EXPECT_EQ(p->currentPage(), 1);
    p->setReport(Pages(3));
    w.button(7)->click();
    EXPECT_EQ(p->currentPage(), 3);
    w.button(6)->click();
    EXPECT_EQ(p->currentPage(), 3);
    w.button(5)->click();
    EXPECT_EQ(p->currentPage(), 2);
    w.button(4)->click();
    EXPECT_EQ(p->currentPage(), 1);
    p->goToPage(0);
    p->goToPage(4);
    EXPECT_EQ(p->currentPage(), 1);
}

TEST(PreviewWindow, ZoomModesAndEveryOpeningStartsAtOneHundredPercent) {
    TForm9 w;
    w.resize(1000, 700);
    w.preview()->setReport(Pages(1));
    w.show();
    const double full = w.preview()->scale();
    EXPECT_NEAR(full, w.preview()->logicalDpiX() / 25.4, 1e-9);
    w.button(3)->click();
    EXPECT_TRUE(w.button(3)->isChecked());
    EXPECT_FALSE(w.button(2)->isChecked());
    const double width = w.preview()->scale();
    w.button(1)->click();
    const double whole = w.preview()->scale();
    EXPECT_LT(whole, width);  // a whole A4 page is bounded by the height here
    EXPECT_EQ(w.preview()->zoomMode(), ZoomMode::WholePage);
    w.button(11)->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_TRUE(w.button(2)->isChecked());
    EXPECT_EQ(w.preview()->zoomMode(), ZoomMode::Percent);
    EXPECT_DOUBLE_EQ(w.preview()->scale(), full);
    w.hide();
}

TEST(PreviewWindow, SavedPagesLoadBackAndABadFileKeepsWhatIsShown) {
    QTemporaryDir dir;
    TForm9 w;
    QStringList errors;
    w.showError = [&](const QString& m) { errors << m; };
    w.preview()->setReport(Pages(2));
    const QString saved = dir.filePath(u"rapport"_qs);
    w.chooseSaveFile = [&](QString* filter) {
        *filter = u"Rapport d'impression (*.vrp)"_qs;
        return saved;
    };
    w.button(9)->click();
    ASSERT_TRUE(QFile::exists(saved + u".vrp"_qs));

    w.preview()->setReport(Pages(1));
    w.chooseOpenFile = [&]() -> QString { return saved + u".vrp"_qs; };
    w.button(8)->click();
    ASSERT_EQ(w.preview()->pageCount(), 2);
    EXPECT_EQ(report::PageText(w.preview()->report().pages[1]), u"Page numéro 2"_qs);

    QFile bad(dir.filePath(u"bad.vrp"_qs));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("VELMORA-PAGES\n\0\0", 16);
    bad.close();
    w.chooseOpenFile = [&] { return bad.fileName(); };
    w.button(8)->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(bad.fileName())) << errors[0].toStdString();
    EXPECT_EQ(w.preview()->pageCount(), 2);
}

TEST(PreviewWindow, ExportsAPdfWithSearchableText) {
    QTemporaryDir dir;
    TForm9 w;
    w.preview()->setReport(Pages(3));
    w.chooseSaveFile = [&](QString* filter) {
        *filter = u"Document PDF (*.pdf)"_qs;
        return dir.filePath(u"export"_qs);
    };
    w.button(9)->click();
    const QString text = PdfText(dir.filePath(u"export.pdf"_qs));
    EXPECT_TRUE(text.contains(u"Page numéro 3"_qs)) << text.toStdString();
    EXPECT_EQ(text.count(u'\f'), 3);
}

TEST(PreviewWindow, PrintsThePreparedPagesOnThePrinter) {
    TForm9 w;
    w.preview()->setReport(Pages(3));
    int printed = 0;
    w.print = [&](const report::PreparedReport& r) {
        ++printed;
        EXPECT_EQ(r.pages.size(), 3u);
    };
    w.button(10)->click();
    EXPECT_EQ(printed, 1);

    // The printer path itself, on a PDF printer: a page range, fitted to
    // the printer's (A5) page.
    QTemporaryDir dir;
    const std::unique_ptr<desktop::Printer> printer = desktop::NewPrinter();  // the module's
    printer->qprinter().setOutputFormat(QPrinter::PdfFormat);
    printer->qprinter().setOutputFileName(dir.filePath(u"p.pdf"_qs));
    printer->qprinter().setPageSize(QPageSize(QPageSize::A5));
    ASSERT_TRUE(PrintPages(*printer, w.preview()->report(), 2, 3));
    const QString text = PdfText(dir.filePath(u"p.pdf"_qs));
    EXPECT_FALSE(text.contains(u"Page numéro 1"_qs));
    EXPECT_TRUE(text.contains(u"Page numéro 2"_qs) && text.contains(u"Page numéro 3"_qs));
    EXPECT_EQ(text.count(u'\f'), 2);
}

TEST(PreviewWindow, WithoutThePrintModulePrintSaysWhy) {
    QTemporaryDir dir;
    const QString module = dir.filePath(u"velmora-print.so"_qs);
    desktop::SetPrintModulePath(module);
    TForm9 w;
    w.preview()->setReport(Pages(2));
    QStringList errors;
    w.showError = [&](const QString& m) { errors << m; };
    w.button(10)->click();  // the window's own print, not a replaced one
    desktop::SetPrintModulePath(QStringLiteral(VELMORA_PRINT_MODULE));
    EXPECT_EQ(errors, QStringList{desktop::print_texts::ModuleMissing(module)});
    EXPECT_EQ(w.preview()->pageCount(), 2);
}

}  // namespace
}  // namespace velmora::printing
