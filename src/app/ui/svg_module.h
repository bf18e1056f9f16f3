#pragma once

// The picture module (src/app/svg, velmora-svg.so beside the executable): an
// SVG of the program's resources drawn into a transparent image, through the
// same RenderSvg (render_svg.h) that draws the first frame's pictures at
// build time. The module alone links Qt Svg, whose library would otherwise
// load at every start: the first frame takes the pictures drawn at build
// time (DrawSvg), and a picture at another size or pixel ratio (a page's
// column of stars, a sub-page's buttons, a screen scaled up) loads the module
// when first drawn.

#include <QImage>
#include <QString>

namespace velmora {

// The module's one entry: `extern "C" SvgDrawing velmora_svg_drawing(int)`.
// It answers nullptr to another version, so a module left by an older
// install is refused instead of being called through a changed interface.
using SvgDrawing = QImage (*)(const QString& svgFile, QSize pixels);
inline constexpr char kSvgModuleEntry[] = "velmora_svg_drawing";
inline constexpr int kSvgModuleVersion = 1;
using SvgModuleEntry = SvgDrawing (*)(int version);

// RenderSvg through the module, loaded at the first call and kept for the
// run. Without a usable module the picture is left transparent, of the size
// asked for, and one line on standard error says why (once per module).
QImage RenderSvgThroughModule(const QString& svgFile, QSize pixels);

// The module beside the running executable.
QString DefaultSvgModulePath();
// The module used from now on (empty: the default); one already loaded is
// left, its drawing no longer used.
void SetSvgModulePath(const QString& path);

}  // namespace velmora
