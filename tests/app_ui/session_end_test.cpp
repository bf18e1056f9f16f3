// The desktop's session ending (logging out): Qt delivers the application a
// Quit event, as the session manager's last word. The program ends as when
// it is closed, tray or not: tables closed whole, the window's place saved.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/ui/main_window.h"
#include "common/clock.h"
#include "platform/dbf/dbf_table.h"
#include "reminders/ui/alert_window.h"
#include "support/data_folder.h"

namespace velmora::testing {
namespace {

constexpr char kChildFolder[] = "VELMORA_SESSION_END_FOLDER";
constexpr char kChildCase[] = "VELMORA_SESSION_END_CASE";

enum class Case { Shown, HiddenInTheTray, TypingATask };

// Runs only as the child of the test below: the real main window in its own
// event loop, a task posted, "hide to the tray" on, then the session's end;
// with a task being typed, "Oui" to the question the end asks.
TEST(SessionEndChild, RunsUntilTheSessionEnds) {
    const QString path = qEnvironmentVariable(kChildFolder);
    if (path.isEmpty()) GTEST_SKIP() << "runs as the child of SessionEnd";
    Clock clock;
    clock.setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    TForm1 form(path, clock);
    form.setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    form.tray().setTrayAvailableCheck([] { return true; });
    form.restorePlacement();
    form.show();
    form.FormActivate();
    ASSERT_TRUE(form.tray().ReduireSiFin());
    store::Dataset& task = form.database().task();
    task.setReadOnly(false);
    task.append();
    task.setValue(u"DATE", clock.today());
    task.setValue(u"PRIORITE", QStringLiteral("2"));
    task.setValue(u"LIBELLE", QStringLiteral("Avant la fin de session"));
    task.post();
    task.setReadOnly(true);
    form.move(40, 30);
    const auto which = Case(qEnvironmentVariableIntValue(kChildCase));
    if (which == Case::HiddenInTheTray) {
        form.close();  // "X" with hide to tray: the window goes to the tray
        ASSERT_FALSE(form.isVisible());
    }
    QTimer answer;
    if (which == Case::TypingATask) {
        auto click = [&form](const char* name) {
            QWidget* w = form.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(w, nullptr) << name;
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        };
        click("Image14");
        click("BtnAddTask");
        QWidget* text = form.findChild<QWidget*>(QStringLiteral("DBEditTaskLibel"));
        ASSERT_NE(text, nullptr);
        for (QChar c : QStringLiteral("Tâche du soir"))
            QTest::sendKeyEvent(QTest::KeyAction::Click, text, Qt::Key_unknown, c, {});
        QObject::connect(&answer, &QTimer::timeout, &form, [&form, &answer] {
            if (!form.alertWindow()->isVisible()) return;
            answer.stop();
            std::printf("asked\n");
            form.alertWindow()->findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
        });
        answer.start(10);
    }
    QTimer::singleShot(20, &form, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    QTimer::singleShot(3000, &form, [] {
        std::printf("still running\n");
        QCoreApplication::exit(3);
    });
    const int code = QCoreApplication::exec();
    std::printf("ended %d, task table open %d\n", code, int(task.isOpen()));
    std::fflush(stdout);
}

class SessionEnd : public ::testing::TestWithParam<Case> {};

TEST_P(SessionEnd, EndsTheProgramWithTablesClosedAndItsPlaceSaved) {
    ProgramFolder folder;
    const QString ini = folder.dataPath() + QStringLiteral("velmora.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[options]\nico=yes\n");
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFolder), folder.path());
    env.insert(QString::fromLatin1(kChildCase), QString::number(int(GetParam())));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SessionEndChild.RunsUntilTheSessionEnds")});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QByteArray out = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << out.constData() << child.readAllStandardError().constData();
    EXPECT_TRUE(out.contains("ended 0, task table open 0\n")) << out.constData();
    // The tables as another program reads them: whole, with the task (and
    // the one typed, stored by "Oui").
    auto table = dbf::Table::open(folder.dataPath() + QStringLiteral("task.DBF"));
    const bool typing = GetParam() == Case::TypingATask;
    EXPECT_EQ(out.contains("asked\n"), typing) << out.constData();
    ASSERT_EQ(table->recordCount(), typing ? 2 : 1);
    if (typing) {
        QStringList texts;
        for (int i = 0; i < 2; ++i) texts << table->values(i).last().toString().trimmed();
        EXPECT_TRUE(texts.contains(QStringLiteral("Tâche du soir")))
            << texts.join(u'|').toStdString();
    }
    EXPECT_FALSE(table->hasUnfinishedAppend());
    EXPECT_TRUE(table->verify().isEmpty());
    // The settings written at the end: the window's place.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray settings = f.readAll();
    EXPECT_TRUE(settings.contains("NormPos=")) << settings.constData();
    EXPECT_TRUE(settings.contains("ico=yes")) << settings.constData();
}

std::string CaseName(const ::testing::TestParamInfo<Case>& c) {
    switch (c.param) {
        case Case::Shown:
            return "Shown";
        case Case::HiddenInTheTray:
            return "HiddenInTheTray";
        case Case::TypingATask:
            return "TypingATask";
    }
    return "?";
}
INSTANTIATE_TEST_SUITE_P(Logout, SessionEnd,
                         ::testing::Values(Case::Shown, Case::HiddenInTheTray, Case::TypingATask),
                         CaseName);

}  // namespace
}  // namespace velmora::testing
