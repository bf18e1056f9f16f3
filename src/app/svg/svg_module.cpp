// velmora-svg.so: the one part of the program that links Qt Svg, loaded by
// RenderSvgThroughModule (app/ui/svg_module.h) when a picture not drawn at
// build time is first drawn.

#include "app/ui/svg_module.h"

#include "app/ui/render_svg.h"

namespace {

QImage Draw(const QString& svgFile, QSize pixels) { return velmora::RenderSvg(svgFile, pixels); }

}  // namespace

extern "C" Q_DECL_EXPORT velmora::SvgDrawing velmora_svg_drawing(int version) {
    if (version != velmora::kSvgModuleVersion) return nullptr;
    return &Draw;
}
