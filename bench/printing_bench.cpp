// Preparing each report of the print menu on a realistic year (a full
// timetable of 72 classes, 200 marks, 2 000 contacts, a day of 30 items),
// and showing a page of the preview at 100 %.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "calendar/public_holidays.h"
#include "platform/dbf/dbf_table.h"
#include "printing/logic/print_reports.h"
#include "printing/ui/preview_widget.h"
#include "store/database.h"
#include "store/delivered_folder.h"
#include "store/hour_text.h"
#include "store/schemas.h"
#include "views/logic/today_builder.h"

namespace {

using namespace velmora;

const QDate kDay(2026, 3, 17);

struct Year {
    Year() {
        const QString data = dir.filePath(QStringLiteral("data/"));
        QDir().mkpath(data);
        QDir().mkpath(dir.filePath(QStringLiteral("photos")));
        store::PlaceholderPhoto().save(dir.filePath(QStringLiteral("photos/empty.jpg")));
        for (const QString& name : store::ReportTemplateNames()) {
            QFile f(data + name + QStringLiteral(".frf"));
            f.open(QIODevice::WriteOnly);
            f.write(store::ReportTemplate(name));
        }
        for (const store::TableSchema& schema : store::Schemas())
            dbf::Table::create(data + schema.fileName, schema.fields);
        auto open = [&](store::TableId id) {
            return dbf::Table::open(data + store::SchemaOf(id).fileName);
        };
        {
            auto t = open(store::TableId::Matieres);
            for (int i = 0; i < 12; ++i)
                t->append({QStringLiteral("Matière %1").arg(i), QStringLiteral("M. Prof %1").arg(i),
                           QStringLiteral("{\\rtf1\\ansi Notes de la mati\\'e8re %1}").arg(i)});
        }
        {
            auto t = open(store::TableId::Resultats);
            for (int i = 0; i < 200; ++i)
                t->append({QStringLiteral("Matière %1").arg(i % 12), 5.0 + (i * 7) % 15});
        }
        {
            auto t = open(store::TableId::Horaires);
            for (int day = 1; day <= 6; ++day)
                for (int k = 0; k < 12; ++k) {
                    const int start = 7 * 60 + day + k * 50;
                    t->append({QStringLiteral("Matière %1").arg(k),
                               store::HourText(start / 60, start % 60),
                               store::HourText((start + 40) / 60, (start + 40) % 60),
                               QString::number(day)});
                }
        }
        {
            auto t = open(store::TableId::Book);
            for (int i = 0; i < 2000; ++i)
                t->append(
                    {QStringLiteral("Prénom%1").arg(i), QStringLiteral("Nom%1").arg(i),
                     QStringLiteral("%1 rue de la République").arg(i), QStringLiteral("Lyon"),
                     QStringLiteral("69001"), QStringLiteral("04 78 00 00 00"), QString(),
                     QStringLiteral("06 00 00 00 00"), QStringLiteral("empty.jpg"),
                     i % 4 == 0 ? QStringLiteral("{\\rtf1\\ansi Ami \\b proche\\b0 .}") : QString(),
                     QStringLiteral("https://example.org"),
                     QStringLiteral("contact%1@example.org").arg(i)});
        }
        for (store::TableId id : {store::TableId::Achats, store::TableId::Prets}) {
            auto t = open(id);
            for (int i = 0; i < 200; ++i) t->append({QStringLiteral("Article numéro %1").arg(i)});
        }
        {
            auto t = open(store::TableId::Fetes);
            for (int i = 0; i < 500; ++i)
                t->append({QString::number(1 + i % 28), QStringLiteral("mars"), QString(),
                           QStringLiteral("Fête %1").arg(i), false});
        }
        {
            auto t = open(store::TableId::Periodic);
            for (int i = 0; i < 50; ++i)
                t->append({QStringLiteral("Chaque lundi"), QStringLiteral("Événement %1").arg(i),
                           QVariant()});
        }
        {
            auto t = open(store::TableId::Task);
            for (int i = 0; i < 30; ++i)
                t->append({kDay, store::HourTextOfQuarter(28 + i * 2),
                           store::HourTextOfQuarter(29 + i * 2), QString(), QString::number(i % 5),
                           QStringLiteral("Tâche %1 de la journée").arg(i)});
        }
        db.setDataPath(data);
        folders = {dir.path() + u'/', dir.filePath(QStringLiteral("photos"))};
    }
    QTemporaryDir dir;
    store::Database db;
    printing::ReportFolders folders;
};

Year& TheYear() {
    static Year year;
    return year;
}

const printing::PrintItem kItems[] = {
    printing::PrintItem::Subjects, printing::PrintItem::Results,   printing::PrintItem::Timetable,
    printing::PrintItem::Book,     printing::PrintItem::Purchases, printing::PrintItem::Loans,
    printing::PrintItem::Feasts,   printing::PrintItem::Periodic,
};

void BM_PrepareTableReport(benchmark::State& state) {
    Year& y = TheYear();
    const printing::PrintItem item = kItems[state.range(0)];
    state.SetLabel(printing::RowOf(item).templateFile.toStdString());
    size_t pages = 0;
    for (auto _ : state) pages = printing::PrepareTableReport(y.db, y.folders, item)->pages.size();
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PrepareTableReport)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_PrepareDayReport(benchmark::State& state) {
    Year& y = TheYear();
    calendar::HolidayCalendar holidays;
    for (auto _ : state) {
        // As the dialog does it: the day's slots, then the report.
        const views::DaySlots daySlots = views::BuildDaySlots(y.db, holidays, kDay);
        benchmark::DoNotOptimize(
            printing::PrepareDayReport(y.folders, daySlots, 0, 23, QStringLiteral("mardi"))
                .pages.size());
    }
}
BENCHMARK(BM_PrepareDayReport)->Unit(benchmark::kMillisecond);

// One page of the preview at 100 % on a 96 dpi screen, drawn from its items
// (a new report each time, so no rich text is cached).
void BM_PreviewPage(benchmark::State& state) {
    Year& y = TheYear();
    const printing::PrintItem item =
        state.range(0) == 0 ? printing::PrintItem::Book : printing::PrintItem::Timetable;
    state.SetLabel(printing::RowOf(item).templateFile.toStdString());
    const report::PreparedReport r = *printing::PrepareTableReport(y.db, y.folders, item);
    for (auto _ : state) {
        state.PauseTiming();
        report::PreparedPage page = r.pages.front();
        for (report::Item& i : page.items)
            if (auto* t = std::get_if<report::RichTextItem>(&i)) t->document.reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(printing::RenderPage(page, 96 / 25.4).sizeInBytes());
    }
}
BENCHMARK(BM_PreviewPage)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
