#include "accessories/ui/plain_text_printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>

#include "accessories/logic/accessories_texts.h"
#include "common/error.h"

namespace velmora::accessories {

SystemPrinter::SystemPrinter() : printer_(new QPrinter(QPrinter::HighResolution)) {
    printer_->setDocName(texts::PrintHeading());
}

SystemPrinter::~SystemPrinter() { delete printer_; }

int SystemPrinter::askCopies(QWidget* parent) {
    printer_->setCopyCount(1);
    QPrintDialog dialog(printer_, parent);
    if (dialog.exec() != QDialog::Accepted) return 0;
    const int copies = std::max(1, printer_->copyCount());
    // Each copy is a job of its own: the driver is not asked for copies.
    printer_->setCopyCount(1);
    return copies;
}

void SystemPrinter::printJob(const QStringList& lines) {
    if (!PrintPlainText(*printer_, lines)) throw Error(texts::PrintError());
}

bool PrintPlainText(QPrinter& printer, const QStringList& lines) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QFont font(QStringLiteral("Courier New"), 10);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const QRectF page =
        printer.pageLayout()
            .paintRectPixels(printer.resolution())
            .translated(-printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    const qreal lineHeight = metrics.lineSpacing();
    qreal y = 0;
    for (const QString& line : lines) {
        // A long line goes on over as many printed lines as it needs.
        QTextLayout layout(line.isEmpty() ? QStringLiteral(" ") : line, font, &printer);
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
                if (!printer.newPage()) return false;
                y = 0;
            }
            part.draw(&painter, QPointF(0, y - part.y()));
            y += lineHeight;
        }
    }
    return painter.end();
}

}  // namespace velmora::accessories
