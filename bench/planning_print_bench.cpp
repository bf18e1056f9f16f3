// The printed plannings over 10 000 tasks: a year of monthly pages laid out
// from the planning, and one fortnight page with its two weeks read from
// the tables, both on an A4 sheet at 600 dots per inch.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <algorithm>

#include "calendar/public_holidays.h"
#include "platform/dbf/dbf_table.h"
#include "printing/logic/planning_fortnight.h"
#include "printing/logic/planning_monthly.h"
#include "store/database.h"
#include "tasks/logic/planning.h"
#include "views/logic/week_builder.h"

namespace {

using namespace velmora;

constexpr int kTasks = 10000;
const QDate kYear(2026, 1, 1);

QString Start(int i) {
    return QStringLiteral("%1h%2")
        .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
        .arg((i % 4) * 15, 2, 10, QLatin1Char('0'));
}

// The task table of 10 000 tasks over the year (every other table empty),
// and the planning read from it.
struct Tables {
    QTemporaryDir dir;
    store::Database db;
    tasks::Planning planning;
    calendar::HolidayCalendar holidays;
    Tables() {
        for (int id = 0; id < store::kTableCount; ++id) {
            const store::TableSchema& schema = store::SchemaOf(store::TableId(id));
            dbf::Table::create(dir.filePath(schema.fileName), schema.fields);
        }
        auto table = dbf::Table::open(dir.filePath(store::SchemaOf(store::TableId::Task).fileName));
        for (int i = 0; i < kTasks; ++i) {
            table->append({kYear.addDays((i * 7919) % 365), i % 3 ? Start(i) : QString(),
                           i % 3 ? QStringLiteral("20h00") : QString(), QStringLiteral("PRJ"),
                           QString::number(i % 5),
                           QStringLiteral("Tâche numéro %1 du planning de l'année").arg(i)});
        }
        table.reset();
        db.setDataPath(dir.path() + QLatin1Char('/'));
        db.EnsureTablesOpen(1);
        planning.load(db.task());
    }
};

Tables& Data() {
    static Tables tables;
    return tables;
}

void BM_MonthlyYear(benchmark::State& state) {
    Tables& t = Data();
    const auto g =
        printing::PlanningGeometryFor(printing::PlanningKind::Monthly, QSize(4760, 6814), 600, 600);
    const QDate end(2026, 12, 31);
    size_t pages = 0;
    for (auto _ : state) {
        const auto built = printing::BuildMonthlyPages(g, t.planning.between(kYear, end),
                                                       t.planning, t.holidays, {kYear, end, kYear});
        pages = built.size();
        benchmark::DoNotOptimize(built.data());
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_MonthlyYear)->Unit(benchmark::kMillisecond);

void BM_FortnightPage(benchmark::State& state) {
    Tables& t = Data();
    const auto g = printing::PlanningGeometryFor(printing::PlanningKind::Fortnight,
                                                 QSize(6814, 4760), 600, 600);
    const QDate monday(2026, 3, 9);
    for (auto _ : state) {
        const auto first = views::BuildWeek(t.db, t.holidays, monday, QDate());
        const auto second = views::BuildWeek(t.db, t.holidays, monday.addDays(7), QDate());
        const auto page = printing::BuildFortnightPage(
            g, printing::FillFortnightCells(first, second), {monday, kYear});
        benchmark::DoNotOptimize(page.items.data());
    }
}
BENCHMARK(BM_FortnightPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // fonts are measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Data().db.closeAll();
    return 0;
}
