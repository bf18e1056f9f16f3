#pragma once

// The pictures of the first frame drawn at build time, each at the size the
// window draws it (tools/render_pictures.cpp writes prerendered_pictures.cpp
// through the same RenderSvg): the skin, the picture buttons, the default
// Today picture. DrawSvg takes them when the resource and the size match,
// and draws any other picture now.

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

}  // namespace velmora
