// velmora-print.so: the one part of the program that links Qt Print Support,
// loaded by desktop::NewPrinter() at the first print or preview.

#include <QPrintDialog>
#include <QPrinter>

#include "platform/desktop/printer.h"

namespace velmora::desktop {
namespace {

class QtPrinter final : public Printer {
public:
    QtPrinter() : printer_(QPrinter::HighResolution) {}

    QPagedPaintDevice& device() override { return printer_; }
    QPrinter& qprinter() override { return printer_; }
    int resolution() const override { return printer_.resolution(); }
    void setDocName(const QString& name) override { printer_.setDocName(name); }
    int copyCount() const override { return printer_.copyCount(); }
    void setCopyCount(int count) override { printer_.setCopyCount(count); }
    bool supportsMultipleCopies() const override { return printer_.supportsMultipleCopies(); }

    bool askPrintDialog(QWidget* parent, const QString& objectName, int lastPage,
                        Pages* chosen) override {
        QPrintDialog dialog(&printer_, parent);
        if (!objectName.isEmpty()) dialog.setObjectName(objectName);
        if (lastPage > 0) {
            dialog.setMinMax(1, lastPage);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        }
        if (dialog.exec() != QDialog::Accepted) return false;
        if (chosen != nullptr) {
            *chosen = {};
            if (printer_.printRange() == QPrinter::PageRange)
                *chosen = {printer_.fromPage(), printer_.toPage()};
        }
        return true;
    }

private:
    QPrinter printer_;
};

class QtPrinters final : public PrinterFactory {
public:
    std::unique_ptr<Printer> newPrinter() const override { return std::make_unique<QtPrinter>(); }
};

}  // namespace
}  // namespace velmora::desktop

extern "C" Q_DECL_EXPORT const velmora::desktop::PrinterFactory* velmora_print_support(
    int version) {
    if (version != velmora::desktop::kPrintModuleVersion) return nullptr;
    static const velmora::desktop::QtPrinters printers;
    return &printers;
}
