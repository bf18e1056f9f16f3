// The real program in its own process, on a program folder copy.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <csignal>

#include "app/logic/startup.h"
#include "platform/dbf/dbf_table.h"
#include "platform/desktop/single_instance.h"
#include "store/program_folder.h"
#include "support/data_folder.h"
#include "support/fontconfig_loads.h"

namespace velmora::testing {
namespace {

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        const QString built = QStringLiteral(VELMORA_BINARY_DIR "/velmora");
        if (!QFile::exists(built)) GTEST_SKIP() << "the program is not built";
        exe = folder.file(QStringLiteral("velmora"));
        ASSERT_TRUE(QFile::copy(built, exe));
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.file(QStringLiteral("config")));
        env.insert(QStringLiteral("USER"),
                   QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::Id128));
        process.setProcessEnvironment(env);
    }
    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
        // Killed, the program leaves its guard's socket behind (the next start
        // would take it over); the test's folder is gone, so is its socket.
        QFile::remove(
            desktop::SingleInstance::ServerName(startup::ApplicationTitle(), folder.path()));
    }
    // Starts the program telling its start (VELMORA_TRACE_START); false if it
    // did not start.
    bool startTraced() {
        QProcessEnvironment env = process.processEnvironment();
        env.insert(QStringLiteral("VELMORA_TRACE_START"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.start(exe, {});
        return process.waitForStarted(5000);
    }
    ProgramFolder folder;
    QString exe;
    QProcess process;
};

// Waits for a line of the start trace on standard error; the lines seen so far.
QStringList WaitForTrace(QProcess& process, const QString& line, int timeoutMs = 10000) {
    QStringList seen;
    QElapsedTimer clock;
    clock.start();
    QByteArray text;
    while (!seen.contains(line) && clock.elapsed() < timeoutMs &&
           process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        text += process.readAllStandardError();
        seen.clear();
        for (const QByteArray& l : text.split('\n')) seen << QString::fromUtf8(l);
    }
    return seen;
}

// The first frame is painted with the data: after the first activation,
// never an empty window before it.
TEST_F(ProgramRun, TheFirstFrameComesAfterTheFirstActivation) {
    ASSERT_TRUE(startTraced());
    const QStringList seen = WaitForTrace(process, QStringLiteral("first data paint"));
    const qsizetype frame = seen.indexOf(QStringLiteral("first frame"));
    ASSERT_GE(frame, 0) << seen.join(u'|').toStdString();
    EXPECT_LT(seen.indexOf(QStringLiteral("activated")), frame) << seen.join(u'|').toStdString();
    EXPECT_EQ(seen.value(frame + 1), QStringLiteral("first data paint"));
}

// What only a module loaded on first use may bring is not loaded by the
// start: once the first frame is painted, the process has mapped none of it.
TEST_F(ProgramRun, TheFirstFrameLoadsNoLibraryOfAModule) {
    for (const char* module :
         {"velmora-print.so", "velmora-svg.so", "velmora-sound.so", "velmora-ical.so"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_BINARY_DIR "/") + QLatin1String(module),
                                folder.file(QLatin1String(module))));
    ASSERT_TRUE(startTraced());
    const QStringList seen = WaitForTrace(process, QStringLiteral("first data paint"));
    ASSERT_TRUE(seen.contains(QStringLiteral("first data paint"))) << seen.join(u'|').toStdString();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    EXPECT_TRUE(mapped.contains(QStringLiteral("libQt6Widgets"))) << mapped.toStdString();
    // Qt Svg itself is left out: once the hidden pages are built, after the
    // frame, Qt's own SVG image plugin may bring it as Qt looks up its image
    // formats.
    for (const char* library :
         {"libQt6PrintSupport", "velmora-print.so", "velmora-svg.so", "libQt6Multimedia",
          "velmora-sound.so", "libical", "velmora-ical.so"})
        EXPECT_FALSE(mapped.contains(QLatin1String(library))) << library;
}

// fontconfig's configuration is read once in the whole start, by the font
// thread made before the application: the window's first fonts (the main
// thread's, the pictures drawn ahead) never read it a second time beside it.
TEST_F(ProgramRun, TheStartReadsFontconfigsConfigurationOnce) {
    QProcessEnvironment env = process.processEnvironment();
    env.insert(QStringLiteral("FC_DEBUG"), QString::fromLatin1(kFontconfigSaysWhatItLoads));
    process.setProcessEnvironment(env);
    ASSERT_TRUE(startTraced());
    const QStringList seen = WaitForTrace(process, QStringLiteral("first data paint"));
    ASSERT_TRUE(seen.contains(QStringLiteral("first data paint"))) << seen.join(u'|').toStdString();
    // Ended by SIGTERM, the program flushes what fontconfig wrote.
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGTERM), 0);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(FontconfigConfigurationLoads(process.readAllStandardOutput()), 1);
}

TEST_F(ProgramRun, AnUnexpectedErrorIsShownAndTheProgramRunsOn) {
    // A saint table that cannot be read makes the first activation throw.
    const auto saint = store::FindNoCase(folder.dataPath(), QStringLiteral("saint.dbf"));
    ASSERT_TRUE(saint);
    {
        QFile f(*saint);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a table");
    }
    ASSERT_TRUE(startTraced());
    // The activation did not end: the window is painted all the same.
    EXPECT_TRUE(WaitForTrace(process, QStringLiteral("first frame"))
                    .contains(QStringLiteral("first frame")));
    // Uncaught, the exception would end the process; the handler keeps it.
    EXPECT_FALSE(process.waitForFinished(2500)) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// Too big a settings file used to end the program before any window (an
// uncaught error, exit 134): it now runs on the defaults.
TEST_F(ProgramRun, AnOversizeSettingsFileDoesNotStopTheProgram) {
    const auto ini = store::FindNoCase(folder.dataPath(), QStringLiteral("velmora.ini"));
    ASSERT_TRUE(ini);
    {
        QFile f(*ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[options]\n" + QByteArray(2 * 1024 * 1024, ';'));
    }
    process.start(exe, {});
    ASSERT_TRUE(process.waitForStarted(5000));
    EXPECT_FALSE(process.waitForFinished(2500)) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
}

// SIGTERM (a shutdown, `kill`) ended the program on the spot.
TEST_F(ProgramRun, SigtermEndsTheProgramCleanlyWithItsTablesWhole) {
    const QString socket =
        desktop::SingleInstance::ServerName(startup::ApplicationTitle(), folder.path());
    process.start(exe, {});
    ASSERT_TRUE(process.waitForStarted(5000));
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(socket) && t.elapsed() < 10000) QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(socket));
    QTest::qWait(300);  // the first activation opens the tables
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGTERM), 0);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(socket));  // the guard let go
    for (const char* name : {"saint.dbf", "task.dbf", "book.dbf"}) {
        const auto path = store::FindNoCase(folder.dataPath(), QString::fromLatin1(name));
        ASSERT_TRUE(path);
        EXPECT_TRUE(dbf::Table::open(*path)->verify().isEmpty()) << name;
    }
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// The first start of a day copies the tables, memos and settings to
// backups/AAAA-MM-JJ/ beside the data folder.
TEST_F(ProgramRun, TheFirstStartOfTheDayBacksTheTablesUp) {
    process.start(exe, {});
    ASSERT_TRUE(process.waitForStarted(5000));
    const QString day = folder.path() + QStringLiteral("backups/") +
                        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + u'/';
    for (int i = 0; i < 100 && !QFile::exists(day + QStringLiteral("velmora.ini")); ++i)
        QTest::qWait(50);
    for (const char* name : {"task.DBF", "book.DBT", "velmora.ini"}) {
        QFile copy(day + QString::fromLatin1(name));
        QFile original(folder.dataPath() + QString::fromLatin1(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << name;
        ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(copy.readAll(), original.readAll()) << name;
    }
}

}  // namespace
}  // namespace velmora::testing
