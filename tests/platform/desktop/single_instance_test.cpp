#include "platform/desktop/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include "support/data_folder.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using velmora::desktop::SingleInstance;

namespace {

QString UniqueTitle() {
    return QStringLiteral("Velmora test ") + QUuid::createUuid().toString(QUuid::Id128);
}

TEST(SingleInstance, SecondClaimAsksTheFirstToComeToTheFront) {
    const QString title = UniqueTitle();
    SingleInstance first(title);
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(first.isPrimary());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    SingleInstance second(title);
    EXPECT_FALSE(second.claim());
    EXPECT_FALSE(second.isPrimary());
    EXPECT_TRUE(raised.wait(2000) || raised.count() == 1);
    EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstance, NamesAreSafeAndTellUsersApart) {
    const QString name = SingleInstance::ServerName(QStringLiteral("Velmora Planning etudiant"));
    EXPECT_TRUE(name.startsWith(QStringLiteral("Velmora_Planning_etudiant-")));
    EXPECT_FALSE(name.contains(u'/'));
    EXPECT_FALSE(name.contains(u' '));
}

#ifdef Q_OS_UNIX
TEST(SingleInstance, StaleSocketOfAKilledCopyDoesNotBlockTheStart) {
    const QString title = UniqueTitle();
    const QString path = QDir::tempPath() + u'/' + SingleInstance::ServerName(title);
    // A bound socket file nobody listens on, as a killed copy leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    ASSERT_LT(size_t(native.size()), sizeof(addr.sun_path));
    memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));

    SingleInstance first(title);
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(first.isPrimary());
    SingleInstance second(title);
    EXPECT_FALSE(second.claim());
}
#endif

// Two real copies of the program on one program folder; then, after the
// first copy is killed, a new first copy starts over its stale socket.
TEST(SingleInstance, SecondProgramEndsAtOnceAndRaisesTheFirst) {
    const QString built = QStringLiteral(VELMORA_BINARY_DIR "/velmora");
    if (!QFile::exists(built)) GTEST_SKIP() << "the program is not built";
    velmora::testing::ProgramFolder folder;
    const QString exe = folder.file(QStringLiteral("velmora"));
    ASSERT_TRUE(QFile::copy(built, exe));
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELMORA_TRACE_INSTANCE"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.file(QStringLiteral("config")));
    // Each test run gets its own instance namespace through the user name.
    env.insert(QStringLiteral("USER"),
               QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::Id128));
    const QString socket = QDir::tempPath() + u'/' + QStringLiteral("Velmora_Planning_etudiant-") +
                           env.value(QStringLiteral("USER"));

    // A second copy ends at once with 0, and the running one hears of it.
    auto secondCopyRaises = [&](QProcess& running) {
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(exe, {});
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        QByteArray log;
        QElapsedTimer t;
        t.start();
        while (!log.contains("raise requested") && t.elapsed() < 10000) {
            running.waitForReadyRead(200);
            log += running.readAllStandardError();
        }
        EXPECT_TRUE(log.contains("raise requested")) << log.toStdString();
        EXPECT_EQ(running.state(), QProcess::Running);
    };

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(socket) && t.elapsed() < 10000) QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(socket)) << socket.toStdString();
    secondCopyRaises(first);
    first.kill();
    first.waitForFinished(5000);
    ASSERT_TRUE(QFile::exists(socket));  // left behind by the killed copy

    QProcess restarted;
    restarted.setProcessEnvironment(env);
    restarted.start(exe, {});
    ASSERT_TRUE(restarted.waitForStarted(5000));
    EXPECT_FALSE(restarted.waitForFinished(1500)) << "a stale socket blocked the start";
    secondCopyRaises(restarted);
    restarted.kill();
    restarted.waitForFinished(5000);
    QFile::remove(socket);
}

}  // namespace
