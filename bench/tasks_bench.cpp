// The planning grid's reload and the reminders' minute check over 10 000
// tasks: the reload runs after every change of a task, the check every minute.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include "common/clock.h"
#include "platform/dbf/dbf_table.h"
#include "reminders/logic/minute_check.h"
#include "store/database.h"
#include "tasks/logic/planning.h"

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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Folder().db.closeAll();
    return 0;
}
