// The calendar refresh on a large calendar: 10 000 tasks, 500 feasts, 50
// periodic events, 72 lessons and 20 school-holiday periods. Once with the
// builders only, once with the three pages of the real main window built and
// painted offscreen.
//
//   views_bench --fill-tables DATA_FOLDER   appends that calendar to the
//   tables of an existing data folder (for measuring the real program).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/ui/main_window.h"
#include "calendar/calendar_texts.h"
#include "calendar/public_holidays.h"
#include "common/clock.h"
#include "platform/dbf/dbf_table.h"
#include "store/database.h"
#include "store/french.h"
#include "store/hour_text.h"
#include "views/logic/calendar_data.h"
#include "views/logic/month_builder.h"
#include "views/logic/today_builder.h"
#include "views/logic/week_builder.h"

namespace {

using namespace velmora;

// Appends the calendar around `today` straight through the engine.
void FillCalendar(const QString& dataFolder, QDate today) {
    auto open = [&](store::TableId id) {
        const store::TableSchema& schema = store::SchemaOf(id);
        const QString path = QDir(dataFolder).filePath(schema.fileName);
        if (!QFileInfo::exists(path)) dbf::Table::create(path, schema.fields);
        return dbf::Table::open(path);
    };
    {
        auto task = open(store::TableId::Task);
        for (int i = 0; i < 10000; ++i) {
            // Two years around today, about 14 tasks a day.
            const QDate date = today.addDays(i % 730 - 365);
            const bool timed = i % 2 == 0;
            const int start = 32 + (i * 7) % 40;
            task->append({date, timed ? store::HourTextOfQuarter(start) : QString(),
                          timed ? store::HourTextOfQuarter(start + 1 + i % 6) : QString(),
                          QString(), QString::number(i % 5),
                          QStringLiteral("Tâche numéro %1 du planning").arg(i)});
        }
    }
    {
        auto fetes = open(store::TableId::Fetes);
        for (int i = 0; i < 500; ++i) {
            const int month = 1 + i % 12;
            fetes->append({QString::number(1 + (i * 13) % 28), store::LongMonthName(month),
                           i % 10 == 0 ? QString::number(today.year()) : QString(),
                           QStringLiteral("Anniversaire %1").arg(i), i % 10 == 0});
        }
    }
    {
        auto periodic = open(store::TableId::Periodic);
        for (int i = 0; i < 50; ++i) {
            const int rule = i % 12;
            periodic->append({QString::fromUtf16(calendar::texts::kPeriodicRules[rule]),
                              QStringLiteral("Evénement %1").arg(i),
                              rule == 11 ? QVariant(1 + i % 31) : QVariant()});
        }
    }
    {
        auto horaires = open(store::TableId::Horaires);
        for (int i = 0; i < 72; ++i) {
            const int quarter = 32 + (i / 6) * 4;
            horaires->append({QStringLiteral("Matière %1").arg(i % 12),
                              store::HourTextOfQuarter(quarter),
                              store::HourTextOfQuarter(quarter + 4), QString::number(1 + i % 6)});
        }
    }
    {
        auto holidays = open(store::TableId::Holidays);
        for (int i = 0; i < 20; ++i) {
            const QDate first = today.addDays(-400 + i * 40);
            holidays->append({first, first.addDays(9), QStringLiteral("Vacances %1").arg(i)});
        }
    }
}

// A data folder with every table, the large calendar in it.
struct BigCalendar {
    BigCalendar() {
        dataPath = dir.path() + QStringLiteral("/data/");
        QDir().mkpath(dataPath);
        for (const store::TableSchema& schema : store::Schemas())
            dbf::Table::create(dataPath + schema.fileName, schema.fields);
        FillCalendar(dataPath, QDate::currentDate());
    }
    QTemporaryDir dir;
    QString dataPath;
};

BigCalendar& Calendar() {
    static BigCalendar calendar;
    return calendar;
}

void BM_CalendarRefreshBuilders(benchmark::State& state) {
    store::Database db;
    db.setDataPath(Calendar().dataPath);
    calendar::HolidayCalendar holidays;
    const QDate today = QDate::currentDate();
    for (auto _ : state) {
        // As the calendar refresh runs them: the tables read once for the four.
        const views::CalendarData data = views::ReadCalendarData(db);
        const auto lists = views::BuildTodayLists(data, holidays, today, LateListMode::Date);
        const auto week = views::BuildWeek(data, holidays, today, today);
        const auto month = views::BuildMonth(data, holidays, today, today);
        const auto daySlots = views::BuildDaySlots(data, holidays, today);
        benchmark::DoNotOptimize(lists.later.size() + week.items[0].size() + month.days.size() +
                                 size_t(daySlots[0].size()));
    }
    const auto lists = views::BuildTodayLists(db, holidays, today, LateListMode::Date);
    state.counters["late"] = double(lists.later.size());
}
BENCHMARK(BM_CalendarRefreshBuilders)->Unit(benchmark::kMillisecond);

// Each step alone: 0 Today lists, 1 week, 2 month, 3 time line.
void BM_RefreshStep(benchmark::State& state) {
    store::Database db;
    db.setDataPath(Calendar().dataPath);
    calendar::HolidayCalendar holidays;
    const QDate today = QDate::currentDate();
    static const char* names[] = {"today lists", "week", "month", "time line"};
    for (auto _ : state) {
        size_t n = 0;
        switch (state.range(0)) {
            case 0:
                n = views::BuildTodayLists(db, holidays, today, LateListMode::Date).later.size();
                break;
            case 1:
                n = views::BuildWeek(db, holidays, today, today).items[0].size();
                break;
            case 2:
                n = views::BuildMonth(db, holidays, today, today).days.size();
                break;
            default:
                n = views::BuildDaySlots(db, holidays, today)[40].size();
                break;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_RefreshStep)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_CalendarRefreshPages(benchmark::State& state) {
    Clock clock;
    TForm1 form(Calendar().dir.path() + u'/', clock);
    form.database().setDataPath(Calendar().dataPath);
    QImage image(QSize(768, 472), QImage::Format_ARGB32_Premultiplied);
    const PageIndex pages[] = {PageIndex::Today, PageIndex::Week, PageIndex::Month};
    for (auto _ : state) {
        form.calendarRefresh();
        for (PageIndex page : pages) {
            form.notebook()->setCurrentIndex(int(page));
            QPainter p(&image);
            form.page(page)->render(&p);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_CalendarRefreshPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--fill-tables") == 0) {
        QCoreApplication app(argc, argv);
        FillCalendar(QString::fromLocal8Bit(argv[2]), QDate::currentDate());
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
