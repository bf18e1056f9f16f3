#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/logic/display_check.h"
#include "app/logic/error_guard.h"
#include "app/logic/font_substitutes.h"
#include "app/logic/qt_french.h"
#include "app/logic/shell_texts.h"
#include "app/logic/startup.h"
#include "app/ui/main_window.h"
#include "app/ui/prerendered_pictures.h"
#include "app/ui/velmora_application.h"
#include "common/clock.h"
#include "platform/desktop/font_warm_up.h"
#include "platform/desktop/pool_threads.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/termination_signal.h"
#include "store/program_folder.h"
#include "store/table_preload.h"

namespace {

// How long the first frame waits for the first activation at most.
constexpr int kFirstFrameWaitMs = 250;

// With VELMORA_TRACE_START set, lines on standard error: "activated" after
// each activation, "first frame" as the first frame begins to paint, and
// "first data paint" once the first frame after the first activation is
// painted whole (told from the event loop, after the paint that began it).
// The start-up harness (bench/startup_bench) times the program to the last,
// and reads its CPU time from the line that follows ("cpu"). Set to
// "planning", the planning page is entered then, and "planning painted" told
// once the first frame that paints its grid is done, with its "cpu" line too.
class FirstDataPaint : public QObject {
public:
    explicit FirstDataPaint(velmora::TForm1& form)
        : QObject(&form),
          form_(form),
          thenPlanning_(qEnvironmentVariable("VELMORA_TRACE_START") == u"planning") {
        qApp->installEventFilter(this);
        connect(&form, &velmora::TForm1::activated, this, [this] {
            Tell("activated");
            if (armed_) return;
            armed_ = true;
            form_.update();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != &form_)
            return false;
        if (!framed_) Tell("first frame");
        framed_ = true;
        if (dataPainted_) {
            if (watched->parent() && watched->parent()->objectName() == QLatin1String("Tableau")) {
                qApp->removeEventFilter(this);
                TellWhenPainted("planning painted");
            }
        } else if (armed_) {
            dataPainted_ = true;
            TellWhenPainted("first data paint");
            if (thenPlanning_)
                QTimer::singleShot(0, &form_, [this] { form_.showPage(velmora::PageIndex::Task); });
            else
                qApp->removeEventFilter(this);
        }
        return false;
    }

private:
    // "cpu " and the CPU time of the whole process so far in milliseconds,
    // every thread counted, those that have ended too (the harness cannot
    // see those in /proc).
    static void TellCpu() {
        timespec spent{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
        std::fprintf(stderr, "cpu %.3f\n",
                     double(spent.tv_sec) * 1e3 + double(spent.tv_nsec) / 1e6);
        std::fflush(stderr);
    }
    // A frame is painted in one go, from the paint event of the window to
    // the copy to the screen: a call queued during it runs once it is done.
    // The line, then the CPU time.
    void TellWhenPainted(const char* line) {
        QMetaObject::invokeMethod(
            this,
            [line] {
                Tell(line);
                TellCpu();
            },
            Qt::QueuedConnection);
    }
    static void Tell(const char* line) {
        std::fputs(line, stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    velmora::TForm1& form_;
    const bool thenPlanning_;
    bool armed_ = false;
    bool framed_ = false;
    bool dataPainted_ = false;
};

// Everything before the event loop, and the loop itself: an error that
// reaches here gets the program's French box, then the program ends.
int Run(velmora::VelmoraApplication& app, velmora::desktop::FontDatabaseWarmUp& fonts) {
    // On every way out of here (the second copy that hands over, an error
    // whose box then resolves fonts), the font thread is done first; the
    // application it uses outlives it.
    struct JoinFonts {
        velmora::desktop::FontDatabaseWarmUp& fonts;
        ~JoinFonts() { fonts.join(); }
    } const joinFonts{fonts};
    // The menu entry, for desktops that match windows to it.
    app.setDesktopFileName(QStringLiteral("velmora"));
    const QString title = velmora::startup::ApplicationTitle();
    app.setApplicationName(title);
    app.setApplicationDisplayName(title);
    app.setApplicationVersion(velmora::shell_texts::ProgramVersion());
    // Hidden to the tray, the program must keep running.
    app.setQuitOnLastWindowClosed(false);
    velmora::InstallFontSubstitutes();
    // The font thread goes on from fontconfig's configuration to Qt's font
    // database (every face listed) while the window is made; the main
    // thread's first font waits for it on Qt's own lock. Nothing changes the
    // font substitutes from here on.
    fonts.applicationReady();
    // The group box's frame taken from the pixmaps decoded at build time:
    // reading fusion_groupbox.png at the first frame would load every image
    // format plugin first (1.5 to 2.5 ms).
    velmora::SeedQtStylePictures();
    velmora::InstallQtFrench(app);

    // Caught before the guard is claimed: a signal during the start is handled once the loop
    // runs, so the program still ends cleanly and lets go of its guard.
    velmora::desktop::TerminationSignal termination;

    // A second copy brings the first to the front and ends, showing nothing
    // but a word on standard output.
    velmora::desktop::SingleInstance guard(title, velmora::store::ProgramFolder());
    if (!guard.claim()) {
        std::fputs(velmora::shell_texts::HandedOver().toUtf8().append('\n').constData(), stdout);
        std::fflush(stdout);
        return 0;
    }

    // A settings file the program cannot use is named; it runs on the defaults.
    if (const auto problem =
            velmora::startup::SettingsFileProblem(velmora::store::ProgramFolder())) {
        fonts.configurationLoaded();
        QMessageBox::warning(nullptr, title, *problem);
    }

    velmora::Clock clock;
    // The daily backup, then the tables read on a second thread while the
    // window is built. A failed backup is told once the window is up.
    velmora::startup::TablesAtStart tables =
        velmora::startup::BackUpThenReadTables(velmora::store::ProgramFolder(), clock.today());
    const QString backupProblem = tables.backupProblem;
    // The window resolves fonts: fontconfig's configuration is loaded first,
    // by the font thread alone.
    fonts.configurationLoaded();
    velmora::TForm1 form(velmora::store::ProgramFolder(), clock);
    form.database().setPreload(std::move(tables.preload));
    if (qEnvironmentVariableIsSet("VELMORA_TRACE_START")) new FirstDataPaint(form);
    QObject::connect(&guard, &velmora::desktop::SingleInstance::raiseRequested, &form, [&form] {
        // Seen by the tests that start two copies.
        if (qEnvironmentVariableIsSet("VELMORA_TRACE_INSTANCE")) qInfo("raise requested");
        form.bringToFront();
    });
    // The other windows are made once each, when first needed, and kept:
    // TOptions (Image2), TAvertissement (the first question, notice or
    // reminder), TForm9, TFormprttoday and TFRepPlanning (the print menu),
    // TFProject (with the planning page). Nothing the first activation runs
    // needs any of them.
    // Ended by the system (SIGTERM, the terminal gone): tables closed whole.
    QObject::connect(&termination, &velmora::desktop::TerminationSignal::received, &form,
                     &velmora::TForm1::endOnSignal);

    form.restorePlacement();
    // The first frame is the one with the data: painting the window before
    // its first activation filled it would be work thrown away. Should no
    // activation come soon (a desktop that gives the new window no focus),
    // the window paints all the same.
    form.setUpdatesEnabled(false);
    const auto paintAgain = [&form] {
        if (!form.updatesEnabled()) form.setUpdatesEnabled(true);
    };
    QObject::connect(&form, &velmora::TForm1::activated, &form, paintAgain);
    QTimer::singleShot(kFirstFrameWaitMs, &form, paintAgain);
    form.show();
    form.activateWindow();
    if (!backupProblem.isEmpty())
        QTimer::singleShot(0, &form, [&form, title, backupProblem] {
            QMessageBox::warning(&form, title, backupProblem);
        });
    // The window has resolved its fonts: the database is built.
    fonts.join();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    // Without a desktop session Qt would abort with a word about reinstalling.
    if (!velmora::display::DisplayNamed(argc, argv)) return velmora::display::ReportNoDisplay();
    // fontconfig's configuration read on a side thread while the
    // QApplication is made. A platform plugin that cannot connect ends the
    // process inside the construction, this thread with it.
    velmora::desktop::FontDatabaseWarmUp fonts;
    auto watch = std::make_unique<velmora::display::PlatformStartWatch>();
    velmora::VelmoraApplication app(argc, argv);
    watch.reset();
    const int code = velmora::RunGuarded(
        [&app, &fonts] { return Run(app, fonts); },
        [](const QString& message) {
            QMessageBox::critical(nullptr, velmora::shell_texts::ErrorCaption(), message);
        },
        1);
    // Qt's pool threads (painting) end before the process does.
    velmora::desktop::EndPoolThreads(1000);
    return code;
}
