#include "records/ui/photo_picture_widget.h"

#include <QImageReader>
#include <QMouseEvent>

namespace velmora::records {

PhotoPicture::PhotoPicture(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Box);
}

void PhotoPicture::showFile(const QString& path) {
    file_ = path;
    if (path.isEmpty()) {
        clear();
        return;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize room = contentsRect().size() * devicePixelRatioF();
    const QSize full = reader.size();
    if (full.isValid() && !room.isEmpty())
        reader.setScaledSize(full.scaled(room, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) {
        clear();
        return;
    }
    if (!full.isValid() && !room.isEmpty())
        image = image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(devicePixelRatioF());
    setPixmap(QPixmap::fromImage(image));
}

void PhotoPicture::clearPicture() {
    file_.clear();
    clear();
}

void PhotoPicture::setClickable(bool on) {
    clickable_ = on;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PhotoPicture::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (clickable_ && event->button() == Qt::LeftButton) emit clicked();
}

}  // namespace velmora::records
