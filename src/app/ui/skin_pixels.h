#pragma once

// The main window's skin drawn at build time at the window's size
// (tools/render_skin.cpp writes skin_pixels.cpp): premultiplied ARGB32 rows,
// the same pixels RenderSvg gives, without the drawing at every start.

namespace velmora {

struct PrerenderedSkin {
    int width;
    int height;
    const char* pixels;  // width * height * 4 bytes
};

extern const PrerenderedSkin kPrerenderedSkin;

}  // namespace velmora
