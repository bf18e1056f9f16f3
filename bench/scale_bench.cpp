// What the student waits for, on the real main window at 10 000 and 100 000
// tasks: entering the planning page when nothing changed, "Valider" of one
// task with everything on screen updated, the month page's entry and ">>",
// the calendar refresh with the visible page painted, and the full refresh
// after a deletion, and the calendar's reading of every task.
//
//   scale_bench --make-folder FOLDER TASKS   a program folder for the
//   start-up harness (startup_bench) and for measuring by hand.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <cstring>
#include <map>
#include <memory>

#include "app/ui/main_window.h"
#include "common/clock.h"
#include "scale_fixture.h"
#include "store/database.h"
#include "store/edit_session.h"
#include "tasks/logic/planning.h"
#include "tasks/ui/planning_page.h"
#include "tasks/ui/planning_table_widget.h"
#include "tasks/ui/radio_group_widget.h"
#include "views/logic/calendar_data.h"

namespace {

using namespace velmora;

// One started window per size, kept for every benchmark of that size.
struct Started {
    explicit Started(int tasks) : folder(tasks) {
        form = std::make_unique<TForm1>(folder.path(), clock);
        form->setQuitHandler([] {});
        form->show();
        form->FormActivate();
    }
    ~Started() { form.reset(); }
    bench::ScaleFolder folder;
    Clock clock;
    std::unique_ptr<TForm1> form;

    template <typename T = QWidget>
    T* child(const QString& name) const {
        return form->findChild<T*>(name);
    }
    void click(const QString& name) const {
        QWidget* w = child(name);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Paints the page on screen, as the next frame would.
    void paintShownPage() {
        QWidget* shown = form->notebook()->currentWidget();
        if (image.size() != shown->size())
            image = QImage(shown->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        shown->render(&p);
    }
    QImage image;
};

Started& Window(int tasks) {
    static std::map<int, std::unique_ptr<Started>> windows;
    auto& w = windows[tasks];
    if (!w) w = std::make_unique<Started>(tasks);
    return *w;
}

void BM_EnterPlanningUnchanged(benchmark::State& state) {
    Started& w = Window(int(state.range(0)));
    w.click(QStringLiteral("Image14"));
    for (auto _ : state) {
        w.form->showPage(PageIndex::Task);
        w.paintShownPage();
    }
}
BENCHMARK(BM_EnterPlanningUnchanged)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Modifier on a task of tomorrow, another priority, Valider: the post, the
// calendar refresh, the planning and its grid, the page painted.
void BM_ValiderOneTask(benchmark::State& state) {
    Started& w = Window(int(state.range(0)));
    w.click(QStringLiteral("Image14"));
    auto* page = w.form->findChild<tasks::PlanningPage*>();
    const QDate tomorrow = w.form->context().state.today.date().addDays(1);
    auto* priority = w.child<tasks::TRadioGroup>(QStringLiteral("RadioGroup2"));
    int round = 0;
    for (auto _ : state) {
        const auto& rows = w.form->planning().rows();
        const auto day = w.form->planning().between(tomorrow, tomorrow);
        page->grid()->selectRow0Based(int(day.data() - rows.data()));
        w.click(QStringLiteral("BtnModifTask"));
        const int item = 1 + round++ % 2;
        QTest::mouseClick(priority->item(item), Qt::LeftButton, {},
                          QPoint(6, priority->item(item)->height() / 2));
        w.click(QStringLiteral("BtnModifTask"));  // Valider
        w.paintShownPage();
    }
    if (w.form->database().task().isEditing()) state.SkipWithError("the task stayed in edit");
}
BENCHMARK(BM_ValiderOneTask)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EnterMonth(benchmark::State& state) {
    Started& w = Window(int(state.range(0)));
    for (auto _ : state) {
        w.form->showPage(PageIndex::Month);
        w.paintShownPage();
    }
}
BENCHMARK(BM_EnterMonth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ">>" then "<<" on the month's title row (column 2, left of x 150), the page
// painted after each.
void BM_MonthNavigation(benchmark::State& state) {
    Started& w = Window(int(state.range(0)));
    w.form->showPage(PageIndex::Month);
    QWidget* viewport = w.child(QStringLiteral("GridMois1"))
                            ->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"));
    bool forward = true;
    for (auto _ : state) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(forward ? 600 : 100, 5));
        forward = !forward;
        w.paintShownPage();
    }
}
BENCHMARK(BM_MonthNavigation)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The refresh that follows every change, with the Today page on screen.
void BM_CalendarRefreshVisiblePainted(benchmark::State& state) {
    Started& w = Window(int(state.range(0)));
    w.form->showPage(PageIndex::Today);
    for (auto _ : state) {
        w.form->calendarRefresh();
        w.paintShownPage();
    }
}
BENCHMARK(BM_CalendarRefreshVisiblePainted)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A task deleted, as the planning's "Supprimer" does once answered, and the
// full refresh that follows a deletion, the Today page (its late list) on
// screen and painted. The last task is deleted each time (one far ahead):
// the lists keep their length from one round to the next. The week and
// month pages have been visited: every calendar view is rebuilt.
void BM_RefreshAfterDelete(benchmark::State& state) {
    Started& w = Window(int(state.range(0)));
    w.form->showPage(PageIndex::Week);
    w.form->showPage(PageIndex::Month);
    w.form->showPage(PageIndex::Today);
    store::Dataset& task = w.form->database().task();
    for (auto _ : state) {
        task.last();
        {
            store::EditSession session(task, store::EditSession::Kind::Delete);
            session.commit();
        }
        w.form->calendarRefresh();
        w.paintShownPage();
    }
}
BENCHMARK(BM_RefreshAfterDelete)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The calendar's reading of every task's entry (date, priority, record), as
// the first refresh of a start makes it (on the start's second thread, from
// the table read ahead) or any refresh after many changes: into fresh memory.
void BM_ReadCalendarTasks(benchmark::State& state) {
    Started& w = Window(int(state.range(0)));
    for (auto _ : state) {
        views::CalendarData data;
        views::ReadCalendarTasks(w.form->database(), data);
        benchmark::DoNotOptimize(data.tasks.data());
    }
}
BENCHMARK(BM_ReadCalendarTasks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--make-folder") == 0) {
        QCoreApplication app(argc, argv);
        const QString to = QString::fromLocal8Bit(argv[2]);
        bench::CopyTree(QStringLiteral(VELMORA_DELIVERED_DIR "/data"), to + u"/data");
        bench::CopyTree(QStringLiteral(VELMORA_DELIVERED_DIR "/photos"), to + u"/photos");
        bench::FillScaleCalendar(to + u"/data", std::atoi(argv[3]), QDate::currentDate());
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
