#include "app/logic/display_check.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace display = velmora::display;

namespace {

TEST(DisplayCheck, ADisplayServerIsNeededUnlessThePlatformDrawsWithoutOne) {
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        bool named;
    };
    const Case cases[] = {
        {"", "", "", false},
        {"", ":0", "", true},
        {"", "", "wayland-0", true},
        {"xcb", "", "", false},
        {"XCB", "", "", false},
        {"xcb:foo=1", "", "", false},
        {"wayland-egl", "", "", false},
        {"wayland;xcb", "", "", false},
        {";xcb;", "", "", false},
        {"wayland;xcb", ":1", "", true},
        {"offscreen", "", "", true},
        {"minimal", "", "", true},
        {"vnc:size=800x600", "", "", true},
        {"eglfs", "", "", true},
        {"linuxfb", "", "", true},
        {"wayland;offscreen", "", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(display::DisplayNamed(QString::fromUtf8(c.platform), QString::fromUtf8(c.display),
                                        QString::fromUtf8(c.wayland)),
                  c.named)
            << c.platform << " / " << c.display << " / " << c.wayland;
    }
}

TEST(DisplayCheck, TheCommandLinePlatformWinsOverTheEnvironment) {
    const QString env = QStringLiteral("xcb");
    const char* dash[] = {"velmora", "-platform", "offscreen"};
    const char* dashdash[] = {"velmora", "--platform", "minimal", "-x"};
    const char* dangling[] = {"velmora", "-x", "-platform"};
    const char* none[] = {"velmora"};
    EXPECT_EQ(display::RequestedPlatform(3, dash, env), QStringLiteral("offscreen"));
    EXPECT_EQ(display::RequestedPlatform(4, dashdash, env), QStringLiteral("minimal"));
    EXPECT_EQ(display::RequestedPlatform(3, dangling, env), env);
    EXPECT_EQ(display::RequestedPlatform(1, none, env), env);
}

// The built program, started with only the given variables.
struct Outcome {
    int exitCode = -1;
    QByteArray out, err;
};
Outcome Start(const QStringList& variables) {
    QProcessEnvironment env;
    for (const QString& v : variables)
        env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora"), {});
    Outcome r;
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

TEST(DisplayCheck, WithoutADisplayTheProgramSaysSoInOneLineAndFails) {
    const QByteArray line =
        "aucun affichage graphique : lancez Velmora depuis une session de bureau\n";
    // Nothing at all; a display no server answers on (the xcb connection
    // fails inside Qt); a Wayland name without the Wayland plugin, where Qt
    // falls back to xcb, which has nothing to connect to either.
    const QStringList cases[] = {
        {},
        {QStringLiteral("DISPLAY=:65431")},
        {QStringLiteral("WAYLAND_DISPLAY=velmora-test-none"),
         QStringLiteral("XDG_RUNTIME_DIR=/nonexistent")},
        {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:65431")},
    };
    for (const QStringList& vars : cases) {
        const Outcome r = Start(vars);
        EXPECT_EQ(r.exitCode, 1) << vars.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.err, line) << vars.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.out, QByteArray());
    }
}

}  // namespace
