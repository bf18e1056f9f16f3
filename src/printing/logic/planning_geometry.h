#pragma once

// The page geometry of the printed plannings, in pixels of the printer the
// pages are laid out for: the header, footer and body boxes and the row
// height. The layout's fixed offsets (margins, gaps, pens, icon insets) are
// pixel counts meant for a printer of 300 dots per inch or more; on a
// coarser printer they shrink in proportion, so that nothing is drawn
// outside the page or over the footer.

#include <QSize>

namespace velmora::printing {

enum class PlanningKind { Monthly, Fortnight };

// Edges as the layout names them: right and bottom are the first pixel past.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

struct PlanningGeometry {
    PlanningKind kind = PlanningKind::Monthly;
    int dpiX = 600;
    int dpiY = 600;
    int pageWidth = 0;   // PW: the printable width
    int pageHeight = 0;  // PH
    PixelBox header;
    PixelBox footer;
    PixelBox body;
    int rowHeight = 0;  // monthly: the base row height

    // A fixed offset of the layout, in pixels of this printer.
    int fixed(int pixels) const;
    // Pixel units to millimetres on paper.
    double mmX(double pixels) const { return pixels * 25.4 / dpiX; }
    double mmY(double pixels) const { return pixels * 25.4 / dpiY; }
};

// Resolution from which the fixed offsets are used as they stand.
inline constexpr int kFullOffsetsDpi = 300;

// `printable` is the printer's printable area in its own pixels, already in
// the kind's orientation (portrait for the monthly pages, landscape for the
// fortnight). A resolution below 1 counts as 1.
PlanningGeometry PlanningGeometryFor(PlanningKind kind, QSize printable, int dpiX, int dpiY);

}  // namespace velmora::printing
