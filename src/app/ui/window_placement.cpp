#include "app/ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/logic/placement.h"
#include "store/settings.h"

namespace velmora {

namespace {
QScreen* ScreenOf(const QWidget& window) {
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}
}  // namespace

void RestorePlacement(QWidget& window, Settings& settings) {
    const QSize size = window.size();
    QScreen* screen = ScreenOf(window);
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size);
    const auto placement = settings.readPlacement(screen ? screen->size() : size);
    if (placement && placement->normal.isValid() && available.intersects(placement->normal)) {
        // Left on a bigger screen, the title row might be out of reach.
        window.move(
            placement::KeepTitleRowOnScreen(QRect(placement->normal.topLeft(), size), available));
    } else {
        window.move(available.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

void WritePlacement(const QWidget& window, Settings& settings) {
    QScreen* screen = ScreenOf(window);
    Settings::Placement p;
    p.showCmd = window.isMinimized() ? 2 : 1;
    p.pixelsPerInch = screen ? qRound(screen->logicalDotsPerInch()) : 96;
    p.normal = QRect(window.pos(), window.size());
    settings.writePlacement(p, screen ? screen->size() : window.size());
}

}  // namespace velmora
