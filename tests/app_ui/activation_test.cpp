#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/logic/startup.h"
#include "app/ui/activation_sequence.h"
#include "common/error.h"
#include "platform/dbf/dbf_table.h"
#include "shell_fixture.h"
#include "store/program_folder.h"
#include "store/table_preload.h"

namespace velmora::testing {
namespace {

using ActivationTest = ShellTest;

// A calendar view that writes its name into a list when it is rebuilt.
struct RecordingView : views::CalendarView {
    RecordingView(QStringList& steps, QString name) : steps(steps), name(std::move(name)) {}
    void refresh(const views::CalendarData&) override {
        steps << name;
        if (during) during();
    }
    QStringList& steps;
    QString name;
    std::function<void()> during;
};

QLabel* Label(TForm1& form, const char* name) {
    auto* l = form.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(l, nullptr) << name;
    return l;
}

TEST_F(ActivationTest, EmptySettingsGiveThePlainWindow) {
    writeOptions(QString());
    form->FormActivate();
    EXPECT_TRUE(fatalMessages.isEmpty());
    EXPECT_EQ(Label(*form, "Titre")->text(), QStringLiteral("Mon Velmora-Planning"));
    EXPECT_EQ(child<QPushButton>(QStringLiteral("BtnAbout"))->text(), QStringLiteral("2026"));
    EXPECT_EQ(Label(*form, "Labeltoday")->text(), QStringLiteral("dimanche 15 mars 2026"));
    EXPECT_TRUE(child(QStringLiteral("BtnSaintCalend"))->isVisibleTo(form.get()));
    EXPECT_FALSE(form->tray().ReduireSiFin());
    EXPECT_TRUE(form->tray().PetiteIconeVisible());
    EXPECT_TRUE(form->timeralarm().isActive());
    EXPECT_EQ(form->timeralarm().interval(), 60000);
    EXPECT_EQ(form->state().photosFolder, folder.path() + QStringLiteral("photos"));
    EXPECT_EQ(form->database().dataPath(), folder.dataPath());
    EXPECT_FALSE(Label(*form, "ImageToday")->pixmap().isNull());
    // The default picture comes from the resources: nothing is written.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("plante.jpg"))));
}

TEST_F(ActivationTest, TodayLabelsShowMonthDayAndSaintCentredOverThePicture) {
    form->FormActivate();
    QLabel* picture = Label(*form, "ImageToday");
    QLabel* month = Label(*form, "LabelTodayMois");
    QLabel* day = Label(*form, "LabelTodayDay");
    QLabel* saint = Label(*form, "TodaySaint");
    EXPECT_EQ(month->text(), QStringLiteral("MARS"));
    EXPECT_EQ(day->text(), QStringLiteral("15"));
    EXPECT_EQ(saint->text(), QStringLiteral("Louise"));
    for (QLabel* l : {month, day}) {
        EXPECT_EQ(l->parentWidget(), picture);
        EXPECT_EQ(l->x(), (picture->width() - l->width()) / 2) << l->objectName().toStdString();
    }
    EXPECT_TRUE(form->database().saint().isOpen());

    // On a public holiday the holiday's name replaces the saint.
    clock.setFixed(QDateTime(QDate(2026, 7, 14), QTime(9, 0)));
    makeForm();
    form->FormActivate();
    EXPECT_EQ(Label(*form, "LabelTodayDay")->text(), QStringLiteral("14"));
    EXPECT_EQ(Label(*form, "LabelTodayMois")->text(), QStringLiteral("JUILLET"));
    EXPECT_NE(Label(*form, "TodaySaint")->text(), QStringLiteral("Camille"));
    EXPECT_FALSE(Label(*form, "TodaySaint")->text().isEmpty());
}

// Shown as the program shows it, before the activation gives them a text: the
// labels over the picture are drawn at their texts' own size, centred.
TEST_F(ActivationTest, TodayLabelsShownBeforeTheirTextsTakeTheTextsSize) {
    form->show();
    form->FormActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QLabel* picture = Label(*form, "ImageToday");
    for (const char* name : {"LabelTodayMois", "LabelTodayDay", "TodaySaint"}) {
        QLabel* l = Label(*form, name);
        EXPECT_FALSE(l->text().isEmpty()) << name;
        EXPECT_EQ(l->size(), l->sizeHint()) << name;
        EXPECT_EQ(l->x(), (picture->width() - l->width()) / 2) << name;
    }
}

TEST_F(ActivationTest, EachActivationFollowsTheSettings) {
    writeOptions(QStringLiteral("name=Julie\n"));
    form->FormActivate();
    EXPECT_EQ(Label(*form, "Titre")->text(), QStringLiteral("Mon Velmora-Planning - Julie"));

    writeOptions(QStringLiteral("name=Julie\nclass=3e B\nalarm=no\nico=yes\n"));
    form->FormActivate();
    EXPECT_EQ(Label(*form, "Titre")->text(), QStringLiteral("Mon Velmora-Planning - 3e B"));
    EXPECT_FALSE(form->timeralarm().isActive());
    EXPECT_TRUE(form->tray().ReduireSiFin());

    writeOptions(QStringLiteral("alarm=NO\n"));  // compared exactly
    form->FormActivate();
    EXPECT_TRUE(form->timeralarm().isActive());
    EXPECT_EQ(Label(*form, "Titre")->text(), QStringLiteral("Mon Velmora-Planning"));
}

TEST_F(ActivationTest, RealActivationRunsTheSequenceAgain) {
    writeOptions(QStringLiteral("name=Paul\n"));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The activation runs queued, after the window became active.
    (void)QTest::qWaitFor(
        [&] { return Label(*form, "Titre")->text().endsWith(QStringLiteral("Paul")); });
    EXPECT_EQ(Label(*form, "Titre")->text(), QStringLiteral("Mon Velmora-Planning - Paul"));

    // As when the options dialog closes: another window had the focus.
    writeOptions(QStringLiteral("class=Terminale S\n"));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.hide();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    (void)QTest::qWaitFor(
        [&] { return Label(*form, "Titre")->text().endsWith(QStringLiteral("Terminale S")); });
    EXPECT_EQ(Label(*form, "Titre")->text(), QStringLiteral("Mon Velmora-Planning - Terminale S"));
}

TEST_F(ActivationTest, PersonalPictureIsShownAndAMissingOneGivesTheDefault) {
    const QString file = folder.file(QStringLiteral("photos/moi.png"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(file));
    std::vector<bool> installed;
    QObject::connect(&form->activation(), &ActivationSequence::pictureInstalled, form.get(),
                     [&](const QPixmap&, bool isDefault) { installed.push_back(isDefault); });
    writeOptions(QStringLiteral("image=") + file + u'\n');
    form->FormActivate();
    const QPixmap shown = Label(*form, "ImageToday")->pixmap();
    EXPECT_EQ(shown.size(), QSize(20, 10));
    EXPECT_EQ(shown.toImage().pixel(5, 5), qRgb(0, 0, 255));

    QFile::remove(file);
    form->FormActivate();
    EXPECT_NE(Label(*form, "ImageToday")->pixmap().size(), QSize(20, 10));
    EXPECT_EQ(installed, (std::vector<bool>{false, true}));
}

TEST_F(ActivationTest, CalendarRefreshRunsItsStepsInOrder) {
    using Step = views::CalendarRefresh::Step;
    auto* scrollBar = child<QScrollBar>(QStringLiteral("ScrollBartoday"));
    ASSERT_NE(scrollBar, nullptr);
    QStringList steps;
    RecordingView today(steps, QStringLiteral("today"));
    RecordingView week(steps, QStringLiteral("week"));
    RecordingView month(steps, QStringLiteral("month"));
    RecordingView timeline(steps, QStringLiteral("timeline"));
    // The scroll bar follows the timeline position after the refresh.
    timeline.during = [&] { steps << QString::number(scrollBar->value()); };
    form->calendar().setView(Step::TodayLists, &today);
    form->calendar().setView(Step::Week, &week);
    form->calendar().setView(Step::Month, &month);
    form->calendar().setView(Step::TimeLine, &timeline);
    form->state().timelinePosition = 35;
    form->FormActivate();
    EXPECT_EQ(steps,
              (QStringList{QStringLiteral("today"), QStringLiteral("week"), QStringLiteral("month"),
                           QStringLiteral("timeline"), QStringLiteral("28")}));
    EXPECT_EQ(scrollBar->value(), 35);
    steps.clear();
    form->calendarRefresh();
    EXPECT_EQ(steps.size(), 5);
}

TEST_F(ActivationTest, MissingFileEndsTheProgramWithAMessageNamingIt) {
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("photos/empty.jpg"))));
    QStringList refreshed;
    RecordingView today(refreshed, QStringLiteral("today"));
    form->calendar().setView(views::CalendarRefresh::Step::TodayLists, &today);
    form->FormActivate();
    ASSERT_EQ(fatalMessages.size(), 1);
    EXPECT_TRUE(fatalMessages[0].contains(folder.file(QStringLiteral("photos/empty.jpg"))))
        << fatalMessages[0].toStdString();
    EXPECT_TRUE(fatalMessages[0].contains(QStringLiteral("l'application ne peut pas fonctionner")));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(form->dataCheckFailed());
    EXPECT_TRUE(refreshed.isEmpty());
    EXPECT_FALSE(form->database().saint().isOpen());
    EXPECT_FALSE(form->timeralarm().isActive());
    EXPECT_TRUE(Label(*form, "Titre")->text().isEmpty());
    // A later activation does not show the box again.
    form->FormActivate();
    EXPECT_EQ(fatalMessages.size(), 1);
}

TEST_F(ActivationTest, MissingTableIsNamedToo) {
    const auto task = store::FindNoCase(folder.dataPath(), QStringLiteral("task.dbf"));
    ASSERT_TRUE(task);
    ASSERT_TRUE(QFile::remove(*task));
    form->FormActivate();
    ASSERT_EQ(fatalMessages.size(), 1);
    EXPECT_TRUE(fatalMessages[0].contains(QStringLiteral("task.dbf"), Qt::CaseInsensitive));
}

TEST_F(ActivationTest, UnreadableSaintTableIsReportedOnceNotAtEveryActivation) {
    const auto saint = store::FindNoCase(folder.dataPath(), QStringLiteral("saint.dbf"));
    ASSERT_TRUE(saint);
    {
        QFile f(*saint);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a table");
    }
    // The error box closing re-activates the window: the same failure must
    // not come back in an endless round of boxes.
    EXPECT_THROW(form->FormActivate(), Error);
    EXPECT_NO_THROW(form->FormActivate());
    EXPECT_EQ(quits, 0);
}

TEST_F(ActivationTest, CreationSetsTheSharedState) {
    const RunState& s = form->state();
    EXPECT_EQ(s.today, clock.now());
    EXPECT_EQ(s.referenceDate, clock.now());
    EXPECT_EQ(s.shownDay, clock.now());
    EXPECT_EQ(s.timelinePosition, 28);
    EXPECT_EQ(s.lateListMode, LateListMode::Date);
    EXPECT_EQ(s.programFolder, folder.path());
    // "Today" does not move with the clock.
    clock.setFixed(QDateTime(QDate(2026, 3, 16), QTime(0, 1)));
    form->FormActivate();
    EXPECT_EQ(form->state().today.date(), QDate(2026, 3, 15));
}

// The program reads the first activation's tables ahead while its window is
// built: the activation takes every one of them (none is read twice), shows
// exactly what it shows when it reads them itself, and fails with the same
// message when a table cannot be read.
TEST_F(ActivationTest, TablesReadAheadAreAllTakenAndChangeNothingShown) {
    const auto saint = store::FindNoCase(folder.dataPath(), QStringLiteral("saint.dbf"));
    ASSERT_TRUE(saint);
    {
        // Late tasks, today's and later ones, for the Today lists.
        const auto task = store::FindNoCase(folder.dataPath(), QStringLiteral("task.dbf"));
        ASSERT_TRUE(task);
        auto t = dbf::Table::open(*task);
        QList<QVariantList> rows;
        for (int i = 0; i < 40; ++i) {
            QVariantList values(t->fields().size());
            values[t->fieldIndex(u"LIBELLE")] = QStringLiteral("Tâche n° %1").arg(i);
            values[t->fieldIndex(u"DATE")] = QDate(2026, 3, 1).addDays(i / 2);
            values[t->fieldIndex(u"PRIORITE")] = QString(QChar(u"123"[i % 3]));
            values[t->fieldIndex(u"DEBUT")] =
                QStringLiteral("%1h00").arg(8 + i % 10, 2, 10, QLatin1Char('0'));
            rows << values;
        }
        t->appendAll(rows);
    }
    // What the first activation shows, or the message it throws.
    const auto firstActivation = [&](bool readAhead) {
        // As at the start: the reading begins before the window is made.
        auto preload = std::make_unique<store::TablePreload>(store::DataPath(folder.path()),
                                                             startup::FirstActivationTables());
        makeForm();
        if (readAhead) form->database().setPreload(std::move(preload));
        form->resize(800, 600);
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show();
        QString error;
        try {
            form->FormActivate();
        } catch (const Error& e) {
            error = e.message();
        }
        const QImage shown = form->grab().toImage();
        EXPECT_FALSE(form->database().hasPreload() && error.isEmpty());
        form->hide();
        return std::pair{shown, error};
    };
    const auto [plainShown, plainError] = firstActivation(false);
    EXPECT_TRUE(plainError.isEmpty()) << plainError.toStdString();
    const auto [aheadShown, aheadError] = firstActivation(true);
    EXPECT_TRUE(aheadError.isEmpty()) << aheadError.toStdString();
    EXPECT_EQ(aheadShown, plainShown);
    EXPECT_TRUE(fatalMessages.isEmpty());

    {
        QFile f(*saint);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a table");
    }
    const QString unreadable = firstActivation(false).second;
    EXPECT_FALSE(unreadable.isEmpty());
    EXPECT_EQ(firstActivation(true).second, unreadable);
}

}  // namespace
}  // namespace velmora::testing
