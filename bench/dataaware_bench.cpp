// What a data grid and a rich memo cost as the pages use them: the grid's
// reread of a whole table after each post, the cursor moves it follows, and
// the link scan a memo runs on every paragraph it shows.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QTemporaryDir>

#include "controls/dataset_table_model.h"
#include "controls/link_finder.h"
#include "platform/dbf/dbf_table.h"
#include "store/database.h"

namespace {

using velmora::dataaware::DatasetTableModel;
using velmora::store::Database;
using velmora::store::SchemaOf;
using velmora::store::TableId;

constexpr int kTasks = 3000;  // "at most a few thousand tasks"

struct TaskGrid {
    QTemporaryDir dir;
    Database db;
    DatasetTableModel model;
    TaskGrid() {
        const QString path = dir.filePath(SchemaOf(TableId::Task).fileName);
        velmora::dbf::Table::create(path, SchemaOf(TableId::Task).fields);
        auto table = velmora::dbf::Table::open(path);
        for (int i = 0; i < kTasks; ++i)
            table->append({QDate(2026, 1, 1).addDays(i % 365), QStringLiteral("10h00"),
                           QStringLiteral("11h00"), QString(), QString::number(i % 5),
                           QStringLiteral("Tâche numéro %1").arg(i)});
        db.setDataPath(dir.path());
        db.task().open();
        model.setDataset(&db.task(), {{QStringLiteral("DATE"), QStringLiteral("Date"), 59},
                                      {QStringLiteral("LIBELLE"), QStringLiteral("Libellé"), 443}});
    }
};

TaskGrid& Grid() {
    static TaskGrid grid;
    return grid;
}

void BM_GridRefreshWholeTable(benchmark::State& state) {
    auto& g = Grid();
    for (auto _ : state) g.model.refresh();
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_GridRefreshWholeTable);

void BM_GridFollowsCursor(benchmark::State& state) {
    auto& g = Grid();
    auto& task = g.db.task();
    for (auto _ : state) {
        task.next();
        if (task.eof()) task.first();
        benchmark::DoNotOptimize(g.model.currentRow());
    }
}
BENCHMARK(BM_GridFollowsCursor);

void BM_FindLinksInAParagraph(benchmark::State& state) {
    const QString paragraph =
        QStringLiteral(
            "Réunion des parents le 14/07 : voir www.lycee-exemple.fr/agenda ou écrire à "
            "secretariat@lycee-exemple.fr, sinon https://ent.exemple.fr/?page=12. ")
            .repeated(4);
    for (auto _ : state) benchmark::DoNotOptimize(velmora::dataaware::FindLinks(paragraph));
}
BENCHMARK(BM_FindLinksInAParagraph);

}  // namespace
