#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/desktop/coq_wave.h"
#include "reminders/ui/alert_window.h"
#include "shell_fixture.h"
#include "support/sound_probe.h"
#include "tasks/ui/planning_page.h"
#include "tasks/ui/planning_table_widget.h"

namespace velmora::testing {
namespace {

using ShellServicesTest = ShellTest;

// Presses a button of the alert window once it is up.
void PressLater(TForm1& form, const char* button, QString* text) {
    QTimer::singleShot(0, &form, [&form, button, text] {
        auto* alert = form.alertWindow();
        ASSERT_TRUE(alert->isVisible());
        if (text)
            *text = alert->findChild<QWidget*>(QStringLiteral("labelalarme"))
                        ->property("Caption")
                        .toString();
        alert->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
}

TEST_F(ShellServicesTest, QuestionsAndNoticesGoThroughTheAlertWindow) {
    Shell& shell = *form;
    PressLater(*form, "BtnOK", nullptr);
    EXPECT_TRUE(shell.askQuestion(QStringLiteral("Supprimer ?")));
    PressLater(*form, "BtnNo", nullptr);
    EXPECT_FALSE(shell.askQuestion(QStringLiteral("Supprimer ?")));
    PressLater(*form, "BtnOK", nullptr);
    shell.showNotice(QStringLiteral("Enregistré"));
    EXPECT_FALSE(form->alertWindow()->isVisible());
    // One alert window for the whole run.
    EXPECT_EQ(form->findChildren<reminders::TAvertissement*>().size(), 1);
}

TEST_F(ShellServicesTest, PagesAskedForByOtherPagesAreEnteredOnTheirItem) {
    makeForm(RecordingRows(recorded));
    Shell& shell = *form;
    shell.showTask(12);
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Task));
    shell.showTimetableDay(5);
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::PlanScol));
    shell.showPageAt(PageIndex::Week, 20);
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Week));
    EXPECT_EQ(recorded[QStringLiteral("PTask")].items, std::vector<int>{12});
    EXPECT_EQ(recorded[QStringLiteral("PPlanScol")].items, std::vector<int>{5});
    EXPECT_EQ(recorded[QStringLiteral("PWeek")].items, std::vector<int>{20});
    // Not entered as by their buttons.
    EXPECT_TRUE(recorded[QStringLiteral("PTask")].entered.empty());
}

TEST_F(ShellServicesTest, ShowTaskSelectsItsPlanningRowAndReloadReadsTheTable) {
    form->FormActivate();
    Shell& shell = *form;
    store::Dataset& task = form->database().task();
    task.setReadOnly(false);
    for (int day : {20, 18}) {
        task.append();
        task.setValue(u"DATE", QDate(2026, 3, day));
        task.setValue(u"PRIORITE", QStringLiteral("1"));
        task.setValue(u"LIBELLE", QStringLiteral("Tâche %1").arg(day));
        task.post();
    }
    task.setReadOnly(true);
    // Asked for, the planning reads what the table holds now.
    ASSERT_EQ(form->planning().rows().size(), 2u);
    EXPECT_EQ(form->planning().rows()[0].recordNumber, 2);  // the 18th first
    shell.reloadPlanning();
    ASSERT_EQ(form->planning().rows().size(), 2u);
    shell.showTask(1);  // the task of the 20th, second in date order
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Task));
    auto* page = form->findChild<tasks::PlanningPage*>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->grid()->selectedTask(), nullptr);
    EXPECT_EQ(page->grid()->selectedTask()->recordNumber, 1);
}

class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST_F(ShellServicesTest, OnlyWebAndMailLinksLeaveTheProgram) {
    LinkCatcher catcher;
    for (const char* s : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(s), &catcher, "open");
    Shell& shell = *form;
    EXPECT_TRUE(shell.openLink(QStringLiteral("https://www.example.fr")));
    EXPECT_FALSE(shell.openLink(QStringLiteral("file:///etc/passwd")));
    for (const char* s : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://www.example.fr"))});
}

TEST_F(ShellServicesTest, AlarmTimerTicksIntoTheMinuteCheck) {
    form->alarmSound().setModulePath(SoundProbe::path());
    const int plays = SoundProbe::plays();
    form->FormActivate();
    ASSERT_TRUE(form->timeralarm().isActive());
    store::Dataset& task = form->database().task();
    task.setReadOnly(false);
    task.append();
    task.setValue(u"DATE", clock.today());
    task.setValue(u"DEBUT", QStringLiteral("10h15"));
    task.setValue(u"FIN", QStringLiteral("11h00"));
    task.setValue(u"PRIORITE", QStringLiteral("3"));
    task.setValue(u"LIBELLE", QStringLiteral("Rendre le devoir"));
    task.post();
    task.setReadOnly(true);
    form->reloadPlanning();
    QString shown;
    PressLater(*form, "BtnOK", &shown);
    // The timer's minute, without waiting for it.
    ASSERT_TRUE(QMetaObject::invokeMethod(&form->timeralarm(), "timeout"));
    EXPECT_EQ(shown, QStringLiteral("Rendre le devoir"));
    EXPECT_EQ(SoundProbe::plays(), plays + 1);
}

// "Ecouter l'alarme" in the options window, pressed while it is up; then
// Escape closes it. Returns whether the window was there to press in.
bool ListenInOptions(TForm1& form) {
    bool pressed = false;
    QTimer::singleShot(0, &form, [&pressed] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* button = modal->findChild<QToolButton*>(QStringLiteral("btnsnd"))) {
            EXPECT_EQ(button->toolTip(), QStringLiteral("Ecouter l'alarme"));
            button->click();
            pressed = true;
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    auto* options = form.findChild<QWidget*>(QStringLiteral("Image2"));
    if (!options) return false;
    QTest::mouseClick(options, Qt::LeftButton, {}, options->rect().center());
    return pressed;
}

TEST_F(ShellServicesTest, ListenToTheAlarmPlaysTheCoqThroughTheSoundModule) {
    form->FormActivate();
    form->alarmSound().setModulePath(SoundProbe::path());
    const int plays = SoundProbe::plays();
    ASSERT_TRUE(ListenInOptions(*form));
    EXPECT_EQ(SoundProbe::plays(), plays + 1);
    EXPECT_EQ(SoundProbe::lastRate(), desktop::kCoqSampleRate);
    EXPECT_EQ(SoundProbe::lastSize(), desktop::CoqSamples().size());
    EXPECT_TRUE(form->alarmSound().isPlaying());
}

TEST_F(ShellServicesTest, WithoutTheSoundModuleTheAlarmIsSilentAndTheProgramRunsOn) {
    form->FormActivate();
    // As installed without velmora-sound.so (nothing beside the test program).
    form->alarmSound().setModulePath({});
    ASSERT_FALSE(QFile::exists(desktop::AlarmSound::DefaultModulePath()));
    EXPECT_TRUE(ListenInOptions(*form));
    EXPECT_TRUE(ListenInOptions(*form));
    form->playAlarmSound();
    EXPECT_FALSE(form->alarmSound().isPlaying());
    EXPECT_TRUE(fatalMessages.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace velmora::testing

#include "shell_services_test.moc"
