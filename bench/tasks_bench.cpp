// The planning grid's reload and the reminders' minute check over 10 000
// tasks: the reload runs after every change of a task, the check every minute.
// The grid Tableau with its view attached and painted, and the program's own
// locate of the record behind a row, at 10 000 and 100 000 tasks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "common/clock.h"
#include "platform/dbf/dbf_table.h"
#include "reminders/logic/minute_check.h"
#include "scale_fixture.h"
#include "store/database.h"
#include "store/dataset.h"
#include "tasks/logic/planning.h"
#include "tasks/logic/planning_grid.h"
#include "tasks/ui/planning_table_widget.h"

namespace {

using velmora::store::Database;
using velmora::store::SchemaOf;
using velmora::store::TableId;

constexpr int kTasks = 10000;
const QDate kToday(2026, 3, 15);

// 10 000 tasks over a year, written out of date order; some are alarms today.
struct TaskFolder {
    QTemporaryDir dir;
    Database db;
    TaskFolder() {
        const QString path = dir.filePath(SchemaOf(TableId::Task).fileName);
        velmora::dbf::Table::create(path, SchemaOf(TableId::Task).fields);
        auto table = velmora::dbf::Table::open(path);
        for (int i = 0; i < kTasks; ++i) {
            const QDate date = QDate(2026, 1, 1).addDays((i * 7919) % 365);
            const QString start = QStringLiteral("%1h%2")
                                      .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
                                      .arg((i % 4) * 15, 2, 10, QLatin1Char('0'));
            table->append({date, start, QStringLiteral("20h00"), QStringLiteral("PRJ"),
                           QString::number(i % 5), QStringLiteral("Tâche numéro %1").arg(i)});
        }
        db.setDataPath(dir.path() + QLatin1Char('/'));
        db.task().open();
    }
};

TaskFolder& Folder() {
    static TaskFolder folder;
    return folder;
}

void BM_PlanningReloadAndSort(benchmark::State& state) {
    auto& task = Folder().db.task();
    velmora::tasks::Planning planning;
    for (auto _ : state) {
        planning.load(task);
        benchmark::DoNotOptimize(planning.rows().data());
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_PlanningReloadAndSort)->Unit(benchmark::kMillisecond);

void BM_MinuteCheck(benchmark::State& state) {
    velmora::tasks::Planning planning;
    planning.load(Folder().db.task());
    const QDateTime now(kToday, QTime(13, 45));
    for (auto _ : state) {
        // As the tick reads them: the rows of the day only.
        auto due = velmora::reminders::DueReminders(planning.between(kToday, kToday), now);
        benchmark::DoNotOptimize(due.data());
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_MinuteCheck)->Unit(benchmark::kMicrosecond);

// A task table of N tasks, opened by the store.
struct ScaleTasks {
    explicit ScaleTasks(int count) : folder(count) {
        db.setDataPath(folder.dataPath());
        db.task().open();
    }
    velmora::bench::ScaleFolder folder;
    Database db;
};

ScaleTasks& Tasks(int count) {
    static std::map<int, std::unique_ptr<ScaleTasks>> tables;
    auto& t = tables[count];
    if (!t) t = std::make_unique<ScaleTasks>(count);
    return *t;
}

// The reload with the grid's view attached and painted, as the page shows it.
void BM_PlanningGridReloadPainted(benchmark::State& state) {
    auto& task = Tasks(int(state.range(0))).db.task();
    velmora::tasks::Planning planning;
    velmora::tasks::TPlanningGrid grid(planning);
    grid.resize(664, 257);
    grid.show();
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        planning.load(task);
        QPainter p(&image);
        grid.render(&p);
    }
}
BENCHMARK(BM_PlanningGridReloadPainted)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The task editor's locate of the record behind a row, for a row near the end.
void BM_LocateRow(benchmark::State& state) {
    const int count = int(state.range(0));
    auto& task = Tasks(count).db.task();
    velmora::tasks::Planning planning;
    planning.load(task);
    const int row = planning.rowOfRecord(count - 3);
    const velmora::tasks::PlanningTask target = planning.rows()[size_t(row)];
    for (auto _ : state) {
        task.first();
        // The texts are read from the record, as the editor's Modifier does.
        if (!velmora::tasks::LocateRow(task, target, planning.textsOf(target), true) ||
            task.recNo() != count - 3 + 0)
            state.SkipWithError("not found");
    }
}
BENCHMARK(BM_LocateRow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Folder().db.closeAll();
    return 0;
}
