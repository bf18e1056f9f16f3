#include "printing/ui/report_printer.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include "platform/desktop/print_support.h"

namespace velmora::printing {

bool PrintPages(desktop::Printer& printer, const report::PreparedReport& report, int from, int to) {
    const int count = int(report.pages.size());
    if (count == 0) return false;
    if (from <= 0) from = 1;
    if (to <= 0 || to > count) to = count;
    if (from > to) return false;
    // Copies the driver does not make itself are drawn again.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QPagedPaintDevice& device = printer.device();
    QPainter painter;
    if (!painter.begin(&device)) return false;
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int n = from; n <= to; ++n) {
            if (!first && !device.newPage()) return false;
            first = false;
            const report::PreparedPage& page = report.pages[size_t(n - 1)];
            const QRectF area = device.pageLayout().paintRectPixels(printer.resolution());
            QSizeF fitted = page.size.scaled(area.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), fitted);
            target.moveCenter(QRectF(QPointF(0, 0), area.size()).center());
            report::DrawPage(painter, page, target);
        }
    }
    return painter.end();
}

bool PrintWithDialog(QWidget* parent, const report::PreparedReport& report) {
    if (report.pages.empty()) return false;
    const std::unique_ptr<desktop::Printer> printer = desktop::NewPrinter();
    QPagedPaintDevice& device = printer->device();
    const QSizeF size = report.pages.front().size;
    device.setPageSize(
        QPageSize(size.width() <= size.height() ? size : size.transposed(), QPageSize::Millimeter));
    device.setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
    printer->setDocName(report.name);
    desktop::Printer::Pages pages;
    if (!printer->askPrintDialog(parent, QString(), int(report.pages.size()), &pages)) return false;
    return PrintPages(*printer, report, pages.from, pages.to);
}

}  // namespace velmora::printing
