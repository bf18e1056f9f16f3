#include "records/ui/book_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velmora::records {

namespace {
constexpr int kSize = 48;  // drawn large, shown at 22 pixels

QPixmap Canvas() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}
}  // namespace

QIcon WebPicture() {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF globe(4, 4, kSize - 8, kSize - 8);
    p.setPen(QPen(QColor(0, 70, 160), 3));
    p.setBrush(QColor(120, 190, 255));
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(globe.adjusted(11, 0, -11, 0));
    p.drawLine(QPointF(globe.center().x(), globe.top()),
               QPointF(globe.center().x(), globe.bottom()));
    p.drawLine(QPointF(globe.left(), globe.center().y()),
               QPointF(globe.right(), globe.center().y()));
    return QIcon(pixmap);
}

QIcon MailPicture() {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF envelope(3, 10, kSize - 6, kSize - 20);
    p.setPen(QPen(QColor(150, 90, 0), 3));
    p.setBrush(QColor(255, 230, 150));
    p.drawRect(envelope);
    QPainterPath flap;
    flap.moveTo(envelope.topLeft());
    flap.lineTo(envelope.center().x(), envelope.center().y() + 3);
    flap.lineTo(envelope.topRight());
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
    return QIcon(pixmap);
}

QIcon AlignPicture(Qt::Alignment alignment) {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(40, 40, 40), 4));
    const int widths[] = {40, 26, 40, 20, 34};
    for (int i = 0; i < 5; ++i) {
        const int w = widths[i];
        int x = 4;
        if (alignment & Qt::AlignHCenter) x = (kSize - w) / 2;
        if (alignment & Qt::AlignRight) x = kSize - 4 - w;
        const int y = 6 + i * 9;
        p.drawLine(x, y, x + w, y);
    }
    return QIcon(pixmap);
}

QIcon BulletsPicture() {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        const int y = 9 + i * 15;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QPointF(8, y), 4, 4);
        p.setPen(QPen(QColor(40, 40, 40), 4));
        p.drawLine(18, y, 44, y);
    }
    return QIcon(pixmap);
}

}  // namespace velmora::records
