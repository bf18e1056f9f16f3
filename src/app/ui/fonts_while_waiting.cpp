#include "app/ui/fonts_while_waiting.h"

#include <QFontMetrics>
#include <QSet>

namespace velmora {

int MakeShownFontsWhile(const QWidget& window, const std::function<bool()>& waiting) {
    QSet<QString> made;
    // False once the wait is over.
    const auto make = [&](const QWidget& widget) {
        const QString key = widget.font().key();
        if (made.contains(key)) return true;
        if (!waiting()) return false;
        made.insert(key);
        // The engine for Latin and common text, the one a paint takes.
        (void)QFontMetrics(widget.font(), &widget).height();
        return true;
    };
    if (window.isVisible() && !make(window)) return int(made.size());
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (child->isVisibleTo(&window) && !make(*child)) break;
    return int(made.size());
}

}  // namespace velmora
