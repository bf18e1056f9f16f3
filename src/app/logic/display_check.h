#pragma once

// Before QApplication exists: whether a graphical display can be opened, and
// one French line instead of Qt's abort when it cannot.

#include <QString>
#include <QtGlobal>
#include <memory>

namespace velmora::display {

// "aucun affichage graphique : lancez Velmora depuis une session de bureau"
QString NoDisplayMessage();

// The platform Qt is asked for: the value after "-platform" (or "--platform")
// on the command line, else QT_QPA_PLATFORM; empty for Qt's default.
QString RequestedPlatform(int argc, const char* const* argv, const QString& environmentValue);

// Whether that platform needs a display server (X11 or Wayland). A ';' list
// is tried in turn by Qt, so it needs one only when every entry does; an
// entry's options after ':' do not count. Empty means xcb.
bool NeedsDisplayServer(const QString& platform);

// False when the platform needs a display server and neither DISPLAY nor
// WAYLAND_DISPLAY names one.
bool DisplayNamed(const QString& platform, const QString& display, const QString& waylandDisplay);

// From the process's own command line and environment.
bool DisplayNamed(int argc, const char* const* argv);

// Prints NoDisplayMessage() on stderr; returns the exit code to end with.
int ReportNoDisplay();

// While it lives (around the construction of QApplication), a platform
// plugin that cannot connect to its display ends the process with
// ReportNoDisplay()'s line and code instead of Qt's abort. Other messages are
// held back and passed on when the watch ends, or before any other fatal
// error, which stays Qt's.
class PlatformStartWatch {
public:
    PlatformStartWatch();
    ~PlatformStartWatch();
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;

private:
    bool watching_ = false;
};

}  // namespace velmora::display
