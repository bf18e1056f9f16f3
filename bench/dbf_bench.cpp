// The dBase engine on a task table of 10 000 and 100 000 records: a plain
// read of the file (the floor), open and scan on the stored bytes, decoding
// every value (as text, typed, as QVariants), locate on five fields, post one
// edit, append one record.
//
// VELMORA_DBF_BENCH_KEEP=FILE keeps a copy of the 100 000-record table, to
// time other readers on the very same file (bench/export_vs_dbfdump.sh).
#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "platform/dbf/dbf_table.h"

namespace {

using velmora::dbf::FieldSpec;
using velmora::dbf::FieldType;
using velmora::dbf::Table;

constexpr int kTasks = 10000;

QList<FieldSpec> TaskFields() {
    return {{QStringLiteral("DATE"), FieldType::Date, 8, 0},
            {QStringLiteral("DEBUT"), FieldType::Character, 5, 0},
            {QStringLiteral("FIN"), FieldType::Character, 5, 0},
            {QStringLiteral("CODE"), FieldType::Character, 5, 0},
            {QStringLiteral("PRIORITE"), FieldType::Character, 1, 0},
            {QStringLiteral("LIBELLE"), FieldType::Character, 80, 0}};
}

QString Hour(int quarter) {
    return QStringLiteral("%1h%2")
        .arg(quarter / 4, 2, 10, QLatin1Char('0'))
        .arg(quarter % 4 * 15, 2, 10, QLatin1Char('0'));
}

QVariantList Task(int i) {
    const int start = 32 + i % 40;
    return {QDate(2020, 1, 1).addDays(i % 2500),
            i % 5 ? QVariant(Hour(start)) : QVariant(),
            i % 5 ? QVariant(Hour(start + 2 + i % 6)) : QVariant(),
            QStringLiteral("P%1").arg(i % 17),
            QString::number(i % 5),
            QStringLiteral("Réviser le contrôle de mathématiques n°%1, chapitre « %2 »")
                .arg(i)
                .arg(i % 13)};
}

// One folder holding the table, built once for every benchmark of a size.
struct TaskFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("task.DBF"));
    explicit TaskFile(int count) {
        Table::create(path, TaskFields());
        QList<QVariantList> tasks;
        for (int i = 0; i < count; ++i) tasks.append(Task(i));
        Table::open(path)->appendAll(tasks);
        const QString keep = qEnvironmentVariable("VELMORA_DBF_BENCH_KEEP");
        if (!keep.isEmpty() && count == 100000) QFile::copy(path, keep);
    }
};

TaskFile& File(int count = kTasks) {
    static std::map<int, std::unique_ptr<TaskFile>> files;
    auto& f = files[count];
    if (!f) f = std::make_unique<TaskFile>(count);
    return *f;
}

// The floor: the file's bytes read into memory.
qsizetype PlainRead(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll().size();
}

// Open, then every live record's stored bytes, field by field (each
// field's first and last byte read, as a test on the bytes would).
qsizetype OpenAndScanStored(const QString& path) {
    auto t = Table::open(path);
    qsizetype bytes = 0;
    for (int r = 0; r < t->recordCount(); ++r) {
        if (t->isDeleted(r)) continue;
        for (int f = 0; f < 6; ++f) {
            const QByteArrayView raw = t->rawValue(r, f);
            bytes += raw.size() + uchar(raw.front()) + uchar(raw.back());
        }
    }
    return bytes;
}

// Open, then every value of every live record decoded through the path of
// the text exports: Table::writeRecordText, one call a record, into a buffer
// reused from one record to the next.
qsizetype OpenAndScanEveryValue(const QString& path) {
    auto t = Table::open(path);
    QByteArray text;
    qsizetype bytes = 0;
    for (int r = 0; r < t->recordCount(); ++r) {
        if (t->isDeleted(r)) continue;
        // The same for every record of a table without memos.
        if (text.isEmpty()) text.resize(t->recordTextRoom(r));
        bytes += t->writeRecordText(r, text.data(), ',') - text.constData();
    }
    return bytes;
}

void BM_PlainRead(benchmark::State& state) {
    const QString path = File(int(state.range(0))).path;
    for (auto _ : state) benchmark::DoNotOptimize(PlainRead(path));
}
BENCHMARK(BM_PlainRead)->Arg(kTasks)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenAndScanStored(benchmark::State& state) {
    const QString path = File(int(state.range(0))).path;
    for (auto _ : state) benchmark::DoNotOptimize(OpenAndScanStored(path));
}
BENCHMARK(BM_OpenAndScanStored)->Arg(kTasks)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenAndScanEveryValue(benchmark::State& state) {
    const QString path = File(int(state.range(0))).path;
    for (auto _ : state) benchmark::DoNotOptimize(OpenAndScanEveryValue(path));
}
BENCHMARK(BM_OpenAndScanEveryValue)->Arg(kTasks)->Arg(100000)->Unit(benchmark::kMillisecond);

// The two ratios to the plain read, taken in rounds: in each iteration the
// plain read, the scan and the decoding one after the other, each ratio
// against the plain read of its own round, and the counters the median of
// those ratios. Apart, the three benchmarks above run minutes apart, and a
// machine whose speed drifts moves the floor and the others apart.
void BM_RatiosToPlainRead(benchmark::State& state) {
    const QString path = File(int(state.range(0))).path;
    using Clock = std::chrono::steady_clock;
    const auto time = [](auto&& work) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(work());
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> scan;
    std::vector<double> decode;
    for (auto _ : state) {
        // The faster of two plain reads, one just after the other: the
        // floor with the file's bytes as warm as the scan finds them.
        const double first = time([&] { return PlainRead(path); });
        const double plain = std::min(first, time([&] { return PlainRead(path); }));
        scan.push_back(time([&] { return OpenAndScanStored(path); }) / plain);
        decode.push_back(time([&] { return OpenAndScanEveryValue(path); }) / plain);
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["scan_x"] = median(scan);
    state.counters["decode_x"] = median(decode);
}
BENCHMARK(BM_RatiosToPlainRead)->Arg(kTasks)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same one value at a time (Table::writeText), room made once per
// record.
void BM_OpenAndScanEveryValueOneByOne(benchmark::State& state) {
    const QString path = File(int(state.range(0))).path;
    for (auto _ : state) {
        auto t = Table::open(path);
        const int fields = int(t->fields().size());
        QByteArray text;
        qsizetype bytes = 0;
        for (int r = 0; r < t->recordCount(); ++r) {
            if (t->isDeleted(r)) continue;
            if (text.isEmpty()) {
                qsizetype room = 0;
                for (int f = 0; f < fields; ++f) room += t->textRoom(r, f);
                text.resize(room);
            }
            char* to = text.data();
            for (int f = 0; f < fields; ++f) to = t->writeText(r, f, to);
            bytes += to - text.constData();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_OpenAndScanEveryValueOneByOne)
    ->Arg(kTasks)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The same through the typed readers (Table::date, text, number, logical by
// the field's type): the path RecordView's accessors take, a QString per
// text.
void BM_OpenAndScanEveryValueTyped(benchmark::State& state) {
    const QString path = File(int(state.range(0))).path;
    for (auto _ : state) {
        auto t = Table::open(path);
        QList<FieldType> types;
        for (const FieldSpec& f : t->fields()) types.append(f.type);
        int live = 0;
        for (int r = 0; r < t->recordCount(); ++r) {
            if (t->isDeleted(r)) continue;
            for (int f = 0; f < types.size(); ++f) {
                switch (types[f]) {
                    case FieldType::Date:
                        benchmark::DoNotOptimize(t->date(r, f));
                        break;
                    case FieldType::Numeric:
                    case FieldType::Float:
                        benchmark::DoNotOptimize(t->number(r, f));
                        break;
                    case FieldType::Logical:
                        benchmark::DoNotOptimize(t->logical(r, f));
                        break;
                    case FieldType::Character:
                    case FieldType::Memo:
                        benchmark::DoNotOptimize(t->text(r, f));
                        break;
                }
            }
            ++live;
        }
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(BM_OpenAndScanEveryValueTyped)->Arg(kTasks)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same through value(): one QVariant per value.
void BM_OpenAndScanEveryValueAsVariant(benchmark::State& state) {
    const QString path = File(int(state.range(0))).path;
    for (auto _ : state) {
        auto t = Table::open(path);
        int live = 0;
        for (int r = 0; r < t->recordCount(); ++r) {
            if (t->isDeleted(r)) continue;
            for (int f = 0; f < 6; ++f) benchmark::DoNotOptimize(t->value(r, f));
            ++live;
        }
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(BM_OpenAndScanEveryValueAsVariant)
    ->Arg(kTasks)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_OpenOnly(benchmark::State& state) {
    const QString path = File().path;
    for (auto _ : state) benchmark::DoNotOptimize(Table::open(path));
}
BENCHMARK(BM_OpenOnly)->Unit(benchmark::kMillisecond);

// The planning's locate on DATE;DEBUT;FIN;CODE;LIBELLE, target near the end.
const QList<int> kLocateFields{0, 1, 2, 3, 5};

void BM_LocateFiveFieldsByValue(benchmark::State& state) {
    auto t = Table::open(File().path);
    const QVariantList target = Task(kTasks - 3);
    for (auto _ : state) {
        int found = -1;
        for (int r = 0; r < t->recordCount() && found < 0; ++r) {
            bool same = !t->isDeleted(r);
            for (int i = 0; same && i < kLocateFields.size(); ++i) {
                const int f = kLocateFields[i];
                same = t->value(r, f) == (target[f].isValid() ? target[f] : t->value(r, f));
            }
            if (same) found = r;
        }
        if (found != kTasks - 3) state.SkipWithError("not found");
    }
}
BENCHMARK(BM_LocateFiveFieldsByValue)->Unit(benchmark::kMicrosecond);

void BM_LocateFiveFieldsByStoredForm(benchmark::State& state) {
    auto t = Table::open(File().path);
    const QVariantList target = Task(kTasks - 3);
    for (auto _ : state) {
        QList<QByteArray> wanted;
        for (int f : kLocateFields) wanted.append(t->storedForm(f, target[f]).value());
        int found = -1;
        for (int r = 0; r < t->recordCount() && found < 0; ++r) {
            bool same = !t->isDeleted(r);
            for (int i = 0; same && i < kLocateFields.size(); ++i)
                same = t->rawValue(r, kLocateFields[i]) == QByteArrayView(wanted[i]);
            if (same) found = r;
        }
        if (found != kTasks - 3) state.SkipWithError("not found");
    }
}
BENCHMARK(BM_LocateFiveFieldsByStoredForm)->Unit(benchmark::kMicrosecond);

// Writes include the fdatasync that makes them durable.
void BM_PostOneEdit(benchmark::State& state) {
    auto t = Table::open(File().path);
    int i = 0;
    for (auto _ : state) {
        QVariantList v = t->values(i % kTasks);
        v[4] = QString::number(i % 5);
        t->update(i % kTasks, v);
        ++i;
    }
}
BENCHMARK(BM_PostOneEdit)->Unit(benchmark::kMicrosecond);

void BM_AppendOneRecord(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("append.dbf"));
    Table::create(path, TaskFields());
    auto t = Table::open(path);
    int i = 0;
    for (auto _ : state) t->append(Task(i++));
}
BENCHMARK(BM_AppendOneRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
