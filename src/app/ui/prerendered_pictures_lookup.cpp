#include <QDateTime>
#include <QFileInfo>
#include <QPixmap>
#include <QPixmapCache>

#include "app/ui/prerendered_pictures.h"
#include "app/ui/svg_module.h"

namespace velmora {

namespace {

const PrerenderedPicture* Prerendered(const QString& resource, QSize pixels) {
    for (int i = 0; i < kPrerenderedPictureCount; ++i) {
        const PrerenderedPicture& p = kPrerenderedPictures[i];
        if (pixels == QSize(p.width, p.height) && resource == QLatin1String(p.resource)) return &p;
    }
    return nullptr;
}

}  // namespace

QImage PrerenderedSvg(const QString& resource, QSize pixels) {
    const PrerenderedPicture* p = Prerendered(resource, pixels);
    if (!p) return {};
    return QImage(reinterpret_cast<const uchar*>(p->pixels), p->width, p->height,
                  qsizetype(p->width) * 4, QImage::Format_ARGB32_Premultiplied);
}

PictureShape PrerenderedShapeOf(const QString& resource, QSize pixels, const QImage& picture) {
    const PrerenderedPicture* p = Prerendered(resource, pixels);
    if (!p || !p->shape || picture.format() != QImage::Format_ARGB32_Premultiplied ||
        picture.constBits() != reinterpret_cast<const uchar*>(p->pixels))
        return ShapeOf(picture);
    return ShapeOf(picture, QByteArrayView(p->shape, p->shapeBytes), p->fingerprint);
}

QImage DrawSvg(const QString& resource, QSize pixels) {
    QImage image = PrerenderedSvg(resource, pixels);
    return image.isNull() ? RenderSvgThroughModule(resource, pixels) : image;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 32, 64, 128})
        icon.addPixmap(QPixmap::fromImage(DrawSvg(QStringLiteral(":/velmora.svg"), {side, side})));
    return icon;
}

namespace {

template <typename T>
void AppendQtHex(QString& key, T value) {
    static const char16_t digits[] = u"0123456789abcdef";
    for (size_t i = 0; i < sizeof(T); ++i) {
        const auto byte = unsigned((value >> (8 * i)) & 0xff);
        key += QChar(digits[byte & 15]);
        key += QChar(digits[byte >> 4]);
    }
}

QString FileKey(const QFileInfo& info) {
    QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath();
    AppendQtHex(key, uint(info.lastModified().toSecsSinceEpoch()));
    AppendQtHex(key, quint64(info.size()));
    AppendQtHex(key, uint(0));  // QPlatformPixmap::PixmapType
    return key;
}

}  // namespace

QString QtPixmapFileKey(const QString& fileName) { return FileKey(QFileInfo(fileName)); }

int SeedQtStylePictures() {
    int seeded = 0;
    for (int i = 0; i < kQtStylePictureCount; ++i) {
        const QtStylePicture& p = kQtStylePictures[i];
        const QFileInfo info(QString::fromLatin1(p.resource));
        if (!info.exists() || info.size() != p.fileSize ||
            info.lastModified().toSecsSinceEpoch() != p.modified)
            continue;
        const QImage image(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height,
                           qsizetype(p.width) * 4,
                           p.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (QPixmapCache::insert(FileKey(info), QPixmap::fromImage(image))) ++seeded;
    }
    return seeded;
}

}  // namespace velmora
