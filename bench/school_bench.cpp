// The school pages' heavy steps: a subject's rename carried into 5 000 classes
// and 5 000 marks, the timetable sort of a full week (72 classes), and the
// results grid over 2 000 marks.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/dbf/dbf_table.h"
#include "school/logic/results.h"
#include "school/logic/subjects.h"
#include "school/logic/timetable.h"
#include "store/database.h"
#include "store/hour_text.h"

namespace {

using velmora::store::Database;
using velmora::store::SchemaOf;
using velmora::store::TableId;

const QStringList kSubjects = {
    QStringLiteral("Maths"),    QStringLiteral("Français"), QStringLiteral("Anglais"),
    QStringLiteral("Histoire"), QStringLiteral("SVT"),      QStringLiteral("Physique"),
    QStringLiteral("EPS"),      QStringLiteral("Latin"),    QStringLiteral("Musique"),
    QStringLiteral("Arts"),     QStringLiteral("Techno"),   QStringLiteral("Allemand")};

struct SchoolFolder {
    QTemporaryDir dir;
    Database db;
    // classes rows (half of them naming Maths), marks rows likewise.
    SchoolFolder(int classes, int marks) {
        for (auto id :
             {TableId::Matieres, TableId::Horaires, TableId::Resultats, TableId::Holidays})
            velmora::dbf::Table::create(dir.filePath(SchemaOf(id).fileName), SchemaOf(id).fields);
        auto matieres =
            velmora::dbf::Table::open(dir.filePath(SchemaOf(TableId::Matieres).fileName));
        for (const QString& s : kSubjects)
            matieres->append({s, QStringLiteral("M. Prof"), QString()});
        QList<QVariantList> rows;
        for (int i = 0; i < classes; ++i) {
            const QString subject = i % 2 ? kSubjects[i % kSubjects.size()] : kSubjects[0];
            rows.append({subject, velmora::store::HourText(23 - (i * 7) % 16, i % 60),
                         velmora::store::HourText(23, 59), QString::number(1 + i % 6)});
        }
        velmora::dbf::Table::open(dir.filePath(SchemaOf(TableId::Horaires).fileName))
            ->appendAll(rows);
        rows.clear();
        for (int i = 0; i < marks; ++i) {
            const QString subject = i % 2 ? kSubjects[i % kSubjects.size()] : kSubjects[0];
            rows.append({subject, double((i * 37) % 41) / 2});
        }
        velmora::dbf::Table::open(dir.filePath(SchemaOf(TableId::Resultats).fileName))
            ->appendAll(rows);
        db.setDataPath(dir.path() + QLatin1Char('/'));
        db.EnsureTablesOpen(4);
    }
};

void BM_RenameCascade(benchmark::State& state) {
    SchoolFolder folder(5000, 5000);
    QString from = kSubjects[0], to = QStringLiteral("Algèbre");
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::school::RenameSubject(folder.db, from, to));
        std::swap(from, to);
    }
}
BENCHMARK(BM_RenameCascade)->Unit(benchmark::kMillisecond);

void BM_TimetableSort72(benchmark::State& state) {
    SchoolFolder folder(72, 0);
    auto& horaires = folder.db.horaires();
    QList<int> reversed;
    for (int n = horaires.liveCount(); n >= 1; --n) reversed.append(n);
    for (auto _ : state) {
        state.PauseTiming();
        horaires.setReadOnly(false);
        horaires.reorder(reversed);  // out of order again
        horaires.setReadOnly(true);
        state.ResumeTiming();
        velmora::school::SortTimetable(horaires);
    }
}
BENCHMARK(BM_TimetableSort72)->Unit(benchmark::kMillisecond);

void BM_ResultsGrid2000(benchmark::State& state) {
    SchoolFolder folder(0, 2000);
    for (auto _ : state) {
        auto grid = velmora::school::BuildResults(folder.db.matieres(), folder.db.resultats());
        benchmark::DoNotOptimize(grid.rows.data());
    }
}
BENCHMARK(BM_ResultsGrid2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
