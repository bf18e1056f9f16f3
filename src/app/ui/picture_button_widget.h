#pragma once

// A picture button: an SVG picture (or one of the image list's) that lights
// up under the mouse and greys out when disabled. The hint is its tool tip.

#include <QAbstractButton>
#include <QString>
#include <QTimer>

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

    // The picture bobs up and down while the button is shown and enabled.
    void setAnimated(bool on);
    bool isAnimated() const { return animated_; }
    QTimer& animationTimer() { return timer_; }  // tests drive it
    int animationPhase() const { return phase_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QImage render(QSize pixels) const;
    void followAnimation();

    QString picture_;
    int imageIndex_ = -1;
    // The picture last drawn, kept for the next paint at the same size and state.
    QImage drawn_;
    bool drawnEnabled_ = true;
    bool hover_ = false;
    bool animated_ = false;
    int phase_ = 0;
    QTimer timer_;
};

}  // namespace velmora
