#include <QPixmap>

#include "app/ui/prerendered_pictures.h"
#include "app/ui/render_svg.h"

namespace velmora {

QImage PrerenderedSvg(const QString& resource, QSize pixels) {
    for (int i = 0; i < kPrerenderedPictureCount; ++i) {
        const PrerenderedPicture& p = kPrerenderedPictures[i];
        if (pixels == QSize(p.width, p.height) && resource == QLatin1String(p.resource))
            return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height,
                          qsizetype(p.width) * 4, QImage::Format_ARGB32_Premultiplied);
    }
    return {};
}

QImage DrawSvg(const QString& resource, QSize pixels) {
    QImage image = PrerenderedSvg(resource, pixels);
    return image.isNull() ? RenderSvg(resource, pixels) : image;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 32, 64, 128})
        icon.addPixmap(QPixmap::fromImage(DrawSvg(QStringLiteral(":/velmora.svg"), {side, side})));
    return icon;
}

}  // namespace velmora
