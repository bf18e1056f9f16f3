// Ending the program from outside while a task is being typed: the system's
// close command, the tray's "Fermer" and SIGTERM; and a cell of the saints
// grid typed but not confirmed when "X" is pressed.
#include <signal.h>

#include <QHeaderView>
#include <QProcess>
#include <QSystemTrayIcon>

#include "app/logic/shell_texts.h"
#include "controls/db_date_edit_widget.h"
#include "controls/db_grid_widget.h"
#include "planning_fixture.h"
#include "platform/desktop/termination_signal.h"
#include "tasks/logic/tasks_texts.h"

namespace velmora::testing {
namespace {

constexpr char kChildFolder[] = "VELMORA_CLOSING_CHILD_FOLDER";
constexpr char kChildQuestion[] = "VELMORA_CLOSING_CHILD_QUESTION";

class ClosingTest : public PlanningUiTest {
protected:
    void SetUp() override {
        PlanningUiTest::SetUp();
        form->setQuitHandler([this] { ++quits; });
    }
    // Ajouter on the planning, with a text typed.
    void startTask(const QString& text) {
        openPlanning();
        click(QStringLiteral("BtnAddTask"));
        if (!text.isEmpty()) type(QStringLiteral("DBEditTaskLibel"), text);
    }
    int quits = 0;
};

TEST_F(ClosingTest, TheSystemCloseAsksAndOuiStoresTheTaskThroughItsChecks) {
    startTask(QStringLiteral("Rendre le devoir"));
    responder->answers = {true};
    EXPECT_TRUE(form->close());
    ASSERT_EQ(responder->alerts.size(), 1u);
    EXPECT_TRUE(responder->alerts[0].question);
    EXPECT_EQ(responder->alerts[0].text, shell_texts::SaveBeforeClosingQuestion());
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(tasksOnDisk().size(), 1u);
    EXPECT_EQ(tasksOnDisk()[0][5], QStringLiteral("Rendre le devoir"));
    EXPECT_EQ(tasksOnDisk()[0][4], QStringLiteral("1"));
}

TEST_F(ClosingTest, OuiWithATaskItsChecksRefuseKeepsTheProgramOpen) {
    startTask(QString());  // no text: refused without a word
    responder->answers = {true};
    EXPECT_FALSE(form->close());
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(page()->editorState(), editor::EditorState::Adding);
    EXPECT_TRUE(tasksOnDisk().empty());

    // A past date asks its own question; "Non" to it keeps the program too.
    child<dataaware::DbDateEdit>(QStringLiteral("EsDbDateEdit1"))->setDate(kToday.addDays(-3));
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Oubli"));
    responder->alerts.clear();
    responder->answers = {true, false};
    EXPECT_FALSE(form->close());
    ASSERT_EQ(responder->alerts.size(), 2u);
    EXPECT_EQ(responder->alerts[1].text, tasks::texts::PastTaskQuestion());
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(tasksOnDisk().empty());
}

TEST_F(ClosingTest, NonAbandonsTheTaskAndEnds) {
    startTask(QStringLiteral("Brouillon"));
    responder->answers = {false};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(tasksOnDisk().empty());
    EXPECT_FALSE(form->database().task().isOpen());
}

TEST_F(ClosingTest, ClosingTheQuestionKeepsTheProgramAndTheTaskOpen) {
    startTask(QStringLiteral("A garder"));
    responder.reset();
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, form.get(), [this] {
        for (auto* a : form->findChildren<reminders::TAvertissement*>())
            if (a->isVisible()) a->close();  // neither "Oui" nor "Non"
    });
    dismiss.start(5);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(page()->editorState(), editor::EditorState::Adding);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("DBEditTaskLibel"))->text(),
              QStringLiteral("A garder"));
    EXPECT_TRUE(tasksOnDisk().empty());
}

TEST_F(ClosingTest, TheTrayFermerAsksTooAndKeepsItsIconWhenTheCloseIsRefused) {
    startTask(QString());
    responder->answers = {true};  // "Oui", but the empty text is refused
    form->trayMenu()->findChild<QAction*>(QStringLiteral("Fermer1"))->trigger();
    EXPECT_EQ(quits, 0);
    EXPECT_NE(form->tray().trayIcon(), nullptr);
    responder->answers = {false};
    form->trayMenu()->findChild<QAction*>(QStringLiteral("Fermer1"))->trigger();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(form->tray().trayIcon(), nullptr);
}

// Leaving the saints page kept a typed cell; "X" lost it.
TEST_F(ClosingTest, XStoresASaintTypedInTheGridButNotConfirmed) {
    form->show();
    click(QStringLiteral("BtnSaintCalend"));
    auto* grid = child<dataaware::DbGrid>(QStringLiteral("DBGridSaintCalend"));
    ASSERT_GT(grid->model()->rowCount(), 3);
    const QModelIndex cell = grid->model()->index(3, 2);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    QLineEdit* editor = nullptr;
    for (auto* e : grid->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    for (QChar c : QStringLiteral("Saint Typé"))
        QTest::sendKeyEvent(QTest::KeyAction::Click, editor, Qt::Key_unknown, c, {});
    click(QStringLiteral("ProLabelClose"));
    EXPECT_EQ(quits, 1);
    const auto saints = onDisk(QStringLiteral("saint.dbf"));
    ASSERT_GT(saints.size(), 3u);
    EXPECT_EQ(saints[3][2], QStringLiteral("Saint Typé"));
}

// --- SIGTERM ---------------------------------------------------------------

// Runs only as the child of the tests below: the real main window, the
// program's own termination handler, a task being typed (and, when asked,
// the past-date question open), then the event loop until the signal ends it.
TEST(ClosingChild, HoldsATaskOpenUntilTheSignal) {
    const QString path = qEnvironmentVariable(kChildFolder);
    if (path.isEmpty()) GTEST_SKIP() << "runs as the child of ClosingTest";
    Clock clock;
    clock.setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    TForm1 form(path, clock);
    form.setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    desktop::TerminationSignal termination;
    QObject::connect(&termination, &desktop::TerminationSignal::received, &form,
                     &TForm1::endOnSignal);
    form.show();
    form.FormActivate();
    auto click = [&form](const char* name) {
        QWidget* w = form.findChild<QWidget*>(QString::fromLatin1(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    };
    click("Image14");
    click("BtnAddTask");
    QWidget* text = form.findChild<QWidget*>(QStringLiteral("DBEditTaskLibel"));
    for (QChar c : QStringLiteral("Tâche interrompue"))
        QTest::sendKeyEvent(QTest::KeyAction::Click, text, Qt::Key_unknown, c, {});
    QTimer ready;
    if (qEnvironmentVariableIsSet(kChildQuestion)) {
        form.findChild<dataaware::DbDateEdit*>(QStringLiteral("EsDbDateEdit1"))
            ->setDate(QDate(2026, 3, 1));
        QTimer::singleShot(0, &form, [&] { click("BtnAddTask"); });  // Valider: the question
        QObject::connect(&ready, &QTimer::timeout, &form, [&] {
            if (form.alertWindow()->isVisible()) {
                ready.stop();
                std::printf("ready\n");
                std::fflush(stdout);
            }
        });
        ready.start(10);
    } else {
        std::printf("ready\n");
        std::fflush(stdout);
    }
    QCoreApplication::exec();
    std::printf("ended\n");
    std::fflush(stdout);
}

class SigtermTest : public ::testing::TestWithParam<bool> {};

TEST_P(SigtermTest, EndsCleanlyStoringNothingHalfChecked) {
    ProgramFolder folder;
    const QString taskFile = folder.dataPath() + QStringLiteral("task.DBF");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFolder), folder.path());
    if (GetParam()) env.insert(QString::fromLatin1(kChildQuestion), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ClosingChild.HoldsATaskOpenUntilTheSignal")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("ready\n") && child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("ready\n")) << child.readAllStandardError().constData();
    ASSERT_EQ(::kill(pid_t(child.processId()), SIGTERM), 0);
    ASSERT_TRUE(child.waitForFinished(10000));
    out += child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << out.constData() << child.readAllStandardError().constData();
    EXPECT_TRUE(out.contains("ended\n"));
    // The tables as another program reads them: whole, and without the task.
    auto table = dbf::Table::open(taskFile);
    EXPECT_EQ(table->recordCount(), 0);
    EXPECT_FALSE(table->hasUnfinishedAppend());
    EXPECT_TRUE(table->verify().isEmpty());
    EXPECT_NO_THROW(dbf::Table::open(folder.dataPath() + QStringLiteral("saint.dbf")));
}

std::string SigtermCase(const ::testing::TestParamInfo<bool>& c) {
    return c.param ? "WithTheQuestionOpen" : "WhileTyping";
}
INSTANTIATE_TEST_SUITE_P(Closing, SigtermTest, ::testing::Values(false, true), SigtermCase);

}  // namespace
}  // namespace velmora::testing
