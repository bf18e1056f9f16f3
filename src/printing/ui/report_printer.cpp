#include "printing/ui/report_printer.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace velmora::printing {

bool PrintPages(QPrinter& printer, const report::PreparedReport& report, int from, int to) {
    const int count = int(report.pages.size());
    if (count == 0) return false;
    if (from <= 0) from = 1;
    if (to <= 0 || to > count) to = count;
    if (from > to) return false;
    // Copies the driver does not make itself are drawn again.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int n = from; n <= to; ++n) {
            if (!first && !printer.newPage()) return false;
            first = false;
            const report::PreparedPage& page = report.pages[size_t(n - 1)];
            const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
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
    QPrinter printer(QPrinter::HighResolution);
    const QSizeF size = report.pages.front().size;
    printer.setPageSize(
        QPageSize(size.width() <= size.height() ? size : size.transposed(), QPageSize::Millimeter));
    printer.setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
    printer.setDocName(report.name);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, int(report.pages.size()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    int from = 0, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    return PrintPages(printer, report, from, to);
}

}  // namespace velmora::printing
