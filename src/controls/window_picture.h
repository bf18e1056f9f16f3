#pragma once

// The format of the picture a widget's window paints into, for drawings made
// elsewhere (on another thread) to be copied into it pixel for pixel.

#include <QImage>

class QWidget;

namespace velmora::dataaware {

// The window's picture's format, once made; before, the format an opaque
// window's picture takes (RGB32).
QImage::Format WindowPictureFormat(const QWidget& widget);

}  // namespace velmora::dataaware
