#pragma once

// A borderless window whose shape and background come from a picture: its
// white pixels are outside the window (app/logic/picture_shape.h), and a press
// anywhere on the picture moves the window, as a title bar would.

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include "app/ui/prerendered_pictures.h"

namespace velmora {

class SkinnedFrameWidget : public QWidget {
    Q_OBJECT
public:
    // `skin` is an SVG resource drawn at `size`, the window's fixed size.
    SkinnedFrameWidget(const QString& skin, QSize size, QWidget* parent = nullptr);

    // The picture painted as the window's ground.
    const QPixmap& skin() const { return skin_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap skin_;
    // Fallback drag where the window system has no system move.
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace velmora
