// The road of one reminder, from "Ajouter" to the alert window, on the real
// main window and the real task table.
#include <QElapsedTimer>
#include <QFile>

#include "controls/db_date_edit_widget.h"
#include "planning_fixture.h"
#include "tasks/logic/range_selector.h"
#include "tasks/logic/tasks_texts.h"
#include "tasks/ui/radio_group_widget.h"

namespace velmora::testing {
namespace {

using tasks::XOfBoundary;

class ReminderRoadTest : public PlanningUiTest {
protected:
    // One minute check at hh:mm; returns the texts shown, all in notice mode.
    QStringList tickAt(int h, int m) {
        clock.setFixed(QDateTime(kToday, QTime(h, m, 3)));
        responder->alerts.clear();
        form->TimeralarmTimer();
        QStringList texts;
        for (const AlertSeen& a : responder->alerts) {
            EXPECT_FALSE(a.question);
            texts << a.text;
        }
        return texts;
    }
};

TEST_F(ReminderRoadTest, FromAjouterToTheAlertWindow) {
    openPlanning();
    click(QStringLiteral("BtnAddTask"));
    EXPECT_FALSE(child(QStringLiteral("Image5"))->isEnabled());  // navigation locked
    EXPECT_FALSE(form->database().task().isReadOnly());
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Répétition théâtre"));

    // "alarme" forces "Plage horaire" and shows the selector.
    auto* priority = child<tasks::TRadioGroup>(QStringLiteral("RadioGroup2"));
    QTest::mouseClick(priority->item(3), Qt::LeftButton, {},
                      QPoint(6, priority->item(3)->height() / 2));
    EXPECT_EQ(child<tasks::TRadioGroup>(QStringLiteral("RadioGroup1"))->itemIndex(), 1);
    QWidget* box = child(QStringLiteral("PaintBox1"));
    ASSERT_TRUE(box->isVisible());

    // A range dragged from 14h30 to 15h00.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(XOfBoundary(58) + 2, 26));
    QTest::mouseMove(box, QPoint(XOfBoundary(59), 26));
    QTest::mouseMove(box, QPoint(XOfBoundary(60) + 1, 30));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(XOfBoundary(60) + 1, 30));
    EXPECT_EQ(child<QLabel>(QStringLiteral("PanHD"))->text(), QStringLiteral("14h30"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("PanHF"))->text(), QStringLiteral("15h00"));

    click(QStringLiteral("BtnAddTask"));  // Valider
    EXPECT_EQ(caption(QStringLiteral("BtnAddTask")), QStringLiteral("Ajouter"));
    EXPECT_TRUE(child(QStringLiteral("Image5"))->isEnabled());
    EXPECT_TRUE(form->database().task().isReadOnly());
    EXPECT_FALSE(shown(QStringLiteral("PanelTask")));
    EXPECT_TRUE(responder->alerts.empty());  // dated today: no question

    const auto records = tasksOnDisk();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (QStringList{kToday.toString(Qt::ISODate), QStringLiteral("14h30"),
                                       QStringLiteral("15h00"), QString(), QStringLiteral("3"),
                                       QStringLiteral("Répétition théâtre")}));
    // The grid was reloaded: the timer reads it.
    ASSERT_EQ(form->planning().rows().size(), 1u);
    EXPECT_EQ(form->planning().rows()[0].priority, tasks::Priority::Alarm);

    const QStringList text = {QStringLiteral("Répétition théâtre")};
    EXPECT_EQ(tickAt(14, 15), text);
    EXPECT_TRUE(tickAt(14, 16).isEmpty());
    EXPECT_EQ(tickAt(14, 20), text);
    EXPECT_EQ(tickAt(14, 25), text);
    EXPECT_EQ(tickAt(14, 30), text);
    EXPECT_TRUE(tickAt(14, 31).isEmpty());
    EXPECT_TRUE(tickAt(14, 35).isEmpty());
}

TEST_F(ReminderRoadTest, TwoTasksDueTogetherComeOneAfterTheOtherInDateOrder) {
    addTasks({{kToday,
               QStringLiteral("10h00"),
               QStringLiteral("11h00"),
               {},
               QStringLiteral("3"),
               QStringLiteral("Deuxième saisie")},
              {kToday.addDays(-1),
               QStringLiteral("10h00"),
               QStringLiteral("11h00"),
               {},
               QStringLiteral("3"),
               QStringLiteral("Hier")},
              {kToday,
               QStringLiteral("10h00"),
               QStringLiteral("10h00"),
               {},
               QStringLiteral("0"),
               QStringLiteral("Prioritaire")},
              {kToday,
               QStringLiteral("9h15"),
               QStringLiteral("10h00"),
               {},
               QStringLiteral("3"),
               QStringLiteral("Heure à un chiffre")},
              {kToday.addDays(1),
               QStringLiteral("10h00"),
               QStringLiteral("11h00"),
               {},
               QStringLiteral("3"),
               QStringLiteral("Demain")},
              {kToday,
               QStringLiteral("10h00"),
               QStringLiteral("11h00"),
               {},
               QStringLiteral("3"),
               QStringLiteral("Troisième saisie")}});
    EXPECT_EQ(tickAt(9, 45),
              (QStringList{QStringLiteral("Deuxième saisie"), QStringLiteral("Troisième saisie")}));
    EXPECT_EQ(tickAt(9, 0), QStringList{QStringLiteral("Heure à un chiffre")});
    EXPECT_EQ(tickAt(9, 15), QStringList{QStringLiteral("Heure à un chiffre")});
}

// A past-date question open at 11:40 used to hide the 11:40 reminder for good.
TEST_F(ReminderRoadTest, AReminderDueWhileAQuestionIsOpenComesAsSoonAsItCloses) {
    addTasks({{kToday,
               QStringLiteral("11h40"),
               QStringLiteral("12h00"),
               {},
               QStringLiteral("3"),
               QStringLiteral("Dentiste")}});
    clock.setFixed(QDateTime(kToday, QTime(11, 40)));
    openPlanning();
    click(QStringLiteral("BtnAddTask"));
    child<dataaware::DbDateEdit>(QStringLiteral("EsDbDateEdit1"))->setDate(kToday.addDays(-1));
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Devoir oublié"));

    // The minute comes while the question is open; it is answered "Non".
    responder.reset();
    std::vector<AlertSeen> seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, form.get(), [&] {
        for (auto* a : form->findChildren<reminders::TAvertissement*>()) {
            if (!a->isVisible()) continue;
            const bool question = a->label()->Tag() == 1;
            seen.push_back({a->label()->Caption(), question});
            if (question) form->TimeralarmTimer();
            a->findChild<QPushButton*>(question ? QStringLiteral("BtnNo") : QStringLiteral("BtnOK"))
                ->click();
        }
    });
    poll.start(5);
    click(QStringLiteral("BtnAddTask"));  // Valider: the past-date question
    QElapsedTimer waited;
    waited.start();
    while (seen.size() < 2 && waited.elapsed() < 3000) QTest::qWait(10);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].question);
    EXPECT_EQ(seen[0].text, tasks::texts::PastTaskQuestion());
    EXPECT_FALSE(seen[1].question);
    EXPECT_EQ(seen[1].text, QStringLiteral("Dentiste"));
    // Shown once: nothing is left to come later.
    QTest::qWait(50);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(page()->editorState(), editor::EditorState::Adding);
}

TEST_F(ReminderRoadTest, TheAlarmSettingSwitchesTheTimer) {
    auto& timer = form->timeralarm();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 60000);
    QFile ini(folder.dataPath() + QStringLiteral("velmora.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadWrite | QIODevice::Text));
    QString content = QString::fromUtf8(ini.readAll());
    ini.close();
    content.replace(QStringLiteral("[options]"), QStringLiteral("[options]\nalarm=no"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    ini.write(content.toUtf8());
    ini.close();
    form->FormActivate();
    EXPECT_FALSE(timer.isActive());
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// Tasks already in the table when the program starts are reminded without a
// visit to the planning page, whether something read the planning before the
// first minute or the first minute reads it itself.
TEST(ReminderStart, ATaskInTheTableAtStartIsRemindedAtTheFirstMinute) {
    for (const bool readBefore : {true, false}) {
        SCOPED_TRACE(readBefore ? "planning read before the minute" : "first minute reads it");
        ProgramFolder folder;
        {
            auto table = dbf::Table::open(folder.dataPath() + QStringLiteral("task.DBF"));
            table->append({QDate(2026, 3, 15), QStringLiteral("08h00"), QStringLiteral("09h00"),
                           QString(), QStringLiteral("3"), QStringLiteral("Bus")});
        }
        Clock clock;
        clock.setFixed(QDateTime(QDate(2026, 3, 15), QTime(7, 45)));
        TForm1 form(folder.path(), clock);
        form.setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        form.setQuitHandler([] {});
        form.FormActivate();
        if (readBefore) {
            ASSERT_EQ(form.planning().rows().size(), 1u);
        }
        Responder responder(&form);
        form.TimeralarmTimer();
        ASSERT_EQ(responder.alerts.size(), 1u);
        EXPECT_EQ(responder.alerts[0].text, QStringLiteral("Bus"));
    }
}

}  // namespace
}  // namespace velmora::testing
