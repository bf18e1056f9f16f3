#pragma once

// Autostart entry of the program (AutoRunner1). On Windows one of the six Run
// keys holds the value AppliName with the executable's path; elsewhere a
// freedesktop autostart entry does: the user's folder for the user kinds, the
// system-wide folder for the machine kinds (where writing may be refused).

#include <QString>

namespace velmora::desktop {

enum class RunAfter {
    raUserLogin,
    raUserLoginOnce,
    raWindowsStart,
    raWindowsStartOnce,
    raNTStartup,
    raNTWarmReboot,
};

// Where the freedesktop entries live; injectable for tests.
struct AutostartFolders {
    QString user;    // $XDG_CONFIG_HOME/autostart, default ~/.config/autostart
    QString system;  // /etc/xdg/autostart
    static AutostartFolders FromEnvironment();
};

class TAutoRunner {
public:
    // Loads at once: AutoRun reflects what is stored for this executable.
    TAutoRunner(QString appliName, QString executablePath,
                AutostartFolders folders = AutostartFolders::FromEnvironment());

    const QString& AppliName() const { return appliName_; }
    desktop::RunAfter RunAfter() const { return runAfter_; }
    bool AutoRun() const { return autoRun_; }

    // Each change removes the entry everywhere, then writes it under RunAfter
    // when AutoRun is on. Refusals are ignored; read AutoRun back with Load().
    void setAutoRun(bool on);
    void setRunAfter(desktop::RunAfter kind);
    void Load();

    // The entry's file for a kind (freedesktop only).
    QString entryPath(desktop::RunAfter kind) const;

    // Desktop Entry Exec value for one program path, and back (nullopt-like
    // empty string when the value is not exactly one argument).
    static QString ExecValue(const QString& program);
    static QString ProgramFromExec(const QString& execValue);

private:
    void apply();

    QString appliName_;
    QString executablePath_;
    AutostartFolders folders_;
    desktop::RunAfter runAfter_ = desktop::RunAfter::raUserLogin;
    bool autoRun_ = false;
};

}  // namespace velmora::desktop
