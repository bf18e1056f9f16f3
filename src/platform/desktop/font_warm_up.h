#pragma once

// The fonts' set-up on a side thread, begun before the QGuiApplication exists.
//
// The first font the program resolves makes Qt build its font database:
// fontconfig reads and parses its configuration (FcInit: /etc/fonts read
// with expat, the font caches mapped; about 21 M instructions), then Qt lists
// every installed face (about 7 M more), 5 to 7 ms here in all, which the
// main thread otherwise pays in the middle of building the window.
//
// fontconfig's part needs no Qt: the thread is made at the top of main() and
// calls FcInit at once, while the main thread makes the QApplication (the
// platform plugin loaded, the libraries mapped). Once the application exists
// and the font substitutes are installed, applicationReady() lets it go on
// with Qt's part through Qt's public call (QFontDatabase::families(): Qt
// locks its font mutex; its own FcInit finds the configuration loaded and
// returns at once). A main thread that needs a font meanwhile waits on that
// mutex and then finds the database built. Font engines and glyph caches are
// per thread in Qt, so they stay where the drawing is.
//
// The process's locale is set from the environment first, as the
// QCoreApplication will set it (fontconfig reads numbers by it).
//
// Two threads in fontconfig's first call both load the configuration (the
// later one then drops its copy): the main thread calls
// configurationLoaded() before anything of its own may resolve a font, and
// so never loads it a second time. Nothing may change QFont's substitution
// table (which Qt reads without a lock) from applicationReady() until join().
// The faces the program gets are the same either way: only who builds the
// database, and when, changes.

#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/desktop/side_thread.h"

namespace velmora::desktop {

class FontDatabaseWarmUp {
public:
    // fontconfig's FcInit (an int-returning call without arguments), or a
    // test's stand-in; null skips that part.
    using LoadConfiguration = int (*)();
    // Qt's part, run once the application is ready (a test's stand-in).
    using BuildDatabase = void (*)();

    // fontconfig's FcInit as the process already has it (Qt Gui links
    // libfontconfig): looked up, never loaded. Null without it.
    static LoadConfiguration FindFontconfig();
    // QFontDatabase::families(), its result dropped.
    static void BuildQtDatabase();

    explicit FontDatabaseWarmUp(LoadConfiguration load = FindFontconfig(),
                                SideThread::Create create = &pthread_create,
                                BuildDatabase build = &BuildQtDatabase);
    // Without applicationReady(), the thread ends after fontconfig's part.
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
    FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

    // False when the system refused the thread: Qt then does the whole work
    // on the main thread at its first font, as without this.
    bool started() const { return thread_->started(); }
    // The QGuiApplication exists and the font substitutes are installed.
    void applicationReady();
    // Returns once fontconfig's part is over (at once if it never runs).
    void configurationLoaded();
    void join();  // also done by the destructor

private:
    void run(LoadConfiguration load, BuildDatabase build);

    std::mutex mutex_;
    std::condition_variable changed_;
    bool loaded_ = false;
    bool ready_ = false;
    bool ending_ = false;
    std::optional<SideThread> thread_;  // made once the locale is set
};

}  // namespace velmora::desktop
