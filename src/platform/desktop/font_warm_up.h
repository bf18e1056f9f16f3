#pragma once

// Qt's font database set up on a side thread while the main thread goes on
// with the start.
//
// The first font the program resolves makes Qt build its font database:
// fontconfig reads and parses its configuration and lists every installed
// face, about 28 M instructions (5 to 7 ms here), which the main thread
// otherwise pays in the middle of building the window. QFontDatabase is
// thread-safe and guards its data with one mutex: the side thread builds it
// through Qt's public call, and a main thread that needs a font meanwhile
// waits on that mutex and then finds the database built. Font engines and
// glyph caches are per thread in Qt, so they stay where the drawing is.
//
// Made once the QGuiApplication exists and the font substitutes are
// installed: nothing may change QFont's substitution table (which Qt reads
// without a lock) until join(). The faces the program gets are the same
// either way: only who builds the database, and when, changes.

#include "platform/desktop/side_thread.h"

namespace velmora::desktop {

class FontDatabaseWarmUp {
public:
    explicit FontDatabaseWarmUp(SideThread::Create create = &pthread_create);
    // False when the system refused the thread: Qt then builds the
    // database on the main thread at its first font, as without this.
    bool started() const { return thread_.started(); }
    void join() { thread_.join(); }  // also done by the destructor

private:
    SideThread thread_;
};

}  // namespace velmora::desktop
