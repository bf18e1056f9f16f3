#include "platform/desktop/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include "support/data_folder.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#endif
#include <unistd.h>

using velmora::desktop::SingleInstance;

namespace {

QString UniqueTitle() {
    return QStringLiteral("Velmora test ") + QUuid::createUuid().toString(QUuid::Id128);
}
const QString kFolder = QStringLiteral("/opt/velmora/");

TEST(SingleInstance, SecondClaimAsksTheFirstToComeToTheFront) {
    const QString title = UniqueTitle();
    SingleInstance first(title, kFolder);
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(first.isPrimary());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    SingleInstance second(title, kFolder);
    EXPECT_FALSE(second.claim());
    EXPECT_FALSE(second.isPrimary());
    EXPECT_TRUE(raised.wait(2000) || raised.count() == 1);
    EXPECT_EQ(raised.count(), 1);
}

// The guard was keyed on the user name: another account of the same name,
// or a copy of another installation, made a start end silently.
TEST(SingleInstance, NamesAreSafeAndKeyedOnTheUserIdAndTheProgramFolder) {
    const QString title = QStringLiteral("Velmora Planning etudiant");
    const QString path = SingleInstance::ServerName(title, kFolder);
    const QString name = QFileInfo(path).fileName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("Velmora_Planning_etudiant-%1-").arg(::getuid())))
        << name.toStdString();
    EXPECT_FALSE(name.contains(u' '));
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    // The user name plays no part.
    const QByteArray user = qgetenv("USER");
    qputenv("USER", "quelqu-un-d-autre");
    EXPECT_EQ(SingleInstance::ServerName(title, kFolder), path);
    qputenv("USER", user);
    // Another installation has its own guard; one folder written two ways, one.
    EXPECT_NE(SingleInstance::ServerName(title, QStringLiteral("/home/eleve/velmora/")), path);
    velmora::testing::ProgramFolder folder;
    EXPECT_EQ(SingleInstance::ServerName(title, folder.path()),
              SingleInstance::ServerName(title, folder.path() + QStringLiteral("photos/..")));
}

TEST(SingleInstance, OtherInstallationsRunSideBySideAndOnlyTheUserMayKnock) {
    const QString title = UniqueTitle();
    SingleInstance first(title, kFolder);
    ASSERT_TRUE(first.claim());
    SingleInstance other(title, QStringLiteral("/srv/autre-velmora/"));
    EXPECT_TRUE(other.claim());
    const QFile::Permissions mode =
        QFileInfo(SingleInstance::ServerName(title, kFolder)).permissions();
    EXPECT_FALSE(mode &
                 (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
}

#ifdef Q_OS_UNIX
TEST(SingleInstance, StaleSocketOfAKilledCopyDoesNotBlockTheStart) {
    const QString title = UniqueTitle();
    const QString path = SingleInstance::ServerName(title, kFolder);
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

    SingleInstance first(title, kFolder);
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(first.isPrimary());
    SingleInstance second(title, kFolder);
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
    // Each test run gets its own instance through its own program folder.
    const QString socket =
        SingleInstance::ServerName(QStringLiteral("Velmora Planning etudiant"), folder.path());

    // A second copy ends at once with 0, says so, and the running one hears
    // of it; whatever the user name says (the account is what counts).
    auto secondCopyRaises = [&](QProcess& running) {
        QProcess second;
        QProcessEnvironment otherName = env;
        otherName.insert(QStringLiteral("USER"), QStringLiteral("un-autre-nom"));
        second.setProcessEnvironment(otherName);
        second.start(exe, {});
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()).trimmed(),
                  QStringLiteral("Velmora est déjà ouvert pour cet utilisateur et ce dossier : "
                                 "sa fenêtre passe au premier plan."));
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
    // The first copy makes the day's backup once it holds the guard; the
    // second one backs nothing up (nor opens anything, which comes after).
    const QString backups = folder.file(QStringLiteral("backups"));
    const QString day = backups + QStringLiteral("/") +
                        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                        QStringLiteral("/velmora.ini");
    while (!QFile::exists(day) && t.elapsed() < 10000) QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(day));
    QTest::qWait(200);
    ASSERT_TRUE(QDir(backups).removeRecursively());
    secondCopyRaises(first);
    EXPECT_FALSE(QFileInfo::exists(backups));
    // A copy of another installation runs on its own.
    {
        velmora::testing::ProgramFolder otherFolder;
        const QString otherExe = otherFolder.file(QStringLiteral("velmora"));
        ASSERT_TRUE(QFile::copy(built, otherExe));
        QFile::setPermissions(otherExe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess other;
        other.setProcessEnvironment(env);
        other.start(otherExe, {});
        ASSERT_TRUE(other.waitForStarted(5000));
        EXPECT_FALSE(other.waitForFinished(1500)) << "handed over to another installation";
        other.kill();
        other.waitForFinished(5000);
    }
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
