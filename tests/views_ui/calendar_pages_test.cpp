// The calendar pages in the real main window, through their named controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "app/ui/main_window.h"
#include "app/ui/page_notebook_widget.h"
#include "common/clock.h"
#include "common/page.h"
#include "controls/db_grid_widget.h"
#include "controls/uniform_list_view.h"
#include "platform/dbf/dbf_table.h"
#include "store/edit_session.h"
#include "views/logic/calendar_data.h"
#include "views/logic/calendar_paint.h"
#include "views/logic/month_builder.h"
#include "views/logic/today_builder.h"
#include "views/logic/week_builder.h"
#include "views/sample_calendar.h"
#include "views/ui/today_page.h"
#include "views/ui/week_page.h"

namespace velmora::views {
namespace {

QString S(const char16_t* text) { return QString::fromUtf16(text); }

class CalendarPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FillSampleCalendar(tables);
        tables.db.closeAll();
        clock.setFixed(QDateTime(testing::SampleToday(), QTime(9, 30)));
        // The planning and the timetable only record what they are asked to show.
        std::vector<PageRow> rows = PageRows();
        for (PageRow& row : rows) {
            if (row.index == PageIndex::Task)
                row.factory = [this](PageKit&) { return PageContent{nullptr, &planning}; };
            if (row.index == PageIndex::PlanScol)
                row.factory = [this](PageKit&) { return PageContent{nullptr, &timetable}; };
        }
        form = std::make_unique<TForm1>(tables.folder.path(), clock, std::move(rows));
        // The pages' widgets are looked up before their page is entered.
        form->pages()->buildAll();
        form->setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        form->setQuitHandler([] {});
        form->FormActivate();
        form->show();
    }
    template <typename T = QWidget>
    T* child(const char* name) const {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QStringList Items(const QListView* list) {
        QStringList out;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            out << list->model()->index(i, 0).data().toString();
        return out;
    }
    static void ClickItem(QListView* list, int row) {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    int currentPage() const { return form->notebook()->currentIndex(); }

    testing::CalendarTables tables;
    Clock clock;
    struct ItemPage : Page {
        void enter(int) override {}
        void enterAt(int item) override { items << item; }
        QList<int> items;
    };
    ItemPage planning;   // items: the record numbers of the tasks shown
    ItemPage timetable;  // items: the weekdays shown
    QList<int>& shownTasks = planning.items;
    QList<int>& shownWeekdays = timetable.items;
    std::unique_ptr<TForm1> form;
};

TEST_F(CalendarPagesTest, TodayListsAndTheirClicks) {
    auto* later = child<QListView>("ListBoxLater");
    auto* todo = child<QListView>("ListBoxTodo");
    auto* group = child<QGroupBox>("GroupBoxTodo");
    auto* btnLater = child<QPushButton>("BtnLater");
    ASSERT_TRUE(later && todo && group && btnLater);
    // At start: the late list, in date mode.
    EXPECT_TRUE(later->isVisible());
    EXPECT_FALSE(todo->isVisible());
    EXPECT_EQ(group->title(), S(u"En retard depuis ... "));
    const QString orange = QStringLiteral("#ff8000"), lightBlue = QStringLiteral("#d8f4ff");
    EXPECT_TRUE(btnLater->styleSheet().contains(orange));
    EXPECT_TRUE(child<QPushButton>("BtnTodo")->styleSheet().contains(lightBlue));
    EXPECT_EQ(Items(later), (QStringList{S(u"31000613 avr. Lire le chapitre 3"),
                                         S(u"300007  8 avr. Rendre le livre au CDI"),
                                         S(u"320008  2 avr. Trier les photos")}));

    // A click on the group box turns to days mode and back.
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(group->title(), S(u"En retard de ... "));
    EXPECT_EQ(btnLater->text(), S(u"En retard de ... "));
    EXPECT_EQ(Items(later).value(0), S(u"310006  1 j. Lire le chapitre 3"));
    EXPECT_EQ(Items(later).value(2), S(u"32000812 j. Trier les photos"));
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(Items(later).value(0), S(u"31000613 avr. Lire le chapitre 3"));

    ClickItem(later, 1);
    EXPECT_EQ(shownTasks, QList<int>{7});
    EXPECT_EQ(currentPage(), int(PageIndex::Task));
    form->showPage(PageIndex::Today);

    QTest::mouseClick(child<QPushButton>("BtnTodo"), Qt::LeftButton);
    EXPECT_TRUE(todo->isVisible());
    EXPECT_EQ(group->title(), S(u"A faire aujourd'hui "));
    EXPECT_TRUE(child<QPushButton>("BtnTodo")->styleSheet().contains(orange));
    EXPECT_TRUE(btnLater->styleSheet().contains(lightBlue));
    // Clicking in to-do mode does not switch the late list's mode.
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(form->state().lateListMode, LateListMode::Date);
    const QStringList items = Items(todo);
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items.value(0), S(u"150001Anniversaire de Léa"));
    EXPECT_EQ(items.value(5), S(u"440005Acheter un classeur"));
    ClickItem(todo, 0);  // a feast: nothing
    EXPECT_EQ(currentPage(), int(PageIndex::Today));
    ClickItem(todo, 3);
    EXPECT_EQ(shownTasks, (QList<int>{7, 3}));
    EXPECT_EQ(currentPage(), int(PageIndex::Task));
    form->showPage(PageIndex::Today);

    QTest::mouseClick(child<QPushButton>("BtnToBuy"), Qt::LeftButton);
    auto* toBuy = child<dataaware::DbGrid>("MemoToBuy");
    ASSERT_TRUE(toBuy);
    EXPECT_TRUE(toBuy->isVisible());
    EXPECT_EQ(group->title(), S(u"Achats "));
    ASSERT_EQ(toBuy->model()->rowCount(), 2);
    EXPECT_EQ(toBuy->model()->index(1, 0).data().toString(), S(u"Stylos bleus"));
}

// The late list reads a task's label when its item is first shown. A
// deletion or a closed table that its refresh has not followed yet never
// makes an item show another record's label, nor read a table gone; the
// refresh then shows the lists as they stand.
TEST_F(CalendarPagesTest, LateItemsReadOnlyTheRecordsStillInPlace) {
    auto* later = child<QListView>("ListBoxLater");
    auto* page = form->findChild<TodayPage*>();
    ASSERT_TRUE(later && page);
    const QStringList built = Items(later);
    ASSERT_EQ(built.size(), 3);
    page->RefreshTodayLists();  // nothing of the new build shown yet
    EXPECT_EQ(later->model()->index(0, 0).data().toString(), built[0]);

    // Record 7 deleted: the later records move up one number.
    store::Dataset& task = form->database().task();
    task.setReadOnly(false);
    ASSERT_TRUE(task.moveToRecNo(7));
    store::EditSession(task, store::EditSession::Kind::Delete).commit();
    task.setReadOnly(true);
    const auto ownTextOrPart = [&](const QStringList& full, const char* step) {
        SCOPED_TRACE(step);
        const QStringList now = Items(later);
        ASSERT_EQ(now.size(), full.size());
        for (int row = 0; row < full.size(); ++row)
            EXPECT_TRUE(full[row].startsWith(now[row])) << now[row].toStdString();
    };
    ownTextOrPart(built, "a deletion not refreshed yet");
    EXPECT_EQ(later->model()->index(0, 0).data().toString(), built[0]);

    const QStringList after{S(u"31000613 avr. Lire le chapitre 3"),
                            S(u"320007  2 avr. Trier les photos")};
    page->RefreshTodayLists();
    task.close();
    ownTextOrPart(after, "the table closed");
    form->calendarRefresh();
    EXPECT_EQ(Items(later), after);
}

TEST_F(CalendarPagesTest, DateBarMovesTheTimeLineOnly) {
    RunState& state = form->state();
    const DaySlots& slotTable = form->findChild<TodayPage*>()->daySlots();
    EXPECT_EQ(slotTable[41], S(u"01910h15-11h15 Histoire-géographie"));
    EXPECT_EQ(slotTable[42], S(u"000Exposé de SVT"));
    auto* label = child<QLabel>("Labeltoday");
    QTest::mouseClick(child<QToolButton>("SpeedButtontodayright"), Qt::LeftButton);
    EXPECT_EQ(label->text(), S(u"mercredi 15 avril 2026"));
    EXPECT_EQ(slotTable[36], S(u"002Révision d'anglais"));
    EXPECT_EQ(slotTable[42], QString());
    // The right-hand lists stay on today.
    EXPECT_EQ(child<QListView>("ListBoxLater")->model()->rowCount(), 3);
    QTest::mouseClick(child<QToolButton>("SpeedButtontodayleft"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>("SpeedButtontodayleft"), Qt::LeftButton);
    EXPECT_EQ(label->text(), S(u"lundi 13 avril 2026"));
    EXPECT_EQ(slotTable[32], S(u"01908h00-09h00 Mathématiques"));
    QTest::mouseClick(child<QToolButton>("SpeedButtontodaytoday"), Qt::LeftButton);
    EXPECT_EQ(state.shownDay.date(), testing::SampleToday());

    auto* scroll = child<QScrollBar>("ScrollBartoday");
    EXPECT_EQ(scroll->value(), 28);
    scroll->setValue(29);
    EXPECT_EQ(state.timelinePosition, 29);
}

// The time line stopped short of 23h00-23h45, and the wheel did not move it.
TEST_F(CalendarPagesTest, TheTimeLineReachesItsLastQuarterAndFollowsTheWheel) {
    RunState& state = form->state();
    auto* scroll = child<QScrollBar>("ScrollBartoday");
    auto* box = child<QWidget>("PaintBoxtoday");
    const int wholeRows = box->height() / 20;
    EXPECT_EQ(scroll->maximum() + wholeRows, 96);  // the last whole row is 23h45
    scroll->setValue(scroll->maximum());
    EXPECT_EQ(state.timelinePosition + wholeRows - 1, 95);

    scroll->setValue(28);
    const QPoint at = box->rect().center();
    QWheelEvent down(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &down);
    EXPECT_GT(state.timelinePosition, 28);
    const int after = state.timelinePosition;
    QWheelEvent up(at, box->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &up);
    EXPECT_LT(state.timelinePosition, after);
}

// The first frame's time line is drawn ahead on a thread while the rest of
// the window is painted, then copied: the window looks as it does with the
// day's lessons and tasks (and their pictures) drawn in place.
TEST_F(CalendarPagesTest, TheFirstFramesTimeLineDrawnAheadLooksAsTheTimeLineDrawnInPlace) {
    // However long the test machine keeps the drawing's thread.
    TimelineDrawnAhead::SetWaitWhollyForTests(true);
    struct Back {
        ~Back() { TimelineDrawnAhead::SetWaitWhollyForTests(false); }
    } back;
    form.reset();
    // As the program starts: made, shown, activated, then painted.
    auto first = std::make_unique<TForm1>(tables.folder.path(), clock, PageRows());
    first->setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    first->setQuitHandler([] {});
    const int copiesBefore = TimelineDrawnAhead::copies();
    first->move(0, 0);
    first->show();
    first->FormActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
    for (int i = 0; i < 200 && TimelineDrawnAhead::copies() == copiesBefore; ++i) QTest::qWait(10);
    ASSERT_EQ(TimelineDrawnAhead::copies(), copiesBefore + 1);
    // The box shows a task with its picture.
    auto* box = first->findChild<QWidget*>(QStringLiteral("PaintBoxtoday"));
    ASSERT_NE(box, nullptr);
    const DaySlots& day = first->findChild<TodayPage*>()->daySlots();
    bool taskShown = false;
    for (const TimelineRow& row : TimelineRows(first->state().timelinePosition, box->height())) {
        const QString& slot = day[size_t(row.quarter)];
        taskShown = taskShown || (SlotStartsEntry(slot) && SlotIsTask(slot) && slot.size() > 2);
    }
    EXPECT_TRUE(taskShown);

    QPaintDevice* device = first->backingStore()->paintDevice();
    ASSERT_EQ(device->devType(), QInternal::Image);
    const QImage& picture = *static_cast<QImage*>(device);
    const QImage ahead = picture.copy();
    box->repaint();
    EXPECT_EQ(TimelineDrawnAhead::copies(), copiesBefore + 1) << "copied twice";
    EXPECT_TRUE(ahead == picture.copy());
}

TEST_F(CalendarPagesTest, WeekArrowsAndClicks) {
    auto* header = child<QLabel>("LabelHeaderWeek");
    EXPECT_TRUE(header->text().startsWith(S(u"Semaine n°16 - ")));
    auto* lb2 = child<QListView>("LB2");
    EXPECT_EQ(form->findChild<WeekPage*>()->week().items[1], Items(lb2));
    ASSERT_EQ(lb2->model()->rowCount(), 10);
    form->showPage(PageIndex::Week);
    ClickItem(lb2, 1);  // a lesson
    EXPECT_EQ(shownWeekdays, QList<int>{2});
    EXPECT_EQ(currentPage(), int(PageIndex::PlanScol));
    form->showPage(PageIndex::Week);
    ClickItem(lb2, 0);  // the heading
    ClickItem(lb2, 4);  // the feast
    EXPECT_EQ(currentPage(), int(PageIndex::Week));
    ClickItem(lb2, 5);  // the first task
    EXPECT_EQ(shownTasks, QList<int>{1});
    EXPECT_EQ(currentPage(), int(PageIndex::Task));
    form->showPage(PageIndex::Week);
    EXPECT_EQ(Items(lb2).value(5), S(u"50000110h30 à 11h30 Exposé de SVT"));

    QTest::mouseClick(child<QToolButton>("BtnWeekRight"), Qt::LeftButton);
    EXPECT_TRUE(header->text().startsWith(S(u"Semaine n°17 - ")));
    EXPECT_EQ(Items(child<QListView>("LB4")).value(1), S(u"50001110h à 12h Contrôle de physique"));
    QTest::mouseClick(child<QToolButton>("BtnWeekLeft"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>("BtnWeekLeft"), Qt::LeftButton);
    EXPECT_TRUE(header->text().startsWith(S(u"Semaine n°15 - ")));
    EXPECT_EQ(Items(child<QListView>("LB1")).value(0), S(u"090000Lundi 6 avril - Lundi de Pâques"));
}

TEST_F(CalendarPagesTest, MonthTitleRowAndDays) {
    form->showPage(PageIndex::Month);
    auto* grid = child<QTableWidget>("GridMois1");
    ASSERT_EQ(grid->rowCount(), 31);
    EXPECT_EQ(grid->item(0, 2)->text(), S(u"Avril 2026"));
    QWidget* viewport = grid->viewport();
    const int title = grid->rowViewportPosition(0) + 5;
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(100, title));  // "<<"
    EXPECT_EQ(grid->item(0, 2)->text(), S(u"Mars 2026"));
    EXPECT_EQ(grid->rowCount(), 32);
    // Every day of a 31-day month stays on the page.
    EXPECT_LE(grid->geometry().bottom(), grid->parentWidget()->height());
    EXPECT_GE(grid->viewport()->height(), grid->rowViewportPosition(31) + grid->rowHeight(31));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, title));  // column 0: forward
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(500, title));
    EXPECT_EQ(grid->item(0, 2)->text(), S(u"Mai 2026"));
    EXPECT_EQ(form->state().referenceDate.date(), QDate(2026, 5, 14));
    // The week page keeps its lists until it is built again.
    EXPECT_TRUE(child<QLabel>("LabelHeaderWeek")->text().startsWith(S(u"Semaine n°16 - ")));

    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(300, grid->rowViewportPosition(20) + 5));
    EXPECT_EQ(form->state().referenceDate.date(), QDate(2026, 5, 20));
    EXPECT_EQ(currentPage(), int(PageIndex::Week));
    EXPECT_TRUE(child<QLabel>("LabelHeaderWeek")->text().startsWith(S(u"Semaine n°21 - ")));
    EXPECT_EQ(grid->item(0, 2)->text(), S(u"Mai 2026"));
}

// A month of the same length keeps every day number in column 0, yet the
// new month's weekends and holidays must tint those cells too.
TEST_F(CalendarPagesTest, MonthChangeRepaintsTheDayNumbers) {
    form->showPage(PageIndex::Month);
    auto* grid = child<QTableWidget>("GridMois1");
    QWidget* viewport = grid->viewport();
    const QPoint forward(500, grid->rowViewportPosition(0) + 5);
    for (int i = 0; i < 3; ++i) QTest::mouseClick(viewport, Qt::LeftButton, {}, forward);
    ASSERT_EQ(grid->item(0, 2)->text(), S(u"Juillet 2026"));
    QApplication::processEvents();

    struct PaintRecorder : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } recorder;
    viewport->installEventFilter(&recorder);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, forward);
    ASSERT_EQ(grid->item(0, 2)->text(), S(u"Août 2026"));
    QApplication::processEvents();
    viewport->removeEventFilter(&recorder);
    for (int row = 1; row < grid->rowCount(); ++row) {
        const QRect cell(grid->columnViewportPosition(0), grid->rowViewportPosition(row),
                         grid->columnWidth(0), grid->rowHeight(row));
        EXPECT_TRUE(recorder.painted.contains(cell)) << "day " << row;
    }
}

// What an editor does after a stored change: the refresh rebuilds the
// Today lists, the week, the month and the time line.
TEST_F(CalendarPagesTest, CalendarRefreshFollowsAStoredChange) {
    store::Dataset& task = form->database().task();
    task.setReadOnly(false);
    task.append();
    task.setValue(u"DATE", testing::SampleToday());
    task.setValue(u"DEBUT", QStringLiteral("18h00"));
    task.setValue(u"FIN", QStringLiteral("18h30"));
    task.setValue(u"PRIORITE", QStringLiteral("3"));
    task.setValue(u"LIBELLE", S(u"Répétition"));
    task.post();
    task.setReadOnly(true);
    const QString week = S(u"53001218h à 18h30 Répétition");
    EXPECT_FALSE(Items(child<QListView>("LB2")).contains(week));

    form->calendarRefresh();
    EXPECT_EQ(Items(child<QListView>("ListBoxTodo")).value(6), S(u"43001218h à 18h30 Répétition"));
    EXPECT_EQ(Items(child<QListView>("LB2")).value(10), week);
    EXPECT_TRUE(child<QTableWidget>("GridMois1")->item(14, 2)->text().endsWith(S(u" Répétition")));
    const DaySlots& slotTable = form->findChild<TodayPage*>()->daySlots();
    EXPECT_EQ(slotTable[72], S(u"003Répétition"));
    EXPECT_EQ(slotTable[73], S(u"103Répétition"));
    EXPECT_EQ(slotTable[74], QString());
}

// The refresh leaves alone the pages a posted task does not touch: after any
// run of posts, navigation and refreshes, every page shows what rebuilding
// it from a fresh reading of the tables would.
TEST_F(CalendarPagesTest, EveryPageAfterARefreshIsWhatAFullRebuildShows) {
    RunState& state = form->state();
    const calendar::HolidayCalendar& holidays = form->context().holidays;
    store::Dataset& task = form->database().task();
    auto post = [&](int recNo, QDate date, const QString& text) {
        task.setReadOnly(false);
        if (recNo > 0) {
            ASSERT_TRUE(task.moveToRecNo(recNo));
            task.edit();
        } else {
            task.append();
            task.setValue(u"PRIORITE", QStringLiteral("1"));
        }
        task.setValue(u"DATE", date);
        task.setValue(u"LIBELLE", text);
        task.post();
        task.setReadOnly(true);
    };
    auto expectFullRebuild = [&](const char* step) {
        SCOPED_TRACE(step);
        const CalendarData data = ReadCalendarData(form->database());
        const QDate clockToday = clock.today();
        const WeekView week = BuildWeek(data, holidays, state.referenceDate.date(), clockToday);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Items(form->findChild<WeekPage*>()->list(i)), week.items[size_t(i)]) << i;
        const MonthView month = BuildMonth(data, holidays, state.referenceDate.date(), clockToday);
        auto* grid = child<QTableWidget>("GridMois1");
        ASSERT_EQ(grid->rowCount(), int(month.days.size()) + 1);
        for (size_t d = 0; d < month.days.size(); ++d)
            EXPECT_EQ(grid->item(int(d) + 1, 2)->text(), month.days[d][2]) << d + 1;
        const TodayLists lists =
            BuildTodayLists(data, holidays, state.today.date(), state.lateListMode);
        EXPECT_EQ(Items(child<QListView>("ListBoxTodo")), lists.todo);
        EXPECT_EQ(Items(child<QListView>("ListBoxLater")), lists.later.texts());
        EXPECT_EQ(form->findChild<TodayPage*>()->daySlots(),
                  BuildDaySlots(data, holidays, state.shownDay.date()));
    };
    const QDate today = testing::SampleToday();
    form->showPage(PageIndex::Month);
    post(0, today.addDays(200), S(u"Loin devant"));  // a day no page shows
    form->calendarRefresh();
    expectFullRebuild("a task far ahead");
    post(1, today.addDays(1), S(u"Demain"));  // from wherever it was to tomorrow
    form->calendarRefresh();
    expectFullRebuild("a task moved to tomorrow");
    post(2, today.addDays(-3), S(u"En retard"));
    form->calendarRefresh();
    expectFullRebuild("a task moved into the late list");
    // The month moves on; a later refresh rebuilds the week for the new
    // reference date as well.
    auto* viewport = child<QTableWidget>("GridMois1")->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(600, 5));
    post(0, today.addDays(300), S(u"Très loin"));
    form->calendarRefresh();
    expectFullRebuild("after the month moved");
    // The shown day moves; a task of the new day reaches the time line.
    state.shownDay = state.shownDay.addDays(5);
    post(3, today.addDays(5), S(u"Dans cinq jours"));
    form->calendarRefresh();
    expectFullRebuild("after the shown day moved");
}

// Presses a button of the alert window once it is up.
void PressLater(TForm1& form, const char* button) {
    QTimer::singleShot(0, &form, [&form, button] {
        auto* alert = form.alertWindow();
        ASSERT_TRUE(alert->isVisible());
        alert->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
}

TEST_F(CalendarPagesTest, SaintsGridEditsInPlaceAndTheSaintLabelFollows) {
    auto* saint = child<QLabel>("TodaySaint");
    EXPECT_EQ(saint->text(), S(u"Maxime"));
    QTest::mouseClick(child<QWidget>("BtnSaintCalend"), Qt::LeftButton);
    EXPECT_EQ(currentPage(), int(PageIndex::Saints));
    auto* grid = child<dataaware::DbGrid>("DBGridSaintCalend");
    ASSERT_TRUE(grid);
    auto& model = grid->tableModel();
    int row = -1;
    for (int r = 0; r < model.rowCount() && row < 0; ++r)
        if (model.rowText(r, QStringLiteral("MOIS")) == u"4" &&
            model.rowText(r, QStringLiteral("JOUR")) == u"14")
            row = r;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(model.setData(model.index(row, 2), S(u"Saint Ludovic")));
    EXPECT_EQ(saint->text(), S(u"Saint Ludovic"));
    {
        auto table = dbf::Table::open(tables.folder.dataPath() + QStringLiteral("saint.dbf"));
        EXPECT_EQ(table->value(row, 2).toString(), S(u"Saint Ludovic"));
    }

    const int count = model.rowCount();
    // The editor is always shown: the user's Ctrl+Suppr lands in it.
    auto ctrlDeleteInEditor = [&] {
        grid->scrollTo(model.index(row, 2));
        for (int column : {1, 2})
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(model.index(row, column)).center());
        QLineEdit* editor = nullptr;
        for (auto* e : grid->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Delete, Qt::ControlModifier);
    };
    PressLater(*form, "BtnNo");
    ctrlDeleteInEditor();
    EXPECT_EQ(model.rowCount(), count);
    EXPECT_EQ(model.rowText(row, QStringLiteral("LIBELLE")), S(u"Saint Ludovic"));
    PressLater(*form, "BtnOK");
    ctrlDeleteInEditor();
    EXPECT_EQ(model.rowCount(), count - 1);
    EXPECT_EQ(saint->text(), QString());
}

// A late list longer than its box, with every priority.
class LongLateListTest : public CalendarPagesTest {
protected:
    void SetUp() override {
        const char* priorities[] = {"0", "1", "2", "3", "4", ""};
        for (int i = 0; i < 150; ++i)
            tables.task(testing::SampleToday().addDays(-20 - i), "", "", priorities[i % 6],
                        QStringLiteral("Tâche en retard numéro %1").arg(i));
        CalendarPagesTest::SetUp();
    }
};

// Each Today list looks as a QListView in its place would, over the same
// rows with the same delegate, palette, frame and font: the window grabbed
// with the page's list, then with the QListView, through the same keys,
// wheel and refreshes.
TEST_F(LongLateListTest, TheTodayListsLookAsQListViewsInTheirPlace) {
    // The button of the late list takes the caption of the group box at the
    // first turn of mode: turned twice before the runs, it stays.
    auto* group = child<QGroupBox>("GroupBoxTodo");
    for (int i = 0; i < 2; ++i) QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(4, 4));
    for (const char* name : {"ListBoxLater", "ListBoxTodo"}) {
        SCOPED_TRACE(name);
        if (QByteArray(name) == "ListBoxTodo")
            QTest::mouseClick(child<QPushButton>("BtnTodo"), Qt::LeftButton);
        auto* ours = child<QListView>(name);
        ASSERT_TRUE(ours);
        ASSERT_NE(dynamic_cast<dataaware::UniformListView*>(ours), nullptr);
        QListView stock(ours->parentWidget());
        stock.setItemDelegate(ours->itemDelegate());
        stock.setUniformItemSizes(true);
        stock.setModel(ours->model());
        stock.setFont(ours->font());
        stock.setPalette(ours->palette());
        stock.verticalScrollBar()->setPalette(ours->verticalScrollBar()->palette());
        stock.horizontalScrollBar()->setPalette(ours->horizontalScrollBar()->palette());
        stock.setFrameStyle(ours->frameStyle());
        stock.setLineWidth(ours->lineWidth());
        stock.setGeometry(ours->geometry());
        stock.hide();
        // The QListView lies over the page's list, which stays shown (the
        // page refreshes only a list that shows) and is painted over.
        const auto run = [&](QListView* list) {
            list->show();
            list->raise();
            list->setFocus();
            list->setCurrentIndex(QModelIndex());
            list->verticalScrollBar()->setValue(0);
            std::vector<QImage> shots;
            const auto shoot = [&] {
                QCoreApplication::processEvents();
                shots.push_back(form->grab().toImage());
                shots.push_back(list->grab().toImage());
            };
            const auto wheel = [&](int notches) {
                const QPoint at = list->viewport()->rect().center();
                QWheelEvent event(at, list->viewport()->mapToGlobal(at), QPoint(),
                                  QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(list->viewport(), &event);
            };
            // The group box turns the late list's mode, which refills it;
            // the page keeps the current row of its own list.
            const auto refresh = [&] {
                const int row = list->currentIndex().row();
                QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(4, 4));
                if (list != ours && row >= 0 && row < list->model()->rowCount())
                    list->setCurrentIndex(list->model()->index(row, 0));
            };
            shoot();
            for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Down);
            shoot();
            QTest::keyClick(list, Qt::Key_PageDown);
            shoot();
            wheel(2);
            shoot();
            refresh();
            shoot();
            QTest::keyClick(list, Qt::Key_End);
            shoot();
            wheel(-1);
            QTest::keyClick(list, Qt::Key_PageUp);
            shoot();
            refresh();
            shoot();
            QTest::keyClick(list, Qt::Key_Home);
            shoot();
            return shots;
        };
        const std::vector<QImage> withOurs = run(ours);
        const std::vector<QImage> withStock = run(&stock);
        stock.hide();
        ASSERT_EQ(withOurs.size(), withStock.size());
        for (size_t i = 0; i < withOurs.size(); ++i)
            EXPECT_TRUE(withOurs[i] == withStock[i]) << "shot " << i;
        // The shots differ from one another: the steps moved the list.
        EXPECT_FALSE(withOurs[1] == withOurs[5]);
    }
}

}  // namespace
}  // namespace velmora::views
