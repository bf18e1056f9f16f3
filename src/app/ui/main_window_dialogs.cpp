// The windows the main window opens: the options dialog (with its backup
// restore), the post-it, the About box, and the alert window that serves as
// the program's question, notice and reminder box.

#include <QMetaObject>

#include "accessories/ui/options_dialog.h"
#include "accessories/ui/postit_window.h"
#include "app/ui/about_dialog.h"
#include "app/ui/activation_sequence.h"
#include "app/ui/main_window.h"
#include "app/ui/open_record_guard.h"
#include "backups/ui/restore_flow.h"
#include "reminders/logic/minute_check.h"

namespace velmora {

void TForm1::buildDialogs() {
    // The options dialog shows the Today picture: the last one installed is
    // kept for a dialog made after it.
    connect(activation_, &ActivationSequence::pictureInstalled, this,
            [this](const QPixmap& picture, bool isDefault) {
                picture_ = picture;
                pictureIsDefault_ = isDefault;
                if (options_) options_->showPicture(picture, isDefault);
            });
    connect(this, &TForm1::optionsRequested, this, [this] { options()->exec(); });
    connect(this, &TForm1::postitRequested, this, &TForm1::Image3Click);
}

accessories::TOptions* TForm1::options() {
    if (options_) return options_;
    options_ = new accessories::TOptions(
        {.settings = settings_,
         .autoRunner = *autoRunner_,
         .timeralarm = timeralarm_,
         .hideToTray = [this] { return tray_.ReduireSiFin(); },
         .setTray =
             [this](bool on) {
                 tray_.setReduireSiFin(on);
                 tray_.setPetiteIconeVisible(on);
             },
         .playAlarmSound = [this] { playAlarmSound(); },
         .installDefaultPicture = [this] { installDefaultPicture(); },
         .restoreBackup =
             [this] {
                 findChild<backups::RestoreFlow*>(QStringLiteral("RestoreBackupFlow"))->run();
             }},
        this);
    new backups::RestoreFlow(context_, programFolder_, *options_);
    if (!picture_.isNull()) options_->showPicture(picture_, pictureIsDefault_);
    return options_;
}

void TForm1::BtnAboutClick() {
    TAboutBox box(this);
    box.exec();
}

void TForm1::Image3Click() {
    accessories::TFPostit postit(programFolder_, this);
    postit.exec();
}

// --- alert window ----------------------------------------------------------

reminders::TAvertissement* TForm1::alertWindow() {
    if (!alert_) setAlertWindow(new reminders::TAvertissement(this));
    return alert_;
}

void TForm1::setAlertWindow(reminders::TAvertissement* alert) {
    alert_ = alert;
    watchAlert(alert);
}

void TForm1::watchAlert(reminders::TAvertissement* alert) {
    if (!alert) return;
    // Once its modal loop has returned, so the held ones are not nested in it.
    connect(alert, &QDialog::finished, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!ended_ && !guard_->isTerminating()) minuteCheck_->showHeld();
            },
            Qt::QueuedConnection);
    });
}

bool TForm1::askQuestion(const QString& text) {
    if (guard_->isTerminating()) return false;  // ending: every question is answered "Non"
    return alertWindow()->AskQuestion(text);
}
void TForm1::showNotice(const QString& text) {
    if (!guard_->isTerminating()) alertWindow()->ShowNotice(text);
}
}  // namespace velmora
