#pragma once

// Where a restored main window may go: its title row ("_" and "X" on it)
// wholly on the screen's available area, whatever screen it was left on.

#include <QPoint>
#include <QRect>

namespace velmora::placement {

// The height of the main window's title row, from its top edge.
constexpr int kTitleRowHeight = 44;

// `window` moved as little as possible so that its title row lies inside
// `available`. A window wider than the screen keeps its right end ("X") on it.
QPoint KeepTitleRowOnScreen(const QRect& window, const QRect& available,
                            int titleRowHeight = kTitleRowHeight);

}  // namespace velmora::placement
