#pragma once

// The shape of a window drawn from a picture: the picture's white pixels as
// a region, and whether the picture is opaque. Found in the picture at run
// time, or stored at build time beside the picture drawn then
// (tools/render_pictures.cpp, prerendered_pictures.h), in the byte form
// below, and read back only when it is whole and made from that very picture.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QRegion>
#include <optional>

namespace velmora {

// The pixels of `picture` that are white once it is made opaque, set in a
// 1-bit image: what convertToFormat(QImage::Format_RGB32) followed by
// createMaskFromColor(white, Qt::MaskInColor) gives, without the copy and
// without the threads Qt starts to convert a picture of a window's size.
// `opaque`, when given, tells whether every pixel of `picture` is opaque.
QImage WhitePixels(const QImage& picture, bool* opaque = nullptr);

struct PictureShape {
    QRegion region;  // QRegion(QBitmap::fromImage(WhitePixels(picture)))
    bool opaque = false;
};

// The shape found in the picture now.
PictureShape ShapeOf(const QImage& picture);

// A digest of the picture's size, format and every byte of its pixels
// (64-bit FNV-1a): what ties a stored shape to the picture it was made from.
quint64 PictureFingerprint(const QImage& picture);

// The stored form of `shape`, found in `picture` (little-endian):
//   "VMSHAPE1", width, height (32 bits each), the picture's fingerprint
//   (64 bits), flags (32 bits: 1 = opaque), the number of rectangles (32
//   bits), then each rectangle of the region in its order: x, y, width,
//   height (32 bits each, signed).
QByteArray StoreShape(const PictureShape& shape, const QImage& picture);

// The shape stored in `stored` when it was made from a picture of `size`
// whose fingerprint is `fingerprint`, and is whole: every rectangle inside
// the picture and in the order a QRegion keeps them (bands from the top,
// apart, each band's rectangles of one height from the left, apart: what
// QRegion::setRects asks for; QRegion(QBitmap) leaves bands with the same
// spans one above the other as they are, and so may the stored form). Anything else
// (another or an older picture, a short or long file, an unknown flag, a
// rectangle out of place) is refused.
std::optional<PictureShape> LoadShape(QByteArrayView stored, QSize size, quint64 fingerprint);

// The stored shape when LoadShape takes it, else the one found in `picture`
// now; `stored` and `fingerprint` are the stored shape and the fingerprint
// stored with `picture`.
PictureShape ShapeOf(const QImage& picture, QByteArrayView stored, quint64 fingerprint);

}  // namespace velmora
