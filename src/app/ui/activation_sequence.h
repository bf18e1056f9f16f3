#pragma once

// What the main window does each time it becomes the program's active
// window (FormActivate): the data check, the settings' effects (tray,
// Today picture, title, reminders), the Today header with the saint of the
// day, a calendar refresh and the time line's position.

#include <QObject>
#include <QPixmap>
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;
class QTimer;

namespace velmora {

struct AppContext;
struct PageLinks;
namespace desktop {
class TPiconeBarreTache;
}

// The main window's parts an activation sets, besides the pages.
struct ActivationParts {
    QWidget& window;
    QLabel& titre;
    QAbstractButton& btnAbout;
    QWidget& btnSaintCalend;
    desktop::TPiconeBarreTache& tray;
    QTimer& timeralarm;
};

class ActivationSequence : public QObject {
    Q_OBJECT
public:
    // `failed` is called with the message when the data check fails: the
    // program ends there.
    ActivationSequence(AppContext& context, QString programFolder, ActivationParts parts,
                       const PageLinks& links, std::function<void(const QString&)> failed);

    // The whole sequence; a second call from inside the first does nothing.
    void run();
    bool dataCheckFailed() const { return dataCheckFailed_; }

    // The built-in Today picture, from the program's resources.
    void installDefaultPicture();
    static QPixmap DefaultTodayPicture(QSize size, qreal devicePixelRatio);

signals:
    // The Today picture changed (the options dialog's preview follows).
    void pictureInstalled(const QPixmap& picture, bool isDefault);

private:
    void installPicture(const QPixmap& picture, bool isDefault);

    AppContext& ctx_;
    QString programFolder_;
    ActivationParts parts_;
    const PageLinks& links_;
    std::function<void(const QString&)> failed_;
    bool running_ = false;
    bool dataCheckFailed_ = false;
    QString lastError_;
};

}  // namespace velmora
