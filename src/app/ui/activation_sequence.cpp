#include "app/ui/activation_sequence.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>

#include "app/logic/startup.h"
#include "app/ui/fonts_while_waiting.h"
#include "app/ui/pages.h"
#include "app/ui/skinned_frame_widget.h"
#include "app/ui/tray_icon.h"
#include "app/ui/window_controls.h"
#include "common/app_context.h"
#include "common/error.h"
#include "common/run_state.h"
#include "common/shell.h"
#include "store/database.h"
#include "store/program_folder.h"
#include "views/ui/today_page.h"

static void InitVelmoraResources() { Q_INIT_RESOURCE(velmora); }

namespace velmora {

namespace {
constexpr QSize kTodayPictureSize(340, 141);
}

ActivationSequence::ActivationSequence(AppContext& context, QString programFolder,
                                       ActivationParts parts, const PageLinks& links,
                                       std::function<void(const QString&)> failed)
    : QObject(&parts.window),
      ctx_(context),
      programFolder_(std::move(programFolder)),
      parts_(parts),
      links_(links),
      failed_(std::move(failed)) {}

void ActivationSequence::run() {
    if (running_ || dataCheckFailed_) return;
    running_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};

    views::TodayPage* today = links_.today;
    RunState& state = ctx_.state;
    try {
        if (today) today->showShownDay();
        parts_.btnAbout.setText(QString::number(state.today.date().year()).rightJustified(4, u'0'));
        state.photosFolder = store::PhotosPath(programFolder_);

        if (const auto missing = startup::FindMissingFile(programFolder_)) {
            dataCheckFailed_ = true;
            failed_(startup::MissingFileMessage(*missing));
            return;
        }

        const startup::Activation activation = startup::ReadActivation(ctx_.settings);
        if (activation.hideToTray) {
            parts_.tray.setPetiteIconeVisible(true);
            parts_.tray.setReduireSiFin(true);
        }

        if (activation.picture.useDefault) {
            installDefaultPicture();
        } else {
            QPixmap picture;
            if (picture.load(activation.picture.file))
                installPicture(picture, false);
            else
                installDefaultPicture();  // unreadable counts as missing
        }

        parts_.titre.setText(activation.title);
        DrawTitleAheadOfFirstPaint(parts_.titre);
        parts_.btnSaintCalend.show();

        const QString dataPath = store::DataPath(programFolder_);
        ctx_.db.saint().setDirectory(dataPath);
        // The first table: should the second thread still be reading, the
        // first frame's font engines are made while it would only wait.
        MakeShownFontsWhile(parts_.window, [this] { return ctx_.db.preloadReading(); });
        ctx_.db.ensureOpen(store::TableId::Saint);
        if (today) today->RefreshTodayHeader();

        ctx_.db.setDataPath(dataPath);
        ctx_.shell.calendarRefresh();
        if (today) today->setTimelinePosition(state.timelinePosition);

        if (activation.remindersEnabled) {
            if (!parts_.timeralarm.isActive()) parts_.timeralarm.start();
        } else {
            parts_.timeralarm.stop();
        }
        lastError_.clear();
    } catch (const Error& error) {
        // Each activation runs again when the error box closes: the same
        // failure is shown once, not in an endless round of boxes.
        if (error.message() == lastError_) return;
        lastError_ = error.message();
        throw;
    }
}

QPixmap ActivationSequence::DefaultTodayPicture(QSize size, qreal devicePixelRatio) {
    InitVelmoraResources();
    QImage image = DrawSvg(QStringLiteral(":/today_default.svg"), size * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
}

void ActivationSequence::installDefaultPicture() {
    // Straight from the resources: nothing is written beside the program.
    installPicture(DefaultTodayPicture(kTodayPictureSize, parts_.window.devicePixelRatioF()), true);
}

void ActivationSequence::installPicture(const QPixmap& picture, bool isDefault) {
    if (links_.today) links_.today->setPicture(picture);
    emit pictureInstalled(picture, isDefault);
}

}  // namespace velmora
