#include "app/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "app/logic/shell_texts.h"
#include "app/logic/startup.h"
#include "app/ui/activation_sequence.h"
#include "app/ui/navigation.h"
#include "app/ui/open_record_guard.h"
#include "app/ui/page_notebook_widget.h"
#include "app/ui/prerendered_pictures.h"
#include "app/ui/window_controls.h"
#include "app/ui/window_placement.h"
#include "common/clock.h"
#include "platform/desktop/open_link.h"
#include "printing/ui/print_menu.h"
#include "reminders/logic/minute_check.h"
#include "store/program_folder.h"
#include "tasks/ui/planning_page.h"

namespace velmora {

namespace {

constexpr QSize kWindowSize(800, 600);
constexpr QRect kNotebookRect(16, 110, 768, 472);
constexpr int kAlarmIntervalMs = 60000;

}  // namespace

TForm1::TForm1(QString programFolder, Clock& clock, std::vector<PageRow> pages, QWidget* parent)
    : SkinnedFrameWidget(QStringLiteral(":/skin/skin.svg"), kWindowSize, parent),
      programFolder_(std::move(programFolder)),
      clock_(clock),
      settings_(programFolder_),
      context_{db_, holidays_, clock_, settings_, state_, planning_, *this},
      calendar_(db_),
      tray_(this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(startup::ApplicationTitle());
    setWindowIcon(ProgramIcon());
    fatalMessage_ = [this](const QString& message) {
        QMessageBox::critical(this, startup::ApplicationTitle(), message);
    };
    quit_ = [] { QCoreApplication::quit(); };

    const WindowControls controls = BuildWindowControls(*this, clock_);
    titre_ = controls.titre;
    btnAbout_ = controls.btnAbout;
    connect(controls.btnAbout, &QPushButton::clicked, this, &TForm1::BtnAboutClick);
    connect(controls.reduce, &QToolButton::clicked, this, &TForm1::ProLabelReduceClick);
    connect(controls.close, &QToolButton::clicked, this, &TForm1::ProLabelCloseClick);
    navigation_ = new Navigation(*this, *this);
    connect(navigation_, &Navigation::optionsClicked, this, &TForm1::optionsRequested);
    connect(navigation_, &Navigation::postitClicked, this, &TForm1::postitRequested);
    connect(navigation_, &Navigation::openClicked, this, &TForm1::Ouvrir1Click);
    connect(navigation_, &Navigation::closeClicked, this, &TForm1::Fermer1Click);
    connect(navigation_, &Navigation::aboutClicked, this, &TForm1::BtnAboutClick);
    printing_ = new printing::PrintMenu(context_, *navigation_->printMenu(), *this);
    connect(navigation_, &Navigation::saintsClicked, this, &TForm1::BtnSaintCalendClick);
    notebook_ = new PageNotebook(std::move(pages), context_, kNotebookRect, this);

    timeralarm_.setObjectName(QStringLiteral("Timeralarm"));
    timeralarm_.setInterval(kAlarmIntervalMs);
    timeralarm_.setParent(this);
    minuteCheck_ = std::make_unique<reminders::MinuteCheck>(
        [this]() -> const tasks::Planning& { return planning_.current(); }, clock_, *this,
        [this] { return alert_ && alert_->isShowing(); });
    connect(&timeralarm_, &QTimer::timeout, this, &TForm1::TimeralarmTimer);

    tray_.setObjectName(QStringLiteral("PiconeBarreTache1"));
    tray_.setMenuPop(trayMenu());
    tray_.setIcone(windowIcon());
    tray_.setGrandeIconeVisible(true);
    tray_.setPetiteIconeVisible(true);
    tray_.setReduireSiFin(false);

    autoRunner_ = std::make_unique<desktop::TAutoRunner>(QStringLiteral("velmora"),
                                                         QCoreApplication::applicationFilePath());

    activation_ = new ActivationSequence(
        context_, programFolder_,
        {*this, *titre_, *btnAbout_, *navigation_->saintsButton(), tray_, timeralarm_}, links_,
        [this](const QString& message) {
            ended_ = true;
            timeralarm_.stop();
            notebook_->stopBuildingWhenIdle();
            hide();
            fatalMessage_(message);
            quit_();
        });
    buildDialogs();
    guard_ = new OpenRecordGuard({*this, *notebook_, [this] { return alertWindow(); },
                                  [this] { tray_.ShowWindow(); }, [this] { endProgram(); }},
                                 this);
    qApp->installEventFilter(this);  // the Quit of the session's end, see eventFilter
    FormCreate();
    // The pages read the state FormCreate set (the time line's position).
    // Only the page shown is built now; the others when first shown, or
    // after the first frame with data (FormActivate).
    notebook_->build(*this, calendar_, links_);
}

TForm1::~TForm1() {
    guard_->setOpenEdit(nullptr);
    calendar_.clear();
    links_ = {};
    // Pages and dialogs hold the context: they go before the objects in it.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// --- pages ------------------------------------------------------------------

QWidget* TForm1::page(PageIndex index) const { return notebook_->holder(index); }
QStackedWidget* TForm1::notebook() const { return notebook_; }
QStackedWidget* TForm1::eventsNotebook() const { return notebook_->subNotebook(PageIndex::Events); }
QMenu* TForm1::printMenu() const { return navigation_->printMenu(); }
QMenu* TForm1::trayMenu() const { return navigation_->trayMenu(); }

void TForm1::showPage(PageIndex index, int subPage) { notebook_->enter(index, subPage); }
void TForm1::showPageAt(PageIndex index, int item) { notebook_->enterAt(index, item); }
void TForm1::showTask(int recordNumber) { showPageAt(PageIndex::Task, recordNumber); }
void TForm1::showTimetableDay(int weekday) { showPageAt(PageIndex::PlanScol, weekday); }

void TForm1::calendarRefresh() { calendar_.run(); }

void TForm1::reloadPlanning() {
    // The planning grid is the in-memory list of tasks: rebuilt from the task table.
    // Without the page built, the planning alone follows.
    if (links_.planning)
        links_.planning->reload();
    else
        planning_.update();
}

void TForm1::setOpenEdit(OpenEdit* edit) { guard_->setOpenEdit(edit); }
OpenEdit* TForm1::openEdit() const { return guard_->openEdit(); }

void TForm1::setNavigationLock(bool on) {
    guard_->setLocked(on);
    navigation_->setLocked(on);
}

void TForm1::BtnSaintCalendClick() {
    // The saints button stays usable while a record is open: it must lead
    // back to that record, or the student would be shut out of it.
    if (notebook_->currentWidget() == page(PageIndex::Saints) && guard_->turnBack()) return;
    showPage(PageIndex::Saints);
}

// --- start-up ---------------------------------------------------------------

void TForm1::FormCreate() {
    state_.programFolder = programFolder_;
    const QDateTime now = clock_.now();
    state_.today = now;
    state_.referenceDate = now;
    state_.shownDay = now;
    state_.timelinePosition = 28;
    state_.lateListMode = LateListMode::Date;
    // The placement lives in the settings file of this program folder (Settings).
    // Tables get their folder now too, so no path ever falls back on the
    // working directory, whatever runs before the first activation.
    db_.setDataPath(store::DataPath(programFolder_));
}

void TForm1::FormActivate() {
    if (ended_) return;
    activation_->run();
    // The window shows its data at the next frame; the pages not built yet
    // come in the turns after it, so that a first visit finds them ready.
    notebook_->buildRestWhenIdle();
    emit activated();
}

bool TForm1::dataCheckFailed() const { return activation_->dataCheckFailed(); }

void TForm1::installDefaultPicture() { activation_->installDefaultPicture(); }

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // After the activation itself is done, so boxes it opens are not nested in it.
        QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
    }
}

// --- sound, links ----------------------------------------------------------

void TForm1::playAlarmSound() { sound_.PlayAlarmSound(); }
void TForm1::TimeralarmTimer() { minuteCheck_->tick(); }
bool TForm1::openLink(const QString& url) { return desktop::OpenLink(url); }

// --- placement --------------------------------------------------------------

void TForm1::restorePlacement() {
    RestorePlacement(*this, settings_);
    placed_ = true;
}

void TForm1::writePlacement() { WritePlacement(*this, settings_); }

void TForm1::bringToFront() {
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    // A reminder or a question left open must not end up hidden behind us,
    // with the window refusing every click.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
        modal->activateWindow();
    }
}

// --- closing ----------------------------------------------------------------

void TForm1::ProLabelCloseClick() { close(); }

void TForm1::ProLabelReduceClick() { showMinimized(); }

void TForm1::Ouvrir1Click() { tray_.ShowWindow(); }

void TForm1::Fermer1Click() {
    // The icon goes with the program, not before: the close may be refused.
    closingForGood_ = true;
    close();
    closingForGood_ = false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The application is asked to quit: the desktop's session ends (logging
    // out) or QCoreApplication::quit(). Qt would only close the windows it
    // shows, and a close would go to the tray: the window closes for good
    // instead, shown or not, so the program ends through endProgram. A close
    // the question keeps open keeps the program, as Qt's own refusal does.
    if (watched == qApp && event->type() == QEvent::Quit && !ended_) {
        closingForGood_ = true;
        const bool closed = close();
        closingForGood_ = false;
        if (!closed) {
            event->ignore();
            return true;
        }
    }
    return SkinnedFrameWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Without a notification area to come back from, closing ends the program.
    if (tray_.ReduireSiFin() && tray_.TrayAvailable() && tray_.PetiteIconeVisible() &&
        !closingForGood_ && !ended_) {
        event->ignore();
        tray_.HideToTray();
        return;
    }
    if (!ended_ && !guard_->mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram();
}

void TForm1::endOnSignal() {
    if (!ended_) guard_->endOnSignal();
}

void TForm1::endProgram() {
    if (!ended_) {
        ended_ = true;
        timeralarm_.stop();
        // A page built now would open tables again once they are closed.
        notebook_->stopBuildingWhenIdle();
        // The window goes at once: what follows waits on the disk.
        const bool shown = placed_ || isVisible();
        hide();
        // A placement that cannot be written is told; the program ends all the same.
        if (shown) {
            try {
                writePlacement();
            } catch (const Error& error) {
                fatalMessage_(error.message());
            }
        }
    }
    db_.closeAll();
    tray_.setPetiteIconeVisible(false);
    quit_();
}

}  // namespace velmora
