#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "reminders/ui/alert_window.h"
#include "shell_fixture.h"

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

TEST_F(ShellServicesTest, PlanningHandlersAreForwarded) {
    int task = 0, weekday = 0, reloads = 0;
    Shell& shell = *form;
    shell.showTask(3);  // nothing registered yet: turns to the planning page
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Task));
    shell.showTimetableDay(2);
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::PlanScol));

    form->hooks().showTask = [&](int n) { task = n; };
    form->hooks().showTimetableDay = [&](int d) { weekday = d; };
    form->hooks().reloadPlanning = [&] { ++reloads; };
    shell.showTask(12);
    shell.showTimetableDay(5);
    shell.reloadPlanning();
    EXPECT_EQ(task, 12);
    EXPECT_EQ(weekday, 5);
    EXPECT_EQ(reloads, 1);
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
    form->playAlarmSound();  // returns at once, device or not
}

}  // namespace
}  // namespace velmora::testing

#include "shell_services_test.moc"
