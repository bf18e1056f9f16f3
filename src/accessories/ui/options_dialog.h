#pragma once

// The options dialog TOptions ("Options utilisateur"): autostart, the tray
// icon, the reminders and a test of their sound, the class, school and user
// names with two editable labels, and a personal picture for the Today page.
// Created once at start by the main window and shown modally from its
// "Options" button; "OK" writes the section "options" of the settings file.
//
// The two first boxes act at once, the others at "OK". A picture chosen and
// then abandoned (the dialog closed without "OK") is forgotten: a later "OK"
// keeps the stored picture.

#include <QDialog>
#include <QPixmap>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace velmora {
class Settings;
namespace desktop {
class TAutoRunner;
}
}  // namespace velmora

namespace velmora::accessories {

// What the dialog acts on, owned by the main window.
struct OptionsParts {
    Settings& settings;
    desktop::TAutoRunner& autoRunner;
    QTimer& timeralarm;  // the reminder timer
    // The tray component: whether closing the main window hides it to the
    // tray, and switching that together with the icon.
    std::function<bool()> hideToTray;
    std::function<void(bool on)> setTray;
    std::function<void()> playAlarmSound;
    // The built-in picture into the Today page and, through showPicture,
    // into the preview.
    std::function<void()> installDefaultPicture;
    // "Restaurer une sauvegarde…": puts a daily backup back (none: no button).
    std::function<void()> restoreBackup;
};

class TOptions : public QDialog {
    Q_OBJECT
public:
    explicit TOptions(OptionsParts parts, QWidget* parent = nullptr);
    ~TOptions() override;

    // The picture dialog's answer (a file, empty when cancelled) and the
    // boxes the dialog shows; tests replace them.
    void setPictureChooser(std::function<QString()> chooser) { chooser_ = std::move(chooser); }
    void setMessageHandler(std::function<void(const QString&)> handler) {
        message_ = std::move(handler);
    }

    // The Today page's picture changed (each activation of the main window,
    // "Restaurer l'image originelle"): the preview follows, and "Restaurer
    // l'image originelle" is shown for a personal picture only.
    void showPicture(const QPixmap& picture, bool isDefault);
    // The picture chosen while the dialog is shown this time.
    const QString& pictureChoice() const { return pictureChoice_; }

    // Handlers.
    void FormActivate();
    void CheckBox1Click();
    void CheckBox2Click();
    void btnsndClick();
    void ProImage1Click();
    void BtnRestoreClick();
    void btnvalidClick();

    // The picture dialog's filters, in order (exact names, Qt patterns).
    struct PictureFilter {
        QString name;
        QString patterns;  // separated by spaces
    };
    static const QList<PictureFilter>& PictureFilters();
    // The picture dialog, opened in the process's working folder.
    static QString ChoosePicture(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    OptionsParts parts_;
    std::function<QString()> chooser_;
    std::function<void(const QString&)> message_;
    QString pictureChoice_;

    QCheckBox* checkBox1_ = nullptr;
    QCheckBox* checkBox2_ = nullptr;
    QCheckBox* checkBox3_ = nullptr;
    QToolButton* btnsnd_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLineEdit* edit3_ = nullptr;
    QLineEdit* edit4_ = nullptr;
    QLineEdit* edit5_ = nullptr;
    QLabel* proImage1_ = nullptr;
    QPushButton* btnRestore_ = nullptr;
    QPushButton* btnvalid_ = nullptr;
};

}  // namespace velmora::accessories
