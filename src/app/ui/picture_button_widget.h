#pragma once

// A picture button: an SVG picture (or one of the image list's) that lights
// up under the mouse and greys out when disabled. The hint is its tool tip.

#include <QAbstractButton>
#include <QString>

namespace velmora {

class PictureButtonWidget : public QAbstractButton {
    Q_OBJECT
public:
    // `picture` is an SVG resource path.
    PictureButtonWidget(const QString& objectName, const QString& picture, const QString& hint,
                        QWidget* parent);
    // A picture of the image list, drawn at the button's size.
    PictureButtonWidget(const QString& objectName, int imageIndex, const QString& hint,
                        QWidget* parent);

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage render(QSize pixels) const;

    QString picture_;
    int imageIndex_ = -1;
    bool hover_ = false;
};

}  // namespace velmora
