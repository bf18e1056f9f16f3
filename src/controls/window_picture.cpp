#include "controls/window_picture.h"

#include <QBackingStore>
#include <QPaintDevice>
#include <QWidget>

namespace velmora::dataaware {

QImage::Format WindowPictureFormat(const QWidget& widget) {
    if (QBackingStore* store = widget.window()->backingStore()) {
        const QPaintDevice* picture = store->paintDevice();
        if (picture && picture->devType() == QInternal::Image &&
            !static_cast<const QImage*>(picture)->isNull())
            return static_cast<const QImage*>(picture)->format();
    }
    return QImage::Format_RGB32;
}

}  // namespace velmora::dataaware
