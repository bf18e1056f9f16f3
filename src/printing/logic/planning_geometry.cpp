#include "printing/logic/planning_geometry.h"

#include <algorithm>

namespace velmora::printing {

namespace {

// a × b / c rounded to the nearest integer (multiply first), for sizes.
int MulDivRound(int a, int b, int c) {
    const long long n = static_cast<long long>(a) * b;
    return static_cast<int>((n + c / 2) / c);
}

}  // namespace

int PlanningGeometry::fixed(int pixels) const {
    const int dpi = std::min(dpiX, dpiY);
    if (dpi >= kFullOffsetsDpi) return pixels;
    return MulDivRound(pixels, dpi, kFullOffsetsDpi);
}

PlanningGeometry PlanningGeometryFor(PlanningKind kind, QSize printable, int dpiX, int dpiY) {
    PlanningGeometry g;
    g.kind = kind;
    g.dpiX = std::max(1, dpiX);
    g.dpiY = std::max(1, dpiY);
    g.pageWidth = std::max(0, printable.width());
    g.pageHeight = std::max(0, printable.height());
    const int pw = g.pageWidth;
    const int ph = g.pageHeight;
    const int side = g.fixed(100);
    const int fiveMm = MulDivRound(g.dpiY, 50, 254);

    g.header = {side, g.fixed(30), pw - side,
                MulDivRound(ph, kind == PlanningKind::Monthly ? 9 : 12, 100)};
    g.footer = {side, ph - MulDivRound(ph, 5, 100), pw - side, ph};
    g.body = {side, g.header.bottom + fiveMm, pw - side, g.footer.top - fiveMm};
    const int bodyHeight = std::max(0, g.body.height());
    g.rowHeight = bodyHeight / (kind == PlanningKind::Monthly ? 55 : 40);
    return g;
}

}  // namespace velmora::printing
