#pragma once

// Drawing a planning page in printer pixels, recorded as the report
// engine's drawing items (in millimetres), so the pages are drawn the same
// way on the viewer, on any printer and into a PDF.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <vector>

#include "platform/report/prepared_report.h"
#include "printing/logic/planning_geometry.h"

namespace velmora::printing {

struct PlanningFont {
    QString family;
    double points = 9;
    bool bold = false;
};

class PlanningCanvas {
public:
    explicit PlanningCanvas(const PlanningGeometry& geometry);

    const PlanningGeometry& geometry() const { return g_; }
    // Finishes the current page (if any) and begins a new one.
    void newPage();
    int pageCount() const { return int(pages_.size()); }
    std::vector<report::PreparedPage> takePages() { return std::move(pages_); }

    void fill(const PixelBox& box, const QColor& color);
    // A line `width` pixels thick, centred on the segment.
    void line(int x1, int y1, int x2, int y2, int width, const QColor& color);
    void rect(const PixelBox& box, int pen, const QColor& color, const QColor& fill);
    // Corners of `corner` × `corner` pixels, as the layout gives them.
    void roundRect(const PixelBox& box, int corner, int pen, const QColor& color,
                   const QColor& fill);
    // One line of text clipped to `box`; `align` is a Qt::Alignment.
    void text(const PixelBox& box, const QString& text, const PlanningFont& font, int align,
              const QColor& color = Qt::black);
    // An image of the main window's image list, fitted into the box.
    void icon(const PixelBox& box, int imageIndex);

    // Text measures in this printer's pixels.
    int textWidth(const QString& text, const PlanningFont& font) const;
    int textHeight(const PlanningFont& font) const;

private:
    QRectF mm(const PixelBox& box) const;
    report::PreparedPage& page();

    PlanningGeometry g_;
    std::vector<report::PreparedPage> pages_;
    QHash<int, QImage> icons_;  // painted once, shared by every item that shows them
};

}  // namespace velmora::printing
