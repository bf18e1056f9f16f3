#include "app/ui/clock_face_widget.h"

#include <QPainter>
#include <QPainterPath>

#include "common/clock.h"

namespace velmora {

ClockFaceWidget::ClockFaceWidget(const Clock& clock, QWidget* parent)
    : QWidget(parent), clock_(clock) {
    setFixedSize(81, 81);
    setAttribute(Qt::WA_TranslucentBackground);
    tick_.setInterval(1000);
    connect(&tick_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    tick_.start();
}

void ClockFaceWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(40.5, 40.5);
    p.setPen(QPen(QColor(29, 94, 38), 2.5));
    p.setBrush(QColor(252, 255, 246));
    p.drawEllipse(QPointF(0, 0), 38.5, 38.5);
    for (int i = 0; i < 60; ++i) {
        p.save();
        p.rotate(i * 6);
        const bool hour = i % 5 == 0;
        p.setPen(QPen(hour ? QColor(29, 94, 38) : QColor(140, 160, 140), hour ? 2.2 : 0.9));
        p.drawLine(QPointF(0, -35), QPointF(0, hour ? -29 : -32.5));
        p.restore();
    }
    const QTime t = clock_.now().time();
    auto hand = [&p](qreal angle, qreal length, qreal width, QColor colour) {
        p.save();
        p.rotate(angle);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 5), QPointF(0, -length));
        p.restore();
    };
    hand(30.0 * (t.hour() % 12) + t.minute() / 2.0, 19, 4.0, QColor(30, 30, 30));
    hand(6.0 * t.minute() + t.second() / 10.0, 29, 2.8, QColor(30, 30, 30));
    hand(6.0 * t.second(), 32, 1.2, QColor(220, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QPointF(0, 0), 2.6, 2.6);
}

}  // namespace velmora
