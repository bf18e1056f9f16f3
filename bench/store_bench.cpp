// Scans of the task table as the views run them on every refresh.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <memory>

#include "platform/dbf/dbf_table.h"
#include "store/database.h"

namespace {

using velmora::store::Database;
using velmora::store::RecordView;
using velmora::store::SchemaOf;
using velmora::store::TableId;

constexpr int kTasks = 10000;

// One folder with 10 000 tasks, shared by every benchmark.
struct TaskFolder {
    QTemporaryDir dir;
    Database db;
    TaskFolder() {
        const QString path = dir.filePath(SchemaOf(TableId::Task).fileName);
        velmora::dbf::Table::create(path, SchemaOf(TableId::Task).fields);
        auto table = velmora::dbf::Table::open(path);
        const QDate start(2026, 1, 1);
        for (int i = 0; i < kTasks; ++i)
            table->append({start.addDays(i % 365), QStringLiteral("10h00"), QStringLiteral("11h00"),
                           QString(), QString::number(i % 5),
                           QStringLiteral("Tâche numéro %1").arg(i)});
        for (int i = 0; i < kTasks; i += 10) table->setDeleted(i, true);
        db.setDataPath(dir.path());
        db.task().open();
    }
};

TaskFolder& Folder() {
    static TaskFolder folder;
    return folder;
}

void BM_ForEachVisitOnly(benchmark::State& state) {
    auto& task = Folder().db.task();
    for (auto _ : state) {
        int n = 0;
        task.forEach([&](const RecordView& r) { n += r.physical() & 1; });
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * task.liveCount());
}
BENCHMARK(BM_ForEachVisitOnly)->Unit(benchmark::kMicrosecond);

void BM_ForEachDateAndText(benchmark::State& state) {
    auto& task = Folder().db.task();
    const QDate day(2026, 3, 1);
    for (auto _ : state) {
        int n = 0;
        task.forEach([&](const RecordView& r) {
            if (r.date(u"DATE") == day) n += r.text(u"LIBELLE").size();
        });
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * task.liveCount());
}
BENCHMARK(BM_ForEachDateAndText)->Unit(benchmark::kMicrosecond);

void BM_LocateLastTask(benchmark::State& state) {
    auto& task = Folder().db.task();
    const QStringList key{QStringLiteral("DATE"), QStringLiteral("DEBUT"), QStringLiteral("FIN"),
                          QStringLiteral("CODE"), QStringLiteral("LIBELLE")};
    const QVariantList wanted{QDate(2026, 1, 1).addDays((kTasks - 1) % 365),
                              QStringLiteral("10h00"), QStringLiteral("11h00"), QString(),
                              QStringLiteral("Tâche numéro %1").arg(kTasks - 1)};
    for (auto _ : state) benchmark::DoNotOptimize(task.locate(key, wanted));
}
BENCHMARK(BM_LocateLastTask)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Folder().db.closeAll();
    return 0;
}
