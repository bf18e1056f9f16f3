#pragma once

// An SVG drawn into a transparent image of `pixels`: the program's own
// pictures at run time, and the skin drawn once at build time
// (tools/render_skin.cpp), through this one function so the two agree.

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

namespace velmora {

inline QImage RenderSvg(const QString& svgFile, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer svg(svgFile);
    QPainter p(&image);
    svg.render(&p, QRectF(QPointF(0, 0), pixels));
    return image;
}

}  // namespace velmora
