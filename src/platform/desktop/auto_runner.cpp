#include "platform/desktop/auto_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <array>

#include "platform/files/atomic_file.h"

namespace velmora::desktop {

namespace {

constexpr std::array<RunAfter, 6> kLoadOrder = {
    RunAfter::raUserLogin,        RunAfter::raWindowsStart, RunAfter::raUserLoginOnce,
    RunAfter::raWindowsStartOnce, RunAfter::raNTStartup,    RunAfter::raNTWarmReboot,
};

bool IsUserKind(RunAfter kind) {
    return kind == RunAfter::raUserLogin || kind == RunAfter::raUserLoginOnce;
}

#ifdef Q_OS_WIN
QString RegistryKey(RunAfter kind) {
    const QString base = QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\");
    switch (kind) {
        case RunAfter::raUserLogin:
            return QStringLiteral("HKEY_CURRENT_USER") + base + u"Run";
        case RunAfter::raUserLoginOnce:
            return QStringLiteral("HKEY_CURRENT_USER") + base + u"RunOnce";
        case RunAfter::raWindowsStart:
            return QStringLiteral("HKEY_LOCAL_MACHINE") + base + u"Run";
        case RunAfter::raWindowsStartOnce:
            return QStringLiteral("HKEY_LOCAL_MACHINE") + base + u"RunOnce";
        case RunAfter::raNTStartup:
            return QStringLiteral("HKEY_LOCAL_MACHINE") + base + u"RunServices";
        case RunAfter::raNTWarmReboot:
            return QStringLiteral("HKEY_LOCAL_MACHINE") + base + u"RunServicesOnce";
    }
    return {};
}
#else
const QLatin1String kKindKey("X-Velmora-RunAfter=");

QString KindName(RunAfter kind) { return QString::number(int(kind)); }

// Desktop Entry string level: backslash escapes for \s \n \t \r \\.
QString EscapeString(const QString& s) {
    QString out;
    for (const QChar c : s) {
        if (c == u'\\')
            out += u"\\\\";
        else if (c == u'\n')
            out += u"\\n";
        else if (c == u'\t')
            out += u"\\t";
        else if (c == u'\r')
            out += u"\\r";
        else
            out += c;
    }
    return out;
}
QString UnescapeString(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const QChar n = s[++i];
        if (n == u's')
            out += u' ';
        else if (n == u'n')
            out += u'\n';
        else if (n == u't')
            out += u'\t';
        else if (n == u'r')
            out += u'\r';
        else
            out += n;
    }
    return out;
}

struct Entry {
    QString exec;
    int kind = -1;
};

Entry ReadEntry(const QString& path) {
    Entry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return entry;
    bool inMain = false;
    // Autostart entries are tiny; a huge file is not ours.
    for (int lines = 0; !file.atEnd() && lines < 1000; ++lines) {
        const QString line = QString::fromUtf8(file.readLine(64 * 1024)).trimmed();
        if (line.startsWith(u'[')) {
            inMain = line == u"[Desktop Entry]";
        } else if (inMain && line.startsWith(u"Exec=")) {
            entry.exec = line.mid(5);
        } else if (inMain && line.startsWith(kKindKey)) {
            bool ok = false;
            const int k = line.mid(kKindKey.size()).toInt(&ok);
            if (ok && k >= 0 && k < 6) entry.kind = k;
        }
    }
    return entry;
}
#endif

}  // namespace

AutostartFolders AutostartFolders::FromEnvironment() {
    AutostartFolders folders;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    folders.user = config + QStringLiteral("/autostart");
    folders.system = QStringLiteral("/etc/xdg/autostart");
    return folders;
}

TAutoRunner::TAutoRunner(QString appliName, QString executablePath, AutostartFolders folders)
    : appliName_(std::move(appliName)),
      executablePath_(std::move(executablePath)),
      folders_(std::move(folders)) {
    Load();
}

QString TAutoRunner::entryPath(desktop::RunAfter kind) const {
    QString base;
    for (const QChar c : appliName_) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.') base += c;
    }
    if (base.isEmpty() || base.startsWith(u'.')) base = QStringLiteral("velmora");
    return (IsUserKind(kind) ? folders_.user : folders_.system) + u'/' + base + u".desktop";
}

QString TAutoRunner::ExecValue(const QString& program) {
    // One quoted argument: inside quotes '"', '`', '$' and '\' are escaped,
    // and '%' is doubled so it is no field code.
    QString arg = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') arg += u'\\';
        if (c == u'%') arg += u'%';
        arg += c;
    }
    arg += u'"';
#ifdef Q_OS_WIN
    return arg;
#else
    return EscapeString(arg);
#endif
}

QString TAutoRunner::ProgramFromExec(const QString& execValue) {
#ifdef Q_OS_WIN
    const QString value = execValue;
#else
    const QString value = UnescapeString(execValue);
#endif
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"')) return {};
    QString program;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        QChar c = value[i];
        if (c == u'\\') {
            if (i + 2 >= value.size()) return {};
            c = value[++i];
            if (c != u'"' && c != u'`' && c != u'$' && c != u'\\') return {};
        } else if (c == u'%') {
            if (i + 2 >= value.size() || value[i + 1] != u'%') return {};
            ++i;
        } else if (c == u'"') {
            return {};  // a second argument
        }
        program += c;
    }
    return program;
}

void TAutoRunner::Load() {
    autoRun_ = false;
    if (appliName_.isEmpty()) appliName_ = executablePath_;
    for (const desktop::RunAfter kind : kLoadOrder) {
#ifdef Q_OS_WIN
        const QSettings key(RegistryKey(kind), QSettings::NativeFormat);
        const QString stored = key.value(appliName_).toString();
        if (QDir::fromNativeSeparators(stored) == QDir::fromNativeSeparators(executablePath_)) {
            autoRun_ = true;
            runAfter_ = kind;
        }
#else
        const Entry entry = ReadEntry(entryPath(kind));
        // Both user kinds share one file: its kind key tells them apart.
        const int expected = int(kind);
        const bool sameKind =
            entry.kind == expected ||
            (entry.kind < 0 && (kind == RunAfter::raUserLogin || kind == RunAfter::raWindowsStart));
        if (sameKind && !entry.exec.isEmpty() && ProgramFromExec(entry.exec) == executablePath_) {
            autoRun_ = true;
            runAfter_ = kind;
        }
#endif
    }
}

void TAutoRunner::setAutoRun(bool on) {
    autoRun_ = on;
    apply();
}

void TAutoRunner::setRunAfter(desktop::RunAfter kind) {
    runAfter_ = kind;
    apply();
}

void TAutoRunner::apply() {
#ifdef Q_OS_WIN
    for (const desktop::RunAfter kind : kLoadOrder) {
        QSettings key(RegistryKey(kind), QSettings::NativeFormat);
        key.remove(appliName_);
    }
    if (autoRun_) {
        QSettings key(RegistryKey(runAfter_), QSettings::NativeFormat);
        key.setValue(appliName_, QDir::toNativeSeparators(executablePath_));
    }
#else
    for (const desktop::RunAfter kind : kLoadOrder) QFile::remove(entryPath(kind));
    if (!autoRun_) return;
    const QString path = entryPath(runAfter_);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") +
                         EscapeString(appliName_) + QStringLiteral("\nExec=") +
                         ExecValue(executablePath_) + u'\n' + kKindKey + KindName(runAfter_) +
                         QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
    try {
        files::WriteFileAtomically(path, text.toUtf8());
    } catch (const files::WriteFailed&) {
        // A refused folder is ignored: Load() tells what is stored.
    }
#endif
}

}  // namespace velmora::desktop
