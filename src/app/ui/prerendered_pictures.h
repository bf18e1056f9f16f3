#pragma once

// The pictures of the first frame drawn at build time, each at the size the
// window draws it (tools/render_pictures.cpp writes prerendered_pictures.cpp
// through the same RenderSvg): the skin, the picture buttons, the default
// Today picture, the window's icon. DrawSvg takes them when the resource and
// the size match, and draws any other picture now. The skin's window shape
// is stored with it (PrerenderedShapeOf).

#include <QIcon>
#include <QImage>
#include <QString>

#include "app/logic/picture_shape.h"

namespace velmora {

struct PrerenderedPicture {
    const char* resource;  // ":/skin/skin.svg"
    int width;
    int height;
    const char* pixels;   // width * height premultiplied ARGB32 values, row by row
    quint64 fingerprint;  // PictureFingerprint of the picture
    const char* shape;    // StoreShape of its window shape (picture_shape.h), or null
    int shapeBytes;
};

extern const PrerenderedPicture kPrerenderedPictures[];
extern const int kPrerenderedPictureCount;

// One of Qt's own style pictures, decoded at build time as QPixmap(resource)
// holds it, with the size and time of the resource it was decoded from.
struct QtStylePicture {
    const char* resource;  // ":/qt-project.org/styles/commonstyle/images/..."
    qint64 fileSize;
    qint64 modified;  // seconds since 1970, UTC
    bool alpha;       // premultiplied ARGB32, else RGB32
    int width;
    int height;
    const char* pixels;  // width * height 32-bit values, row by row
};

extern const QtStylePicture kQtStylePictures[];
extern const int kQtStylePictureCount;

// The picture drawn at build time for this resource and size; null if none.
QImage PrerenderedSvg(const QString& resource, QSize pixels);
// PrerenderedSvg when there is one, else RenderSvg through the picture
// module (svg_module.h): the same pixels.
QImage DrawSvg(const QString& resource, QSize pixels);
// The window shape of `picture`, DrawSvg(resource, pixels): the one stored
// with it at build time when `picture` is the very one drawn then and the
// stored shape loads (LoadShape), else ShapeOf(picture), found now.
PictureShape PrerenderedShapeOf(const QString& resource, QSize pixels, const QImage& picture);

// The program's icon (velmora.svg) as the pixmaps drawn at build time, at
// 16, 32, 64 and 128 pixels: the sizes Qt's X11 platform gives the window
// manager for a scalable icon, so a desktop shows and scales the same
// pictures, and no icon engine plugin is looked up and loaded at start.
// A smaller size is scaled down from the next; a larger one gets the 128
// pixels (nothing in the program asks for more). Wayland desktops take the
// installed velmora.svg that the menu entry names.
QIcon ProgramIcon();

// The key under which QPixmap(fileName) keeps a picture it read from a file
// in QPixmapCache: "qt_pixmap", the absolute path, then the file's time, its
// size and the pixmap type as Qt writes them (each value's bytes from the
// lowest, each byte's low digit first).
QString QtPixmapFileKey(const QString& fileName);
// The style pictures decoded at build time put into QPixmapCache, under the
// key QPixmap(resource) looks for first: the first frame's group box
// (Fusion draws its frame from fusion_groupbox.png) then takes the same
// pixmap without reading the file, which would look up and load every image
// format plugin before Qt's own PNG reader is tried. A picture whose
// resource is not the one decoded at build time (another Qt) is left to Qt.
// Returns how many were put.
int SeedQtStylePictures();

}  // namespace velmora
