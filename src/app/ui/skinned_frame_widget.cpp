#include "app/ui/skinned_frame_widget.h"

#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

// The skin and every other picture of the program are compiled in.
static void InitVelmoraResources() { Q_INIT_RESOURCE(velmora); }

namespace velmora {

QImage WhitePixels(const QImage& picture) {
    const QImage source = picture.format() == QImage::Format_ARGB32_Premultiplied
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage mask(source.size(), QImage::Format_MonoLSB);
    mask.fill(0);
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* bits = mask.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = line[x];
            // Made opaque the way Qt makes a premultiplied pixel opaque: an
            // opaque pixel stays as it is, any other is unpremultiplied.
            const bool white = qAlpha(p) == 255 ? p == 0xffffffffu
                                                : (qUnpremultiply(p) | 0xff000000u) == 0xffffffffu;
            if (white) bits[x >> 3] = uchar(bits[x >> 3] | (1u << (x & 7)));
        }
    }
    return mask;
}

SkinnedFrameWidget::SkinnedFrameWidget(const QString& skin, QSize size, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    InitVelmoraResources();
    setFixedSize(size);
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage picture = DrawSvg(skin, size * dpr);
    // The shape is the picture at the window's size in pixels: the same one
    // when the two sizes are the same.
    setMask(
        QBitmap::fromImage(WhitePixels(qFuzzyCompare(dpr, 1.0) ? picture : DrawSvg(skin, size))));
    picture.setDevicePixelRatio(dpr);
    skin_ = QPixmap::fromImage(std::move(picture));
}

void SkinnedFrameWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, skin_);
}

void SkinnedFrameWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // The window system moves the window, as by a title bar.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void SkinnedFrameWidget::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
    QWidget::mouseMoveEvent(event);
}

void SkinnedFrameWidget::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

}  // namespace velmora
