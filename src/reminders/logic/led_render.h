#pragma once

// The LED ticker's images, painted without widgets: the source strip (the
// padded caption as text, or as LED dots) and the view turned by the offset.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace velmora::reminders {

// The text width is held in 16 bits: no source strip is wider than this.
inline constexpr int kMaxTextWidth = 65535;

struct LedLook {
    QColor background;
    QColor text;
    QColor ledOff;
    QFont font;
    bool dotMode = false;
    int dotSize = 2;    // 2..20
    int blankSize = 1;  // 1..20
};

// The caption with blanks added at its end until its width in `font` is at
// least `minWidth` (a real number: dot mode compares with width / dot size).
// A caption too wide for the 16-bit text width is cut first.
QString PadCaption(const QString& caption, const QFont& font, double minWidth);

// The padded text written at (0, 0) in the text colour on the background;
// height = the font's text height. RGB32, so lit pixels compare exactly.
QImage RenderTextImage(const QString& padded, const LedLook& look);

// One LED per pixel of `text`: lit in look.text where the pixel has exactly
// that colour, otherwise unlit (look.ledOff). Pitch p = dot + blank; size
// ((W - 1) * p) x (H * p - 1).
QImage RenderLedImage(const QImage& text, const LedLook& look);

// The source strip of the control: padding by mode, then LEDs in dot mode.
QImage BuildSourceImage(const QString& caption, const LedLook& look, int controlWidth);

// Copies `source` into `view` turned left by `offset` pixels: what leaves at
// the left comes back at the right. An offset outside 0..width (a kept offset
// after a shorter caption) is taken modulo the width. `view` is resized to the
// source when its size differs.
void ComposeView(const QImage& source, int offset, QImage& view);

}  // namespace velmora::reminders
