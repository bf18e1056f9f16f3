#include "app/logic/display_check.h"

#include <QByteArray>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace velmora::display {

QString NoDisplayMessage() {
    return QStringLiteral(
        "aucun affichage graphique : lancez Velmora depuis une session de bureau");
}

QString RequestedPlatform(int argc, const char* const* argv, const QString& environmentValue) {
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-platform" || arg == "--platform") return QString::fromLocal8Bit(argv[i + 1]);
    }
    return environmentValue;
}

bool NeedsDisplayServer(const QString& platform) {
    const QStringList entries = platform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
        if (name.isEmpty() || name == QLatin1String("xcb") ||
            name.startsWith(QLatin1String("wayland")))
            continue;
        return false;  // offscreen, minimal, vnc, eglfs, linuxfb ... draw without one
    }
    return true;
}

bool DisplayNamed(const QString& platform, const QString& display, const QString& waylandDisplay) {
    return !NeedsDisplayServer(platform) || !display.isEmpty() || !waylandDisplay.isEmpty();
}

bool DisplayNamed(int argc, const char* const* argv) {
    return DisplayNamed(RequestedPlatform(argc, argv, qEnvironmentVariable("QT_QPA_PLATFORM")),
                        qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"));
}

int ReportNoDisplay() {
    const QByteArray line = NoDisplayMessage().toLocal8Bit() + '\n';
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    return 1;
}

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

struct WatchState {
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    bool connectionFailed = false;
};
WatchState* state = nullptr;

void PassOn(const HeldMessage& m) {
    QMessageLogger logger(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                          m.function.empty() ? nullptr : m.function.c_str(),
                          m.category.empty() ? nullptr : m.category.c_str());
    const QByteArray text = m.text.toLocal8Bit();
    switch (m.type) {
        case QtDebugMsg:
            logger.debug("%s", text.constData());
            break;
        case QtInfoMsg:
            logger.info("%s", text.constData());
            break;
        case QtWarningMsg:
            logger.warning("%s", text.constData());
            break;
        case QtCriticalMsg:
            logger.critical("%s", text.constData());
            break;
        case QtFatalMsg:
            logger.fatal("%s", text.constData());
            break;
    }
}

// Hands the held messages to the handler that was there before.
void Release() {
    WatchState* s = state;
    state = nullptr;
    qInstallMessageHandler(s->previous);
    for (const HeldMessage& m : s->held) PassOn(m);
    delete s;
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::string category = context.category ? context.category : "";
    // The xcb plugin's word when DISPLAY names no server it can reach.
    if (category == "qt.qpa.xcb" && text.startsWith(QLatin1String("could not connect to display")))
        state->connectionFailed = true;
    if (type == QtFatalMsg && state->connectionFailed) std::_Exit(ReportNoDisplay());
    state->held.push_back({type, context.file ? context.file : "",
                           context.function ? context.function : "", category, context.line, text});
    if (type == QtFatalMsg) Release();  // ends in Qt's own abort
}

}  // namespace

PlatformStartWatch::PlatformStartWatch() {
    if (state) return;
    watching_ = true;
    state = new WatchState;
    state->previous = qInstallMessageHandler(Handle);
}

PlatformStartWatch::~PlatformStartWatch() {
    if (watching_ && state) Release();
}

}  // namespace velmora::display
