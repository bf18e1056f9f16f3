// The planning print in the real main window: the dialog's controls, both
// viewers with their toolbars, printing in one job, the PDF, and the week
// page left as it was.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/ui/main_window.h"
#include "common/clock.h"
#include "common/run_state.h"
#include "platform/desktop/print_support.h"
#include "printing/logic/planning_texts.h"
#include "printing/ui/planning_print_dialog.h"
#include "printing/ui/planning_viewer_window.h"
#include "printing/ui/print_menu.h"
#include "store/database.h"
#include "tasks/logic/planning.h"
#include "views/sample_calendar.h"
#include "views/ui/week_page.h"

namespace velmora::printing {
namespace {

QString S(const char16_t* text) { return QString::fromUtf16(text); }

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int PdfPages(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page "));
}

class PlanningPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        views::testing::FillSampleCalendar(tables);
        tables.db.closeAll();
        clock.setFixed(QDateTime(views::testing::SampleToday(), QTime(9, 30)));
        form = std::make_unique<TForm1>(tables.folder.path(), clock);
        form->setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        form->setQuitHandler([] {});
        form->FormActivate();
        form->show();
        AppContext& ctx = form->context();
        ctx.db.EnsureTablesOpen(1);
        ctx.planning.reload();
        dialog = form->printing()->planningDialog();
        QPrinter& printer = dialog->printer().qprinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(600);
        printer.setOutputFileName(dir.filePath(QStringLiteral("print.pdf")));
    }
    template <typename T = QWidget>
    T* child(const char* name) const {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QStringList lines() const {
        QStringList out;
        auto* list = child<QListWidget>("ListBox1");
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    bool red(const char* label) const {
        return child<QLabel>(label)->palette().color(QPalette::WindowText) == QColor(Qt::red);
    }
    void click(const char* name) { QTest::mouseClick(child<QToolButton>(name), Qt::LeftButton); }
    // Opens the viewer of the chosen kind and hands it to `use` while it is shown.
    void preview(const std::function<void(PlanningViewer&)>& use) {
        bool shown = false;
        dialog->showViewer = [&](PlanningViewer& viewer) {
            shown = true;
            viewer.show();
            use(viewer);
            viewer.close();
        };
        QTest::mouseClick(child<QPushButton>("BtnPreview"), Qt::LeftButton);
        EXPECT_TRUE(shown);
    }

    views::testing::CalendarTables tables;
    Clock clock;
    std::unique_ptr<TForm1> form;
    TFRepPlanning* dialog = nullptr;  // the print menu's
    QTemporaryDir dir;
};

TEST_F(PlanningPrintTest, PrintMenuOpensTheDialogModally) {
    QString shown;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("BtnQuit")),
                              Qt::LeftButton);
        }
    });
    form->printMenu()->findChild<QAction*>(QStringLiteral("PlanningPrint"))->trigger();
    EXPECT_EQ(shown, S(u"TFRepPlanning"));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PlanningPrintTest, DialogControlsFollowTheKindAndThePeriod) {
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), S(u"Impression du planning"));
    EXPECT_EQ(child<QLabel>("Label5")->text(), S(u"Date  minimum existante: jeudi 2 avril 2026"));
    EXPECT_EQ(child<QLabel>("Label6")->text(), S(u"Date maximum existante: jeudi 23 avril 2026"));
    EXPECT_EQ(child<QLineEdit>("Edit2")->text(), S(u" 1"));
    EXPECT_EQ(lines(), QStringList{S(u"  avril 2026")});
    EXPECT_FALSE(red("Label5"));
    EXPECT_FALSE(red("Label6"));

    click("SpinButton2Down");
    EXPECT_EQ(child<QLineEdit>("Edit2")->text(), S(u" 1"));
    click("SpinButton2Up");
    EXPECT_EQ(lines(), (QStringList{S(u"  avril 2026"), S(u"  mai 2026")}));
    EXPECT_TRUE(red("Label6"));  // May lies past the latest task's month
    for (int i = 0; i < 12; ++i) click("SpinButton2Up");
    EXPECT_EQ(child<QLineEdit>("Edit2")->text(), S(u" 12"));
    click("SpinButton1Up");  // one month earlier
    EXPECT_EQ(lines().value(0), S(u"  mars 2026"));
    EXPECT_TRUE(red("Label5"));

    child<QRadioButton>("RadioGroup1Quinzaine")->click();
    EXPECT_TRUE(child<QLabel>("Label3")->isHidden());
    EXPECT_TRUE(child<QLineEdit>("Edit2")->isHidden());
    EXPECT_EQ(lines(), (QStringList{S(u"Semaine n°16 du 13/04/2026 au 19/04/2026"),
                                    S(u"Semaine n°17 du 20/04/2026 au 26/04/2026")}));
    click("SpinButton2Up");
    EXPECT_EQ(dialog->period().count, 2);
    click("SpinButton1Down");  // a week later
    EXPECT_EQ(lines().value(0), S(u"Semaine n°17 du 20/04/2026 au 26/04/2026"));

    // Each activation starts again from the monthly kind and the current month.
    dialog->hide();
    dialog->show();
    EXPECT_TRUE(child<QRadioButton>("RadioGroup1Mensuel")->isChecked());
    EXPECT_FALSE(child<QLabel>("Label3")->isHidden());
    EXPECT_EQ(lines(), QStringList{S(u"  avril 2026")});
}

TEST_F(PlanningPrintTest, MonthlyViewerPagesThroughAndPrintsEveryPageInOneJob) {
    dialog->show();
    click("SpinButton2Up");  // April and May
    preview([&](PlanningViewer& viewer) {
        EXPECT_EQ(viewer.objectName(), S(u"TFRepPlan"));
        EXPECT_EQ(viewer.windowTitle(), S(u"Planning"));
        ASSERT_EQ(viewer.pages().pages.size(), 2u);
        const QString april = report::PageText(viewer.pages().pages[0]);
        EXPECT_TRUE(april.contains(S(u"Exposé de SVT")));
        EXPECT_TRUE(april.contains(S(u"Acheter un classeur")));  // done tasks print in the month
        EXPECT_TRUE(april.contains(S(u"Lundi de Pâques")));
        EXPECT_TRUE(report::PageText(viewer.pages().pages[1]).contains(S(u"Fête du Travail")));
        EXPECT_EQ(viewer.button(QStringLiteral("BtnBefore"))->toolTip(), S(u"Page précédente"));
        EXPECT_EQ(viewer.currentPage(), 0);
        QTest::mouseClick(viewer.button(QStringLiteral("BtnBefore")), Qt::LeftButton);
        EXPECT_EQ(viewer.currentPage(), 0);
        QTest::mouseClick(viewer.button(QStringLiteral("BtnLast")), Qt::LeftButton);
        QTest::mouseClick(viewer.button(QStringLiteral("BtnAfter")), Qt::LeftButton);
        EXPECT_EQ(viewer.currentPage(), 1);
        QTest::mouseClick(viewer.button(QStringLiteral("BtnFirst")), Qt::LeftButton);
        EXPECT_EQ(viewer.currentPage(), 0);
        viewer.grab();  // paints the page box

        QTest::mouseClick(viewer.button(QStringLiteral("BtnImprim")), Qt::LeftButton);
        EXPECT_EQ(viewer.result(), QDialog::Accepted);
    });
    const QByteArray pdf = ReadAll(dir.filePath(QStringLiteral("print.pdf")));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPages(pdf), 2);
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595"));  // A4 portrait
}

TEST_F(PlanningPrintTest, PagesLaidOutForOnePrinterAreFittedToAnother) {
    dialog->show();
    preview([&](PlanningViewer& viewer) {
        const QSizeF laidOut = viewer.pages().pages.at(0).size;
        viewer.choosePrinter = [](desktop::Printer& printer) {
            printer.qprinter().setPageSize(QPageSize(QPageSize::Letter));
            printer.qprinter().setResolution(300);
            return true;
        };
        QTest::mouseClick(viewer.button(QStringLiteral("BtnParPrt")), Qt::LeftButton);
        EXPECT_EQ(viewer.pages().pages.at(0).size, laidOut);  // not laid out again
        QTest::mouseClick(viewer.button(QStringLiteral("BtnImprim")), Qt::LeftButton);
    });
    const QByteArray pdf = ReadAll(dir.filePath(QStringLiteral("print.pdf")));
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 612"));  // Letter portrait
}

TEST_F(PlanningPrintTest, APrinterThatCannotStartIsReportedAndTheViewerStays) {
    dialog->printer().qprinter().setOutputFileName(
        dir.filePath(QStringLiteral("missing/folder/print.pdf")));
    dialog->show();
    preview([&](PlanningViewer& viewer) {
        QStringList errors;
        viewer.showError = [&](const QString& m) { errors << m; };
        QTest::mouseClick(viewer.button(QStringLiteral("BtnImprim")), Qt::LeftButton);
        EXPECT_EQ(errors, QStringList{planning_texts::PrintFailed()});
        EXPECT_TRUE(viewer.isVisible());
    });
}

// Without a loadable print module "Prévisualiser" says why and opens no
// viewer; the dialog runs on, and the module installed since is taken.
TEST_F(PlanningPrintTest, WithoutThePrintModulePreviewSaysWhyAndOpensNoViewer) {
    QTemporaryDir empty;
    const QString module = empty.filePath(QStringLiteral("velmora-print.so"));
    TFRepPlanning planning(form->context());
    QStringList errors;
    planning.showError = [&](const QString& m) { errors << m; };
    int viewers = 0;
    planning.showViewer = [&](PlanningViewer&) { ++viewers; };
    planning.show();
    desktop::SetPrintModulePath(module);
    QTest::mouseClick(planning.findChild<QPushButton*>(QStringLiteral("BtnPreview")),
                      Qt::LeftButton);
    EXPECT_EQ(errors, QStringList{desktop::print_texts::ModuleMissing(module)});
    EXPECT_EQ(viewers, 0);
    EXPECT_TRUE(planning.isVisible());
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_PRINT_MODULE), module));
    QTest::mouseClick(planning.findChild<QPushButton*>(QStringLiteral("BtnPreview")),
                      Qt::LeftButton);
    desktop::SetPrintModulePath(QStringLiteral(VELMORA_PRINT_MODULE));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(viewers, 1);
}

// The fortnight builds its own weeks: the week page keeps its week, heading
// and lists, and the shared reference date is the one it had.
TEST_F(PlanningPrintTest, FortnightLeavesTheWeekPageAsItWas) {
    form->showPage(PageIndex::Week);
    QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("BtnWeekRight")),
                      Qt::LeftButton);
    const QDateTime reference = form->context().state.referenceDate;
    const QString heading = form->findChild<QLabel*>(QStringLiteral("LabelHeaderWeek"))->text();
    const auto* page = form->findChild<views::WeekPage*>();
    const auto before = page->week().items;

    dialog->show();
    child<QRadioButton>("RadioGroup1Quinzaine")->click();
    click("SpinButton1Up");  // the fortnight from 6 April
    preview([&](PlanningViewer& viewer) {
        EXPECT_EQ(viewer.objectName(), S(u"TFRepSem"));
        EXPECT_EQ(viewer.button(QStringLiteral("BtnFirst"))->toolTip(), S(u"première page"));
        ASSERT_EQ(viewer.pages().pages.size(), 1u);
        const report::PreparedPage& sheet = viewer.pages().pages[0];
        EXPECT_GT(sheet.size.width(), sheet.size.height());  // landscape
        const QString text = report::PageText(sheet);
        EXPECT_TRUE(text.contains(S(u"Semaine n°15 du 6 avril au 12/04/2026")));
        EXPECT_TRUE(text.contains(S(u"Semaine n°16 du 13 avril au 19/04/2026")));
        EXPECT_TRUE(text.contains(S(u"Exposé de SVT")));
        EXPECT_FALSE(text.contains(S(u"Acheter un classeur")));  // done
        EXPECT_FALSE(text.contains(S(u"Aujourd'hui")));
        EXPECT_EQ(text.count(S(u"Piscine")), 2);  // both Wednesdays

        const QString pdfPath = dir.filePath(QStringLiteral("quinzaine"));
        viewer.choosePdfFile = [&] { return pdfPath; };
        QTest::mouseClick(viewer.button(QStringLiteral("BtnPdf")), Qt::LeftButton);
        const QByteArray pdf = ReadAll(pdfPath + QStringLiteral(".pdf"));
        EXPECT_EQ(PdfPages(pdf), 1);
        EXPECT_TRUE(pdf.contains("/MediaBox [0 0 842"));  // A4 landscape, the whole sheet
        // A copy to look at, when asked for.
        const QString keep = qEnvironmentVariable("VELMORA_PLANNING_PDF_DIR");
        if (!keep.isEmpty())
            QFile::copy(pdfPath + QStringLiteral(".pdf"), keep + QStringLiteral("/quinzaine.pdf"));
    });

    EXPECT_EQ(form->context().state.referenceDate, reference);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LabelHeaderWeek"))->text(), heading);
    EXPECT_EQ(page->week().items, before);
}

TEST_F(PlanningPrintTest, MonthlyPdfOnWholeSheets) {
    dialog->show();
    for (int i = 0; i < 2; ++i) click("SpinButton2Up");
    preview([&](PlanningViewer& viewer) {
        const QString pdfPath = dir.filePath(QStringLiteral("mensuel.pdf"));
        viewer.choosePdfFile = [&] { return pdfPath; };
        QTest::mouseClick(viewer.button(QStringLiteral("BtnPdf")), Qt::LeftButton);
        const QByteArray pdf = ReadAll(pdfPath);
        EXPECT_EQ(PdfPages(pdf), 3);
        EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595"));
        const QString keep = qEnvironmentVariable("VELMORA_PLANNING_PDF_DIR");
        if (!keep.isEmpty()) {
            QFile::copy(pdfPath, keep + QStringLiteral("/mensuel.pdf"));
            viewer.resize(900, 700);
            viewer.grab().save(keep + QStringLiteral("/viewer.png"));
            dialog->grab().save(keep + QStringLiteral("/dialog.png"));
        }
    });
}

}  // namespace
}  // namespace velmora::printing
