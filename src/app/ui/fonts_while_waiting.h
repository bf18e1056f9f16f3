#pragma once

// The first frame's font engines made while the main thread would only wait.
//
// At 100 000 tasks the first activation reaches its first table while the
// tables are still being read on the second thread (store::TablePreload),
// and the main thread waits there for several milliseconds. The first frame
// then makes a font engine for each face and size it draws (Qt's set-up of
// an engine: about 1.5 M instructions each). Made during the wait instead,
// they are found ready by the paint. Qt keeps engines per thread and keyed
// by the font's definition, so the engine is the one the paint would have
// made: what is drawn is the same, only when the engine is made changes.

#include <QWidget>
#include <functional>

namespace velmora {

// For each face and size of the widgets shown in `window` (the window and
// its children visible with it), once, makes the font engine while
// `waiting()` is true (asked before each face still to make). Returns how
// many it made.
int MakeShownFontsWhile(const QWidget& window, const std::function<bool()>& waiting);

}  // namespace velmora
