#include "app/ui/skinned_frame_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

// The skin and every other picture of the program are compiled in.
static void InitVelmoraResources() { Q_INIT_RESOURCE(velmora); }

namespace velmora {

SkinnedFrameWidget::SkinnedFrameWidget(const QString& skin, QSize size, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    InitVelmoraResources();
    setFixedSize(size);
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage picture = DrawSvg(skin, size * dpr);
    // The shape is the picture's at the window's size in pixels (the same
    // picture when the two sizes are the same), stored at build time with
    // the skin drawn then.
    const bool sameSize = qFuzzyCompare(dpr, 1.0);
    const PictureShape shape =
        PrerenderedShapeOf(skin, size, sameSize ? picture : DrawSvg(skin, size));
    setMask(shape.region);
    const bool opaque = sameSize && shape.opaque;
    // An opaque picture is drawn as the same pixels without an alpha
    // channel: copied onto the window rather than blended.
    if (opaque) picture.reinterpretAsFormat(QImage::Format_RGB32);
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
