#include "accessories/ui/plain_text_printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include "accessories/logic/accessories_texts.h"
#include "common/error.h"
#include "platform/desktop/print_support.h"

namespace velmora::accessories {

SystemPrinter::SystemPrinter() = default;

SystemPrinter::~SystemPrinter() = default;

int SystemPrinter::askCopies(QWidget* parent) {
    if (!printer_) {
        printer_ = desktop::NewPrinter();
        printer_->setDocName(texts::PrintHeading());
    }
    printer_->setCopyCount(1);
    if (!printer_->askPrintDialog(parent, QString(), 0, nullptr)) return 0;
    const int copies = std::max(1, printer_->copyCount());
    // Each copy is a job of its own: the driver is not asked for copies.
    printer_->setCopyCount(1);
    return copies;
}

void SystemPrinter::printJob(const QStringList& lines) {
    if (!printer_ || !PrintPlainText(*printer_, lines)) throw Error(texts::PrintError());
}

bool PrintPlainText(desktop::Printer& printer, const QStringList& lines) {
    QPagedPaintDevice& device = printer.device();
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QFont font(QStringLiteral("Courier New"), 10);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const QRectF page =
        device.pageLayout()
            .paintRectPixels(printer.resolution())
            .translated(-device.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    const qreal lineHeight = metrics.lineSpacing();
    qreal y = 0;
    for (const QString& line : lines) {
        // A long line goes on over as many printed lines as it needs.
        QTextLayout layout(line.isEmpty() ? QStringLiteral(" ") : line, font, &device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTabStopDistance(metrics.horizontalAdvance(u' ') * 8);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QTextLine> parts;
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            part.setLineWidth(page.width());
            parts.append(part);
        }
        layout.endLayout();
        for (const QTextLine& part : parts) {
            if (y + lineHeight > page.height() && y > 0) {
                if (!device.newPage()) return false;
                y = 0;
            }
            part.draw(&painter, QPointF(0, y - part.y()));
            y += lineHeight;
        }
    }
    return painter.end();
}

}  // namespace velmora::accessories
