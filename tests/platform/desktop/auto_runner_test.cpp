#include "platform/desktop/auto_runner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using velmora::desktop::AutostartFolders;
using velmora::desktop::RunAfter;
using velmora::desktop::TAutoRunner;

namespace {

class AutoRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folders.user = dir.path() + QStringLiteral("/config/autostart");
        folders.system = dir.path() + QStringLiteral("/xdg/autostart");
    }
    QString userEntry() const { return folders.user + QStringLiteral("/velmora.desktop"); }
    QString systemEntry() const { return folders.system + QStringLiteral("/velmora.desktop"); }
    static QString Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static void Write(const QString& path, const QString& text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QTemporaryDir dir;
    AutostartFolders folders;
    const QString exe = QStringLiteral("/opt/velmora/velmora");
};

TEST_F(AutoRunnerTest, NothingStoredReadsOff) {
    TAutoRunner runner(QStringLiteral("velmora"), exe, folders);
    EXPECT_FALSE(runner.AutoRun());
    EXPECT_EQ(runner.RunAfter(), RunAfter::raUserLogin);
}

TEST_F(AutoRunnerTest, SwitchingOnWritesTheUserEntryAndReadsBack) {
    {
        TAutoRunner runner(QStringLiteral("velmora"), exe, folders);
        runner.setAutoRun(true);
    }
    const QString text = Read(userEntry());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/velmora/velmora\"\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    EXPECT_FALSE(QFile::exists(systemEntry()));

    TAutoRunner again(QStringLiteral("velmora"), exe, folders);
    EXPECT_TRUE(again.AutoRun());
    EXPECT_EQ(again.RunAfter(), RunAfter::raUserLogin);

    again.setAutoRun(false);
    EXPECT_FALSE(QFile::exists(userEntry()));
    EXPECT_FALSE(TAutoRunner(QStringLiteral("velmora"), exe, folders).AutoRun());
}

TEST_F(AutoRunnerTest, MovedExecutableReadsOff) {
    TAutoRunner(QStringLiteral("velmora"), exe, folders).setAutoRun(true);
    EXPECT_FALSE(
        TAutoRunner(QStringLiteral("velmora"), QStringLiteral("/elsewhere/velmora"), folders)
            .AutoRun());
}

TEST_F(AutoRunnerTest, KindsGoToTheirFolderAndMovingOneRemovesTheOther) {
    TAutoRunner runner(QStringLiteral("velmora"), exe, folders);
    runner.setAutoRun(true);
    runner.setRunAfter(RunAfter::raWindowsStart);
    EXPECT_FALSE(QFile::exists(userEntry()));
    EXPECT_TRUE(QFile::exists(systemEntry()));
    TAutoRunner machine(QStringLiteral("velmora"), exe, folders);
    EXPECT_TRUE(machine.AutoRun());
    EXPECT_EQ(machine.RunAfter(), RunAfter::raWindowsStart);

    runner.setRunAfter(RunAfter::raUserLoginOnce);
    EXPECT_TRUE(QFile::exists(userEntry()));
    EXPECT_FALSE(QFile::exists(systemEntry()));
    TAutoRunner once(QStringLiteral("velmora"), exe, folders);
    EXPECT_TRUE(once.AutoRun());
    EXPECT_EQ(once.RunAfter(), RunAfter::raUserLoginOnce);
}

TEST_F(AutoRunnerTest, RefusedSystemFolderIsIgnored) {
    // A file where the folder should be: nothing can be written there.
    Write(dir.path() + QStringLiteral("/xdg"), QStringLiteral("not a folder"));
    TAutoRunner runner(QStringLiteral("velmora"), exe, folders);
    runner.setRunAfter(RunAfter::raNTStartup);
    runner.setAutoRun(true);
    EXPECT_FALSE(TAutoRunner(QStringLiteral("velmora"), exe, folders).AutoRun());
}

TEST_F(AutoRunnerTest, ForeignOrExtendedExecLinesDoNotCount) {
    struct Case {
        const char* name;
        QString exec;
    };
    const Case cases[] = {
        {"extra argument", QStringLiteral("\"/opt/velmora/velmora\" --evil")},
        {"unquoted prefix", QStringLiteral("sh -c \"/opt/velmora/velmora\"")},
        {"other program", QStringLiteral("\"/usr/bin/xterm\"")},
        {"unterminated", QStringLiteral("\"/opt/velmora/velmora")},
    };
    for (const Case& c : cases) {
        Write(userEntry(), QStringLiteral("[Desktop Entry]\nType=Application\nExec=") + c.exec +
                               QStringLiteral("\n"));
        EXPECT_FALSE(TAutoRunner(QStringLiteral("velmora"), exe, folders).AutoRun()) << c.name;
    }
}

TEST(AutoRunnerExec, SpecialCharactersRoundTripAsOneQuotedArgument) {
    const QString paths[] = {
        QStringLiteral("/home/élève/Mes programmes/velmora"),
        QStringLiteral("/tmp/a\"b`c$d\\e/velmora"),
        QStringLiteral("/tmp/100%/velmora"),
        QStringLiteral("/tmp/x;rm -rf ~|&/velmora"),
    };
    for (const QString& path : paths) {
        const QString exec = TAutoRunner::ExecValue(path);
        EXPECT_TRUE(exec.startsWith(u'"') && exec.endsWith(u'"')) << exec.toStdString();
        EXPECT_EQ(TAutoRunner::ProgramFromExec(exec), path) << exec.toStdString();
    }
    EXPECT_EQ(TAutoRunner::ExecValue(QStringLiteral("/tmp/100%/v")),
              QStringLiteral("\"/tmp/100%%/v\""));
    // Desktop Entry strings escape the backslash once more.
    EXPECT_EQ(TAutoRunner::ExecValue(QStringLiteral("/a\"b")), QStringLiteral("\"/a\\\\\"b\""));
}

}  // namespace
