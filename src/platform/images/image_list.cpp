#include "platform/images/image_list.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace velmora {

namespace {

const QColor kOutline(40, 40, 40);

void TrafficLight(QPainter& p, int lit) {
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(4.5, 0.5, 7, 15), 2, 2);
    const QColor on[3] = {QColor(235, 30, 30), QColor(255, 170, 0), QColor(30, 200, 40)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == lit ? on[i] : QColor(110, 110, 110));
        p.drawEllipse(QPointF(8, 3.3 + i * 4.7), 1.9, 1.9);
    }
}

void Bell(QPainter& p) {
    QPainterPath bell;
    bell.moveTo(3, 12);
    bell.cubicTo(5, 10.5, 4, 4, 8, 3.5);
    bell.cubicTo(12, 4, 11, 10.5, 13, 12);
    bell.closeSubpath();
    p.setPen(QPen(QColor(140, 90, 0), 0.9));
    p.setBrush(QColor(255, 200, 30));
    p.drawPath(bell);
    p.drawEllipse(QPointF(8, 13.3), 1.4, 1.4);
    p.drawEllipse(QPointF(8, 2.6), 1.0, 1.0);
    // The ringing strokes.
    p.setPen(QPen(QColor(200, 0, 0), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(0.5, 3, 4, 7), 120 * 16, 100 * 16);
    p.drawArc(QRectF(11.5, 3, 4, 7), -40 * 16, 100 * 16);
}

void Tick(QPainter& p) {
    QPainterPath tick;
    tick.moveTo(1.5, 8.5);
    tick.lineTo(6, 13.5);
    tick.lineTo(14.5, 3);
    p.setPen(QPen(QColor(0, 150, 0), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void Cake(QPainter& p) {
    p.setPen(QPen(QColor(120, 60, 20), 0.8));
    p.setBrush(QColor(250, 210, 160));
    p.drawRect(QRectF(2, 9, 12, 5.5));
    p.setBrush(QColor(240, 110, 160));
    p.drawRect(QRectF(2, 8, 12, 2));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const qreal x = 4.5 + i * 3.5;
        p.setBrush(QColor(80, 140, 255));
        p.drawRect(QRectF(x - 0.6, 4, 1.2, 4));
        p.setBrush(QColor(255, 160, 0));
        p.drawEllipse(QPointF(x, 2.8), 0.9, 1.3);
    }
}

void Star(QPainter& p, QColor fill) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? 3.0 : 7.2;
        const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF pt(8 + r * std::cos(a), 8.4 + r * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(fill.darker(160), 0.8));
    p.setBrush(fill);
    p.drawPath(star);
}

void Arrow(QPainter& p, bool right, bool bar, bool twin) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 110, 0));
    auto tri = [&](qreal x) {
        QPolygonF t;
        if (right)
            t << QPointF(x, 3) << QPointF(x + 5.5, 8) << QPointF(x, 13);
        else
            t << QPointF(x + 5.5, 3) << QPointF(x, 8) << QPointF(x + 5.5, 13);
        p.drawPolygon(t);
    };
    if (twin) {
        tri(3);
        tri(8);
    } else {
        tri(5);
    }
    if (bar) p.drawRect(right ? QRectF(12.5, 3, 1.8, 10) : QRectF(1.7, 3, 1.8, 10));
}

void Printer(QPainter& p, bool setup) {
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(QColor(170, 170, 180));
    p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1.2, 1.2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 10, 8, 4.5));
    p.setPen(QPen(QColor(120, 120, 120), 0.6));
    p.drawLine(QPointF(5.5, 12), QPointF(10.5, 12));
    if (setup) {
        p.setPen(QPen(QColor(0, 0, 160), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 15), QPointF(15, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 160));
        p.drawEllipse(QPointF(14.6, 10.4), 1.4, 1.4);
    }
}

void Cross(QPainter& p, QColor colour) {
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void Paint(QPainter& p, int index) {
    switch (index) {
        case kImgOpen:
            p.setPen(QPen(QColor(0, 70, 140), 0.9));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            p.setBrush(QColor(0, 110, 200));
            p.drawRect(QRectF(1.5, 2.5, 13, 3));
            break;
        case kImgClose:
            Cross(p, QColor(190, 0, 0));
            break;
        case kImgAbout:
            p.setPen(QPen(QColor(0, 60, 150), 0.9));
            p.setBrush(QColor(60, 130, 230));
            p.drawEllipse(QRectF(1, 1, 14, 14));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(8, 4.6), 1.3, 1.3);
            p.drawRoundedRect(QRectF(6.9, 6.8, 2.2, 6.2), 0.8, 0.8);
            break;
        case kImgSubjects:
            p.setPen(QPen(QColor(90, 30, 0), 0.8));
            p.setBrush(QColor(200, 70, 40));
            p.drawRect(QRectF(2.5, 1.5, 10, 13));
            p.setBrush(QColor(250, 240, 210));
            p.drawRect(QRectF(12.5, 2.5, 1.8, 11));
            p.setPen(QPen(QColor(255, 230, 150), 1.0));
            p.drawLine(QPointF(5, 5), QPointF(10, 5));
            p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
            break;
        case kImgTimetable:
            p.setPen(QPen(kOutline, 0.8));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 2.5, 13, 12));
            p.setBrush(QColor(210, 40, 40));
            p.drawRect(QRectF(1.5, 2.5, 13, 3));
            p.setPen(QPen(QColor(150, 150, 150), 0.6));
            for (int x = 0; x < 3; ++x)
                p.drawLine(QPointF(4.75 + x * 3.25, 5.5), QPointF(4.75 + x * 3.25, 14.5));
            for (int y = 0; y < 2; ++y)
                p.drawLine(QPointF(1.5, 8.5 + y * 3), QPointF(14.5, 8.5 + y * 3));
            break;
        case kImgFeast:
            Star(p, QColor(255, 205, 0));
            break;
        case kImgResults:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 140, 220));
            p.drawRect(QRectF(2, 9, 3, 5.5));
            p.setBrush(QColor(250, 160, 0));
            p.drawRect(QRectF(6.5, 5, 3, 9.5));
            p.setBrush(QColor(30, 170, 60));
            p.drawRect(QRectF(11, 2, 3, 12.5));
            p.setPen(QPen(kOutline, 0.9));
            p.drawLine(QPointF(1, 14.8), QPointF(15, 14.8));
            break;
        case kImgPeriodic: {
            p.setPen(QPen(QColor(0, 120, 160), 1.8, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 290 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 120, 160));
            p.drawPolygon(QPolygonF()
                          << QPointF(10.5, 0.8) << QPointF(15, 4.5) << QPointF(9.8, 6.3));
            break;
        }
        case kImgPurchases:
            p.setPen(QPen(kOutline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(250, 220, 120));
            p.drawPolygon(QPolygonF() << QPointF(3, 4) << QPointF(14.5, 4) << QPointF(13, 10)
                                      << QPointF(4.5, 10));
            p.drawLine(QPointF(0.8, 1.5), QPointF(3, 4));
            p.setBrush(kOutline);
            p.drawEllipse(QPointF(5.5, 13), 1.3, 1.3);
            p.drawEllipse(QPointF(12, 13), 1.3, 1.3);
            break;
        case kImgLoans:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 130, 0));
            p.drawPolygon(QPolygonF()
                          << QPointF(1, 5) << QPointF(6, 1) << QPointF(6, 3.5) << QPointF(14, 3.5)
                          << QPointF(14, 6.5) << QPointF(6, 6.5) << QPointF(6, 9));
            p.setBrush(QColor(200, 90, 0));
            p.drawPolygon(QPolygonF() << QPointF(15, 11) << QPointF(10, 7) << QPointF(10, 9.5)
                                      << QPointF(2, 9.5) << QPointF(2, 12.5) << QPointF(10, 12.5)
                                      << QPointF(10, 15));
            break;
        case kImgFirstPage:
            Arrow(p, false, true, false);
            break;
        case kImgPreviousPage:
            Arrow(p, false, false, false);
            break;
        case kImgNextPage:
            Arrow(p, true, false, false);
            break;
        case kImgLastPage:
            Arrow(p, true, true, false);
            break;
        case kImgPrint:
            Printer(p, false);
            break;
        case kImgPrintSetup:
            Printer(p, true);
            break;
        case kImgViewerClose:
            p.setPen(QPen(QColor(120, 0, 0), 0.8));
            p.setBrush(QColor(230, 60, 50));
            p.drawRoundedRect(QRectF(1, 1, 14, 14), 2.5, 2.5);
            Cross(p, Qt::white);
            break;
        case kImgRed:
            TrafficLight(p, 0);
            break;
        case kImgAmber:
            TrafficLight(p, 1);
            break;
        case kImgGreen:
            TrafficLight(p, 2);
            break;
        case kImgAlarm:
            Bell(p);
            break;
        case kImgDone:
            Tick(p);
            break;
        case kImgCake:
            Cake(p);
            break;
        case kImgAdd:
            p.setPen(QPen(QColor(0, 150, 0), 3.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
            p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
            break;
        case kImgModify:
            p.setPen(QPen(kOutline, 0.8));
            p.setBrush(QColor(255, 200, 40));
            p.drawPolygon(QPolygonF() << QPointF(2, 14) << QPointF(3, 10.5) << QPointF(11.5, 2)
                                      << QPointF(14, 4.5) << QPointF(5.5, 13));
            p.setBrush(QColor(240, 120, 140));
            p.drawPolygon(QPolygonF() << QPointF(11.5, 2) << QPointF(12.8, 0.7)
                                      << QPointF(15.3, 3.2) << QPointF(14, 4.5));
            break;
        case kImgDelete:
            p.setPen(QPen(kOutline, 0.8));
            p.setBrush(QColor(160, 170, 180));
            p.drawRect(QRectF(4, 4.5, 8, 10));
            p.drawRect(QRectF(2.5, 2.5, 11, 2));
            p.drawRect(QRectF(6.5, 1, 3, 1.5));
            p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 12.5));
            p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
            break;
        default:
            break;
    }
}

// Paints at any size, so high-DPI screens get sharp edges.
class VectorEngine : public QIconEngine {
public:
    explicit VectorEngine(int index) : index_(index) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        if (mode == QIcon::Disabled) {
            const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
            painter->drawPixmap(rect, pixmap(rect.size() * dpr, mode, QIcon::Off));
            return;
        }
        PaintImageListIcon(*painter, rect, index_);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            PaintImageListIcon(p, QRectF(QPointF(0, 0), size), index_);
        }
        if (mode == QIcon::Disabled) {
            // Grey and faint, as a disabled picture looks.
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    const int a = qAlpha(line[x]);
                    const int g = qGray(line[x]) / 2 + 64 * a / 255;
                    line[x] = qRgba(qMin(g, a), qMin(g, a), qMin(g, a), a / 2);
                }
            }
        }
        Q_UNUSED(state);
        return QPixmap::fromImage(image);
    }
    QIconEngine* clone() const override { return new VectorEngine(index_); }
    QString key() const override { return QStringLiteral("VelmoraImageList"); }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

private:
    int index_;
};

}  // namespace

void PaintImageListIcon(QPainter& painter, const QRectF& target, int index) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / 16.0, target.height() / 16.0);
    Paint(painter, index);
    painter.restore();
}

QIcon ImageListIcon(int index) {
    if (index < 0 || index >= kImgCount) return {};
    return QIcon(new VectorEngine(index));
}

QPixmap ImageListPixmap(int index, qreal devicePixelRatio) {
    if (index < 0 || index >= kImgCount) return {};
    if (!(devicePixelRatio > 0)) devicePixelRatio = 1.0;
    const int side = qRound(16 * devicePixelRatio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        PaintImageListIcon(p, QRectF(0, 0, side, side), index);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace velmora
