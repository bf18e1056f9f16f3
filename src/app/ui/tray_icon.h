#pragma once

// The tray icon (PiconeBarreTache1): a notification-area icon whose left press
// shows the main window and whose right press opens MenuPop, and the
// hide-to-tray rule for closing.

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <functional>

namespace velmora::desktop {

class TPiconeBarreTache : public QObject {
    Q_OBJECT
public:
    // `window` is the main window it shows and hides.
    explicit TPiconeBarreTache(QWidget* window, QObject* parent = nullptr);
    ~TPiconeBarreTache() override;

    QMenu* MenuPop() const { return menu_; }
    void setMenuPop(QMenu* menu);
    bool PetiteIconeVisible() const { return smallIconVisible_; }
    void setPetiteIconeVisible(bool on);
    bool ReduireSiFin() const { return hideOnClose_; }
    void setReduireSiFin(bool on) { hideOnClose_ = on; }
    bool GrandeIconeVisible() const { return taskBarVisible_; }
    void setGrandeIconeVisible(bool on);
    bool ApplicationCachee() const { return appHidden_; }
    void setApplicationCachee(bool on);
    QIcon Icone() const { return icon_; }
    void setIcone(const QIcon& icon);

    // Whether the desktop has a notification area to come back from.
    bool TrayAvailable() const;
    // Replaces the desktop's answer (tests on a platform without one).
    void setTrayAvailableCheck(std::function<bool()> check) { trayCheck_ = std::move(check); }
    // Closing under hide-to-tray: hides the window, or minimises it where
    // there is no notification area (it could never be shown again).
    void HideToTray();
    // Left press: the main window comes back, shown and in front.
    void ShowWindow();

    // The icon in the notification area (for tests; null while not shown).
    QSystemTrayIcon* trayIcon() const { return tray_; }

signals:
    void leftPressed();
    void rightPressed(const QPoint& globalPos);

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void sync();

    QPointer<QWidget> window_;
    QPointer<QMenu> menu_;
    QSystemTrayIcon* tray_ = nullptr;
    QIcon icon_;
    bool smallIconVisible_ = false;
    bool hideOnClose_ = false;
    bool taskBarVisible_ = true;
    bool appHidden_ = false;
    std::function<bool()> trayCheck_;
};

}  // namespace velmora::desktop
