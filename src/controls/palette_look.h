#pragma once

// Looks a style sheet would give, set through the palette and the frame: a
// widget with a style sheet is polished and painted through Qt's style sheet
// style, whose rules are matched on the widget and each of its children,
// which the first frame pays for. The pixels are the style sheet's (tested).

#include <QColor>

class QAbstractScrollArea;
class QWidget;

namespace velmora::dataaware {

// The text colour of a label, in every colour group ("color: <color>").
void SetTextColor(QWidget& widget, const QColor& color);

// A list's plain background and one-pixel border ("background: <background>;
// border: 1px solid <border>"); its scroll bars keep the colours they had.
void SetPlainFrame(QAbstractScrollArea& area, const QColor& background, const QColor& border);

}  // namespace velmora::dataaware
