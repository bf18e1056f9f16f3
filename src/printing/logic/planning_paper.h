#pragma once

// Planning pages are laid out on the printable area; on a whole sheet (a PDF,
// a printer of another size) they are placed at the area's offset or fitted.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "platform/report/prepared_report.h"

namespace velmora::printing {

// The page moved by `offset` (mm) onto a sheet of `paper` (mm).
report::PreparedPage OnPaper(const report::PreparedPage& page, QSizeF paper, QPointF offset);

// Where a page of `page` (mm) is drawn in `area` (device units): as large as
// fits with its proportions kept, centred. Laid out for one printer, a page
// printed on another is scaled so.
QRectF FitPage(QSizeF page, const QRectF& area);

}  // namespace velmora::printing
