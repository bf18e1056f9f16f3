#include "support/killed_child.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

namespace velmora::testing {

void RunAndKill(const KilledChild& run, QByteArray* out) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(run.environment), run.value);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + run.test});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray printed;
    while (!printed.contains("ready\n") && child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        printed += child.readAllStandardOutput();
    }
    ASSERT_TRUE(printed.contains("ready\n")) << child.readAllStandardError().constData();
    QThread::msleep(QRandomGenerator::global()->bounded(run.leastMs, run.mostMs));
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(10000));
    printed += child.readAllStandardOutput();
    if (out) *out = printed;
}

}  // namespace velmora::testing
