#include "platform/desktop/font_warm_up.h"

#include <dlfcn.h>

#include <QFontDatabase>
#include <clocale>

namespace velmora::desktop {

FontDatabaseWarmUp::LoadConfiguration FontDatabaseWarmUp::FindFontconfig() {
    return reinterpret_cast<LoadConfiguration>(dlsym(RTLD_DEFAULT, "FcInit"));
}

void FontDatabaseWarmUp::BuildQtDatabase() { (void)QFontDatabase::families(); }

FontDatabaseWarmUp::FontDatabaseWarmUp(LoadConfiguration load, SideThread::Create create,
                                       BuildDatabase build) {
    // The QCoreApplication sets the process's locale from the environment
    // as it is made (setlocale(LC_ALL, "")), while fontconfig on the thread
    // reads numbers by the locale's decimal point (localeconv, then strtod):
    // set as it will be, before the thread, so that nothing changes under
    // the parse. Qt's own call then finds the same locale.
    std::setlocale(LC_ALL, "");
    thread_.emplace([this, load, build] { run(load, build); }, create);
    // Refused: nothing will load the configuration ahead of the caller.
    if (!thread_->started()) loaded_ = true;
}

FontDatabaseWarmUp::~FontDatabaseWarmUp() { join(); }

void FontDatabaseWarmUp::run(LoadConfiguration load, BuildDatabase build) {
    // Whatever happens, the caller's waits end.
    struct Loaded {
        FontDatabaseWarmUp& self;
        ~Loaded() {
            const std::lock_guard lock(self.mutex_);
            self.loaded_ = true;
            self.changed_.notify_all();
        }
    };
    {
        const Loaded loaded{*this};
        if (load) (void)load();
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ready_ || ending_; });
    if (!ready_) return;
    lock.unlock();
    build();
}

void FontDatabaseWarmUp::applicationReady() {
    const std::lock_guard lock(mutex_);
    ready_ = true;
    changed_.notify_all();
}

void FontDatabaseWarmUp::configurationLoaded() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return loaded_; });
}

void FontDatabaseWarmUp::join() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
        changed_.notify_all();
    }
    thread_->join();
}

}  // namespace velmora::desktop
