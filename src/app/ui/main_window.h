#pragma once

// The main window TForm1: the skinned 800 x 600 frame, the page notebook and
// its navigation, the tray icon, autostart, the alarm sound, and the start-up
// sequence (FormCreate, FormActivate). It owns the objects every page shares
// and hands them out as an AppContext.
//
// Page engineers plug in through createPages() in main_window.cpp: install a
// page's widgets with setPageContent() (or build on page()), and register the
// page's handlers in hooks().

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "app/ui/alarm_sound.h"
#include "app/ui/tray_icon.h"
#include "calendar/public_holidays.h"
#include "common/app_context.h"
#include "common/run_state.h"
#include "common/shell.h"
#include "platform/desktop/auto_runner.h"
#include "reminders/ui/alert_window.h"
#include "store/database.h"
#include "store/settings.h"
#include "tasks/logic/planning.h"

class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace velmora {

class ClockFaceWidget;
class PictureButtonWidget;
namespace reminders {
class MinuteCheck;
}

// What the pages register so the shell can drive them. Each may stay empty.
struct ShellHooks {
    // The calendar refresh, run in this order.
    std::function<void()> todayLists;
    std::function<void()> week;
    std::function<void()> month;
    std::function<void()> timeLine;
    std::function<void()> reloadPlanning;
    std::function<void(int recordNumber)> showTask;
    std::function<void(int weekday)> showTimetableDay;
    // The Today time line's scroll bar := the timeline position.
    std::function<void(int position)> timelineScroll;
    // Run after a page is turned to and its tables are open (task and
    // projects for the planning, book, the events sub-page's table): the
    // month refill, the planning preparation...; subPage is -1 when none.
    std::array<std::function<void(int subPage)>, 10> pageEntered;
    std::function<void()> options;  // Image2
    std::function<void()> postit;   // Image3
    // The Today picture changed (the options dialog's preview follows).
    std::function<void(const QPixmap& picture, bool isDefault)> pictureInstalled;
};

class TForm1 : public QWidget, public Shell {
    Q_OBJECT
public:
    // `programFolder` ends with a separator; `clock` gives "now".
    TForm1(QString programFolder, Clock& clock, QWidget* parent = nullptr);
    ~TForm1() override;

    AppContext& context() { return context_; }
    ShellHooks& hooks() { return hooks_; }
    store::Database& database() { return db_; }
    Settings& settings() { return settings_; }
    RunState& state() { return state_; }
    const tasks::Planning& planning() const { return planning_; }
    calendar::HolidayCalendar& holidays() { return holidays_; }

    QWidget* page(PageIndex index) const;
    QWidget* eventsPage(int subPage) const;
    QStackedWidget* notebook() const { return notebook_; }
    QStackedWidget* eventsNotebook() const { return eventsNotebook_; }
    // Puts `content` into the page (filling it) in place of its title.
    void setPageContent(PageIndex index, QWidget* content);
    void setEventsPageContent(int subPage, QWidget* content);

    QMenu* printMenu() const { return printMenu_; }
    QMenu* trayMenu() const { return trayMenu_; }
    QTimer& timeralarm() { return timeralarm_; }
    desktop::TPiconeBarreTache& tray() { return tray_; }
    desktop::TAutoRunner& autoRunner() { return *autoRunner_; }
    void setAlertWindow(reminders::TAvertissement* alert) { alert_ = alert; }
    reminders::TAvertissement* alertWindow();

    // Start-up (run by the constructor and at every activation).
    void FormCreate();
    void FormActivate();
    bool dataCheckFailed() const { return dataCheckFailed_; }
    // The default Today picture, from the program's resources.
    void installDefaultPicture();
    static QPixmap DefaultTodayPicture(QSize size, qreal devicePixelRatio);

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
    // Timeralarm's minute: the reminders due now.
    void TimeralarmTimer();

    // Shell
    void calendarRefresh() override;
    void reloadPlanning() override;
    void setNavigationLock(bool on) override;
    void showPage(PageIndex page, int subPage = -1) override;
    void showTask(int recordNumber) override;
    void showTimetableDay(int weekday) override;
    bool askQuestion(const QString& text) override;
    void showNotice(const QString& text) override;
    void playAlarmSound() override;
    bool openLink(const QString& url) override;

    // The controls the navigation lock switches, by name.
    static const QStringList& LockedControls();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFrame();
    void buildNavigation();
    void buildPages();
    void buildTodayLabels();
    void buildMenus();
    // Page engineers construct their pages here.
    void createPages();
    void popUp(QMenu* menu, QWidget* picture);
    // The tables a page needs, opened read-only on the way in.
    void openPageTables(PageIndex index, int subPage);
    void installPicture(const QPixmap& picture, bool isDefault);
    void centreTodayLabels();
    void endProgram();
    void writePlacement();

    QString programFolder_;
    Clock& clock_;
    RunState state_;
    tasks::Planning planning_;
    Settings settings_;
    store::Database db_;
    calendar::HolidayCalendar holidays_;
    AppContext context_;
    ShellHooks hooks_;

    desktop::TPiconeBarreTache tray_;
    std::unique_ptr<desktop::TAutoRunner> autoRunner_;
    desktop::AlarmSound sound_;
    QTimer timeralarm_;
    std::unique_ptr<reminders::MinuteCheck> minuteCheck_;
    QPointer<reminders::TAvertissement> alert_;

    QPixmap skin_;
    QStackedWidget* notebook_ = nullptr;
    QStackedWidget* eventsNotebook_ = nullptr;
    std::array<QWidget*, 10> pages_{};
    std::array<QWidget*, 4> eventsPages_{};
    ClockFaceWidget* clockFace_ = nullptr;
    QLabel* titre_ = nullptr;
    QPushButton* btnAbout_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QToolButton* reduceButton_ = nullptr;
    PictureButtonWidget* btnSaintCalend_ = nullptr;
    QLabel* imageToday_ = nullptr;
    QLabel* labelToday_ = nullptr;
    QLabel* labelTodayMois_ = nullptr;
    QLabel* labelTodayDay_ = nullptr;
    QLabel* todaySaint_ = nullptr;
    QMenu* schoolMenu_ = nullptr;
    QMenu* eventsMenu_ = nullptr;
    QMenu* printMenu_ = nullptr;
    QMenu* trayMenu_ = nullptr;

    std::function<void(const QString&)> fatalMessage_;
    std::function<void()> quit_;
    bool activating_ = false;
    bool ended_ = false;
    bool dataCheckFailed_ = false;
    bool placed_ = false;
    QString lastActivationError_;
    // Fallback drag where the window system has no system move.
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace velmora
