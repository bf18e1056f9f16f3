// Annotating every day of a year, as a month-by-month or yearly view would:
// holiday, saint, feasts (500 rows), periodic events (50), school holidays
// (20 periods) and the daylight-saving notice.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "calendar/annotation_scans.h"
#include "calendar/day_annotations.h"
#include "calendar/public_holidays.h"
#include "platform/dbf/dbf_table.h"
#include "store/dataset.h"
#include "store/french.h"

namespace {

using namespace velmora;
using store::TableId;

class Tables {
public:
    Tables() {
        QList<QVariantList> fetes;
        for (int i = 0; i < 500; ++i) {
            const bool once = i % 5 == 0;
            fetes.append({QString::number(i % 28 + 1), store::LongMonthName(i % 12 + 1),
                          once ? QVariant(QString::number(2000 + i % 12)) : QVariant(),
                          QStringLiteral("Anniversaire %1").arg(i), once});
        }
        QList<QVariantList> periodic;
        for (int i = 0; i < 50; ++i)
            periodic.append(
                {calendar::PeriodicRuleText(static_cast<calendar::PeriodicRule>(i % 12)),
                 QStringLiteral("Événement %1").arg(i),
                 i % 12 == 11 ? QVariant(i % 31 + 1) : QVariant()});
        QList<QVariantList> holidays;
        for (int i = 0; i < 20; ++i) {
            const QDate start = QDate(2000 + i / 2, 2 + 6 * (i % 2), 10);
            holidays.append({start, start.addDays(13), QStringLiteral("Vacances %1").arg(i)});
        }
        QList<QVariantList> saints;
        for (QDate day(2008, 1, 1); day.year() == 2008; day = day.addDays(1))
            saints.append(
                {day.month(), day.day(), QStringLiteral("Saint %1").arg(day.dayOfYear())});
        fetes_ = make(TableId::Fetes, fetes);
        periodic_ = make(TableId::Periodic, periodic);
        holidays_ = make(TableId::Holidays, holidays);
        saint_ = make(TableId::Saint, saints);
    }
    const store::Dataset& fetes() const { return *fetes_; }
    const store::Dataset& periodic() const { return *periodic_; }
    const store::Dataset& holidays() const { return *holidays_; }
    const store::Dataset& saint() const { return *saint_; }

private:
    std::unique_ptr<store::Dataset> make(TableId id, const QList<QVariantList>& rows) {
        const store::TableSchema& schema = store::SchemaOf(id);
        const QString path = dir_.filePath(schema.fileName);
        dbf::Table::create(path, schema.fields, dbf::Codepage::Cp1252, true);
        {
            auto table = dbf::Table::open(path);
            for (const QVariantList& row : rows) table->append(row);
        }
        auto dataset = std::make_unique<store::Dataset>(schema);
        dataset->setDirectory(dir_.path());
        dataset->open();
        return dataset;
    }

    QTemporaryDir dir_;
    std::unique_ptr<store::Dataset> fetes_, periodic_, holidays_, saint_;
};

const Tables& SharedTables() {
    static const Tables tables;
    return tables;
}

// One refresh: read each table once, then test every day against it.
void BM_AnnotateYear(benchmark::State& state) {
    const Tables& tables = SharedTables();
    const calendar::HolidayCalendar france;
    for (auto _ : state) {
        const auto feasts = calendar::ReadFeasts(tables.fetes());
        const auto events = calendar::ReadPeriodic(tables.periodic());
        const auto periods = calendar::ReadSchoolHolidays(tables.holidays());
        const calendar::SaintCalendar saints(tables.saint());
        qint64 found = 0;
        for (QDate day(2008, 1, 1); day.year() == 2008; day = day.addDays(1)) {
            if (france.IsPublicHoliday(day)) found += france.HolidayNamesOn(day).size();
            found += saints.saintOf(day).size();
            found += static_cast<qint64>(calendar::FeastsOn(feasts, day).size());
            found += static_cast<qint64>(calendar::PeriodicOn(events, france, day).size());
            found += calendar::LessonsHeldOn(periods, france, day);
            found += calendar::DaylightSavingNotice(day).size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_AnnotateYear)->Unit(benchmark::kMillisecond);

// The same through the per-record functions, scanning the tables each day.
void BM_AnnotateYearByRecordScans(benchmark::State& state) {
    const Tables& tables = SharedTables();
    const calendar::HolidayCalendar france;
    for (auto _ : state) {
        qint64 found = 0;
        for (QDate day(2008, 1, 1); day.year() == 2008; day = day.addDays(1)) {
            if (france.IsPublicHoliday(day)) found += france.HolidayNamesOn(day).size();
            found += calendar::SaintOfDay(tables.saint(), day).size();
            tables.fetes().forEach([&](const store::RecordView& record) {
                found += calendar::FeastFallsOn(record, day);
            });
            tables.periodic().forEach([&](const store::RecordView& record) {
                found += calendar::PeriodicFallsOn(france, record, day);
            });
            found += calendar::LessonsHeldOn(tables.holidays(), france, day);
            found += calendar::DaylightSavingNotice(day).size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_AnnotateYearByRecordScans)->Unit(benchmark::kMillisecond);

}  // namespace
