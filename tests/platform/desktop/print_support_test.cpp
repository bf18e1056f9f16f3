// The print module loaded on first use: its printers print, and without a
// usable module every printer asked for says why in French.

#include "platform/desktop/print_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "common/error.h"
#include "support/broken_modules.h"

namespace velmora::desktop {
namespace {

using namespace Qt::StringLiterals;

// Puts the built module back whatever the test did.
struct ModuleRestorer {
    ~ModuleRestorer() { SetPrintModulePath(QStringLiteral(VELMORA_PRINT_MODULE)); }
};

QString Message(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.message();
    }
    return u"<no error>"_qs;
}

TEST(PrintModule, ItsPrinterIsAHighResolutionQPrinterThatPrints) {
    QTemporaryDir dir;
    const std::unique_ptr<Printer> printer = NewPrinter();
    QPrinter& qt = printer->qprinter();
    EXPECT_EQ(static_cast<QPaintDevice*>(&printer->device()), static_cast<QPaintDevice*>(&qt));
    EXPECT_EQ(printer->resolution(), QPrinter(QPrinter::HighResolution).resolution());
    printer->setDocName(u"Velmora Planning"_qs);
    EXPECT_EQ(qt.docName(), u"Velmora Planning"_qs);
    printer->setCopyCount(3);
    EXPECT_EQ(qt.copyCount(), 3);
    EXPECT_EQ(printer->copyCount(), 3);
    EXPECT_EQ(printer->supportsMultipleCopies(), qt.supportsMultipleCopies());

    qt.setOutputFormat(QPrinter::PdfFormat);
    qt.setOutputFileName(dir.filePath(u"two.pdf"_qs));
    QPagedPaintDevice& device = printer->device();
    ASSERT_TRUE(device.setPageOrientation(QPageLayout::Landscape));
    EXPECT_EQ(qt.pageLayout().orientation(), QPageLayout::Landscape);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&device));
    painter.drawText(QPointF(100, 100), u"une"_qs);
    ASSERT_TRUE(device.newPage());
    painter.drawText(QPointF(100, 100), u"deux"_qs);
    ASSERT_TRUE(painter.end());
    QFile pdf(dir.filePath(u"two.pdf"_qs));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 2);
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 842"));  // A4 landscape
}

TEST(PrintModule, WithoutAUsableModuleEachPrinterAskedForSaysWhy) {
    ModuleRestorer restorer;
    const velmora::testing::BrokenModules broken(u"velmora-print.so"_qs);
    ASSERT_TRUE(broken.ready);
    const QString& missing = broken.missing;
    const QString& folder = broken.folder;
    const QString& garbage = broken.garbage;
    const QString& noEntry = broken.noEntry;
    const QString otherVersion = QStringLiteral(VELMORA_PRINT_OTHER_VERSION);
    const struct {
        QString module;
        QString said;
    } cases[] = {
        {missing, print_texts::ModuleMissing(missing)},
        {folder, print_texts::ModuleMissing(folder)},
        {garbage, u"Le module d'impression « "_qs + garbage + u" » ne peut pas être chargé ("_qs},
        {noEntry, print_texts::NotThePrintModule(noEntry)},
        {otherVersion, print_texts::ModuleOtherVersion(otherVersion)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module.toStdString());
        SetPrintModulePath(c.module);
        const QString said = Message([] { NewPrinter(); });
        EXPECT_TRUE(said.startsWith(c.said)) << qPrintable(said);
        EXPECT_TRUE(said.endsWith(u"rien ne peut être imprimé. Réinstallez Velmora."_qs))
            << qPrintable(said);
        // Asked again, it says the same: nothing is kept of a failed load.
        EXPECT_EQ(Message([] { NewPrinter(); }), said);
    }

    // The module installed since: taken at the next call.
    SetPrintModulePath(missing);
    EXPECT_THROW(NewPrinter(), Error);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_PRINT_MODULE), missing));
    EXPECT_NE(NewPrinter(), nullptr);
}

TEST(PrintModule, TheDefaultIsBesideTheProgram) {
    EXPECT_EQ(DefaultPrintModulePath(),
              QCoreApplication::applicationDirPath() + u"/velmora-print.so"_qs);
}

}  // namespace
}  // namespace velmora::desktop
