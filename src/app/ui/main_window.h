#pragma once

// The main window TForm1: the skinned 800 x 600 frame with its window
// controls, the page notebook built from the page table (app/ui/pages.h),
// the navigation, the tray icon, autostart, the alarm sound, and the
// start-up handlers FormCreate and FormActivate. It owns the objects every
// page shares and hands them out as an AppContext.

#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/ui/pages.h"
#include "app/ui/skinned_frame_widget.h"
#include "app/ui/tray_icon.h"
#include "calendar/public_holidays.h"
#include "common/app_context.h"
#include "common/run_state.h"
#include "common/shell.h"
#include "platform/desktop/alarm_sound.h"
#include "platform/desktop/auto_runner.h"
#include "reminders/ui/alert_window.h"
#include "store/database.h"
#include "store/settings.h"
#include "tasks/logic/planning_source.h"
#include "views/logic/calendar_refresh.h"

class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace velmora {

class ActivationSequence;
class OpenRecordGuard;
class Navigation;
class PageNotebook;
namespace reminders {
class MinuteCheck;
}
namespace accessories {
class TOptions;
}
namespace printing {
class PrintMenu;
}

class TForm1 : public SkinnedFrameWidget, public Shell {
    Q_OBJECT
public:
    // `programFolder` ends with a separator; `clock` gives "now"; the
    // notebook is built from `pages`.
    TForm1(QString programFolder, Clock& clock, std::vector<PageRow> pages = PageRows(),
           QWidget* parent = nullptr);
    ~TForm1() override;

    AppContext& context() { return context_; }
    store::Database& database() { return db_; }
    Settings& settings() { return settings_; }
    RunState& state() { return state_; }
    // The planning up to the task table (PlanningSource::current).
    const tasks::Planning& planning() { return planning_.current(); }
    calendar::HolidayCalendar& holidays() { return holidays_; }
    views::CalendarRefresh& calendar() { return calendar_; }
    ActivationSequence& activation() { return *activation_; }

    QWidget* page(PageIndex index) const;
    PageNotebook* pages() const { return notebook_; }
    QStackedWidget* notebook() const;
    QStackedWidget* eventsNotebook() const;

    QMenu* printMenu() const;
    printing::PrintMenu* printing() const { return printing_; }
    QMenu* trayMenu() const;
    QTimer& timeralarm() { return timeralarm_; }
    desktop::TPiconeBarreTache& tray() { return tray_; }
    desktop::TAutoRunner& autoRunner() { return *autoRunner_; }
    desktop::AlarmSound& alarmSound() { return sound_; }
    // The options dialog, created when first asked for and kept for the run.
    accessories::TOptions* options();
    void setAlertWindow(reminders::TAvertissement* alert);
    reminders::TAvertissement* alertWindow();

    // Start-up (run by the constructor and at every activation).
    void FormCreate();
    void FormActivate();
    bool dataCheckFailed() const;
    // The default Today picture, from the program's resources.
    void installDefaultPicture();

    // Where the window goes when first shown: the stored placement, or the
    // centre of the screen.
    void restorePlacement();
    // A later copy of the program started: come to the front.
    void bringToFront();

    // How the program shows a fatal message and ends (replaced by tests).
    void setFatalMessageHandler(std::function<void(const QString&)> handler) {
        fatalMessage_ = std::move(handler);
    }
    void setQuitHandler(std::function<void()> handler) { quit_ = std::move(handler); }

    // Handlers.
    void ProLabelCloseClick();
    void ProLabelReduceClick();
    void BtnAboutClick();
    void Ouvrir1Click();
    void Fermer1Click();
    // Image3: a new post-it window, shown modally and destroyed when it closes.
    void Image3Click();
    // The saints page; while the navigation is locked, pressed on the saints
    // page, back to the page that holds the open record.
    void BtnSaintCalendClick();
    // SIGTERM and the like: nothing half-checked is stored, the open record
    // is dropped, the tables are closed and the program ends.
    void endOnSignal();
    // Timeralarm's minute: the reminders due now.
    void TimeralarmTimer();

    // Shell
    void calendarRefresh() override;
    void reloadPlanning() override;
    void setNavigationLock(bool on) override;
    void setOpenEdit(OpenEdit* edit) override;
    OpenEdit* openEdit() const;
    void showPage(PageIndex page, int subPage = -1) override;
    void showPageAt(PageIndex page, int item) override;
    void showTask(int recordNumber) override;
    void showTimetableDay(int weekday) override;
    bool askQuestion(const QString& text) override;
    void showNotice(const QString& text) override;
    void playAlarmSound() override;
    bool openLink(const QString& url) override;

signals:
    // Each activation sequence done (the start-up harness waits for the first).
    void activated();
    void optionsRequested();  // Image2
    void postitRequested();   // Image3

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDialogs();
    void endProgram();
    void writePlacement();
    // Reminders held while the alert window was open come once it closes.
    void watchAlert(reminders::TAvertissement* alert);

    QString programFolder_;
    Clock& clock_;
    RunState state_;
    Settings settings_;
    store::Database db_;
    tasks::PlanningSource planning_{db_};
    calendar::HolidayCalendar holidays_;
    AppContext context_;
    views::CalendarRefresh calendar_;
    PageLinks links_;
    std::unique_ptr<reminders::MinuteCheck> minuteCheck_;

    desktop::TPiconeBarreTache tray_;
    std::unique_ptr<desktop::TAutoRunner> autoRunner_;
    desktop::AlarmSound sound_;
    QTimer timeralarm_;
    QPointer<reminders::TAvertissement> alert_;
    accessories::TOptions* options_ = nullptr;
    QPixmap picture_;  // the Today picture last installed, for the options dialog
    bool pictureIsDefault_ = true;

    PageNotebook* notebook_ = nullptr;
    Navigation* navigation_ = nullptr;
    printing::PrintMenu* printing_ = nullptr;
    ActivationSequence* activation_ = nullptr;
    QLabel* titre_ = nullptr;
    QPushButton* btnAbout_ = nullptr;

    std::function<void(const QString&)> fatalMessage_;
    std::function<void()> quit_;
    bool ended_ = false;
    bool placed_ = false;
    OpenRecordGuard* guard_ = nullptr;
    bool closingForGood_ = false;  // the tray's "Fermer", the session's end
};

}  // namespace velmora
