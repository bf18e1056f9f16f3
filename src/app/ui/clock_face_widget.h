#pragma once

// The running analog clock face at the top left of the main window.

#include <QTimer>
#include <QWidget>

namespace velmora {

class Clock;

class ClockFaceWidget : public QWidget {
    Q_OBJECT
public:
    explicit ClockFaceWidget(const Clock& clock, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Clock& clock_;
    QTimer tick_;
};

}  // namespace velmora
