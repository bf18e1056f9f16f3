#pragma once

// The pictures of the first frame drawn at build time, each at the size the
// window draws it (tools/render_pictures.cpp writes prerendered_pictures.cpp
// through the same RenderSvg): the skin, the picture buttons, the default
// Today picture, the window's icon. DrawSvg takes them when the resource and
// the size match, and draws any other picture now.

#include <QIcon>
#include <QImage>
#include <QString>

namespace velmora {

struct PrerenderedPicture {
    const char* resource;  // ":/skin/skin.svg"
    int width;
    int height;
    const char* pixels;  // width * height premultiplied ARGB32 values, row by row
};

extern const PrerenderedPicture kPrerenderedPictures[];
extern const int kPrerenderedPictureCount;

// The picture drawn at build time for this resource and size; null if none.
QImage PrerenderedSvg(const QString& resource, QSize pixels);
// PrerenderedSvg when there is one, else RenderSvg: the same pixels.
QImage DrawSvg(const QString& resource, QSize pixels);

// The program's icon (velmora.svg) as the pixmaps drawn at build time, at
// 16, 32, 64 and 128 pixels: the sizes Qt's X11 platform gives the window
// manager for a scalable icon, so a desktop shows and scales the same
// pictures, and no icon engine plugin is looked up and loaded at start.
// A smaller size is scaled down from the next; a larger one gets the 128
// pixels (nothing in the program asks for more). Wayland desktops take the
// installed velmora.svg that the menu entry names.
QIcon ProgramIcon();

}  // namespace velmora
