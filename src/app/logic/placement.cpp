#include "app/logic/placement.h"

#include <algorithm>

namespace velmora::placement {

QPoint KeepTitleRowOnScreen(const QRect& window, const QRect& available, int titleRowHeight) {
    int x = window.left();
    if (x < available.left()) x = available.left();
    if (x + window.width() > available.left() + available.width())
        x = available.left() + available.width() - window.width();
    const int lowest = available.top() + available.height() - titleRowHeight;
    const int y = std::max(available.top(), std::min(window.top(), lowest));
    return {x, y};
}

}  // namespace velmora::placement
