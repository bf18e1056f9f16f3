#include "app/ui/picture_button_widget.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "app/ui/prerendered_pictures.h"
#include "platform/images/image_list.h"

namespace velmora {

namespace {
constexpr int kAnimationStep = 90;  // ms
constexpr int kAnimationPhases = 16;
constexpr qreal kBob = 3.0;  // pixels up at the top of a bob
}  // namespace

PictureButtonWidget::PictureButtonWidget(const QString& objectName, const QString& picture,
                                         const QString& hint, QWidget* parent)
    : QAbstractButton(parent), picture_(picture) {
    setObjectName(objectName);
    setToolTip(hint);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
    timer_.setInterval(kAnimationStep);
    connect(&timer_, &QTimer::timeout, this, [this] {
        phase_ = (phase_ + 1) % kAnimationPhases;
        update();
    });
}

void PictureButtonWidget::setAnimated(bool on) {
    animated_ = on;
    if (!on) phase_ = 0;
    followAnimation();
    update();
}

// Runs only while it can be seen: a hidden page or a locked button costs nothing.
void PictureButtonWidget::followAnimation() {
    if (animated_ && isVisible() && isEnabled())
        timer_.start();
    else
        timer_.stop();
}

void PictureButtonWidget::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    followAnimation();
}

void PictureButtonWidget::hideEvent(QHideEvent* event) {
    QAbstractButton::hideEvent(event);
    followAnimation();
}

void PictureButtonWidget::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) followAnimation();
}

PictureButtonWidget::PictureButtonWidget(const QString& objectName, int imageIndex,
                                         const QString& hint, QWidget* parent)
    : PictureButtonWidget(objectName, QString(), hint, parent) {
    imageIndex_ = imageIndex;
}

QImage PictureButtonWidget::render(QSize pixels) const {
    QImage image;
    if (imageIndex_ >= 0) {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        PaintImageListIcon(p, QRectF(QPointF(0, 0), pixels), imageIndex_);
    } else {
        image = DrawSvg(picture_, pixels);  // the top row's were drawn at build time
    }
    if (!isEnabled()) {
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int a = qAlpha(line[x]) / 3;
                const int g = qGray(line[x]) * a / qMax(1, qAlpha(line[x]));
                line[x] = qRgba(g, g, g, a);
            }
        }
    }
    return image;
}

void PictureButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isEnabled() && (hover_ || isDown())) {
        p.setPen(QPen(QColor(29, 94, 38), 1));
        p.setBrush(QColor(255, 255, 255, isDown() ? 200 : 130));
        p.drawRoundedRect(area, 6, 6);
    }
    const int inset = imageIndex_ >= 0 ? 6 : 3;
    QRectF target = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (isDown()) target.translate(1, 1);
    if (animated_ && phase_ > 0)
        target.translate(0, -kBob * std::abs(std::sin(M_PI * phase_ / kAnimationPhases)));
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (target.size() * dpr).toSize();
    if (drawn_.size() != pixels || drawnEnabled_ != isEnabled() ||
        !qFuzzyCompare(drawn_.devicePixelRatio(), dpr)) {
        drawn_ = render(pixels);
        drawn_.setDevicePixelRatio(dpr);
        drawnEnabled_ = isEnabled();
    }
    p.drawImage(target.topLeft(), drawn_);
}

void PictureButtonWidget::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PictureButtonWidget::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace velmora
