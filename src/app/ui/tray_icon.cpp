#include "app/ui/tray_icon.h"

#include <QCursor>
#include <QMenu>
#include <QWidget>

namespace velmora::desktop {

TPiconeBarreTache::TPiconeBarreTache(QWidget* window, QObject* parent)
    : QObject(parent), window_(window) {}

TPiconeBarreTache::~TPiconeBarreTache() {
    if (tray_) tray_->hide();
}

void TPiconeBarreTache::setMenuPop(QMenu* menu) {
    menu_ = menu;
    if (tray_) tray_->setContextMenu(menu);
}

void TPiconeBarreTache::setPetiteIconeVisible(bool on) {
    smallIconVisible_ = on;
    sync();
}

void TPiconeBarreTache::setGrandeIconeVisible(bool on) {
    taskBarVisible_ = on;
    if (window_) {
        const bool shown = window_->isVisible();
        window_->setWindowFlag(Qt::Tool, !on);
        if (shown) window_->show();
    }
}

void TPiconeBarreTache::setApplicationCachee(bool on) {
    appHidden_ = on;
    if (!window_) return;
    if (on)
        HideToTray();
    else
        ShowWindow();
}

void TPiconeBarreTache::setIcone(const QIcon& icon) {
    icon_ = icon;
    if (tray_) tray_->setIcon(icon);
}

bool TPiconeBarreTache::TrayAvailable() const {
    return trayCheck_ ? trayCheck_() : QSystemTrayIcon::isSystemTrayAvailable();
}

void TPiconeBarreTache::HideToTray() {
    if (!window_) return;
    if (TrayAvailable() && smallIconVisible_)
        window_->hide();
    else
        window_->showMinimized();
}

void TPiconeBarreTache::ShowWindow() {
    if (!window_) return;
    if (window_->isMinimized())
        window_->showNormal();
    else
        window_->show();
    window_->raise();
    window_->activateWindow();
}

void TPiconeBarreTache::sync() {
    if (smallIconVisible_ && !tray_) {
        tray_ = new QSystemTrayIcon(icon_, this);
        // The desktop opens the menu at the press position itself (a status
        // notifier never reports the right press).
        tray_->setContextMenu(menu_);
        connect(tray_, &QSystemTrayIcon::activated, this, &TPiconeBarreTache::onActivated);
        tray_->show();
    } else if (!smallIconVisible_ && tray_) {
        tray_->hide();
        delete tray_;
        tray_ = nullptr;
    }
}

void TPiconeBarreTache::onActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) {
        ShowWindow();
        emit leftPressed();
    } else if (reason == QSystemTrayIcon::Context) {
        emit rightPressed(QCursor::pos());
    }
}

}  // namespace velmora::desktop
