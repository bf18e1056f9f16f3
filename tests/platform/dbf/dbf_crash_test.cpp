// A process killed at any instant leaves a readable table holding every
// write that had returned.
#include <gtest/gtest.h>

#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "outside_readers.h"
#include "platform/dbf/dbf_check.h"
#include "platform/dbf/dbf_table.h"
#include "support/killed_child.h"

using namespace velmora;
using namespace velmora::dbf;

namespace {

constexpr char kChildEnv[] = "VELMORA_DBF_CRASH_TABLE";

QList<FieldSpec> Fields() {
    return {{QStringLiteral("LIBELLE"), FieldType::Character, 40, 0},
            {QStringLiteral("VERSION"), FieldType::Numeric, 8, 0},
            {QStringLiteral("NOTES"), FieldType::Memo, 10, 0}};
}

// Record k at version v: text and memo both carry (k, v), so a record that
// points at another write's memo shows.
QVariantList Version(int k, int v) {
    return {QStringLiteral("r%1 v%2 é").arg(k).arg(v), v,
            QStringLiteral("mémo r%1 v%2 ").arg(k).arg(v).repeated(1 + (k + v) % 40)};
}

// Runs only in the child: appends and edits forever, reporting each write
// once it has returned.
TEST(DbfCrashChild, WriteForever) {
    const QByteArray path = qgetenv(kChildEnv);
    if (path.isEmpty()) GTEST_SKIP() << "runs as the child of DbfCrash";
    auto table = Table::open(QString::fromLocal8Bit(path));
    std::printf("ready\n");
    std::fflush(stdout);
    auto* random = QRandomGenerator::global();
    for (;;) {
        if (random->bounded(8) == 0) {
            const int k = table->recordCount();
            table->appendAll({Version(k, 0), Version(k + 1, 0), Version(k + 2, 0)});
            std::printf("A %d\nA %d\nA %d\n", k, k + 1, k + 2);
        } else if (table->recordCount() >= 5 && random->bounded(8) == 0) {
            // A cascade's batch: three distinct records rewritten at once.
            const int n = table->recordCount();
            const int k = int(random->bounded(n - 2));
            QList<int> records{k, k + 1, n - 1};
            if (k + 1 == n - 1) records.removeLast();
            QList<QVariantList> values;
            for (int r : records) values.append(Version(r, table->value(r, 1).toInt() + 1));
            table->updateMany(records, values);
            for (int i = 0; i < records.size(); ++i)
                std::printf("E %d %d\n", records[i], values[i][1].toInt());
        } else if (table->recordCount() < 5 || random->bounded(3) == 0) {
            const int k = table->recordCount();
            table->append(Version(k, 0));
            std::printf("A %d\n", k);
        } else {
            const int k = int(random->bounded(table->recordCount()));
            const int v = table->value(k, 1).toInt() + 1;
            table->update(k, Version(k, v));
            std::printf("E %d %d\n", k, v);
        }
        std::fflush(stdout);
    }
}

TEST(DbfCrash, KilledWritersLoseNoReturnedWrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crash.dbf"));
    Table::create(path, Fields());
    QMap<int, int> reported;  // record -> highest version reported as written
    int appends = 0;
    for (int round = 0; round < 20; ++round) {
        QByteArray out;
        ASSERT_NO_FATAL_FAILURE(velmora::testing::RunAndKill(
            {kChildEnv, path, QStringLiteral("DbfCrashChild.WriteForever"), 1, 40}, &out));
        out.truncate(out.lastIndexOf('\n') + 1);  // a half-printed line was not reported
        for (const QByteArray& line : out.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts[0] == "A") {
                reported[parts[1].toInt()] = std::max(reported.value(parts[1].toInt(), 0), 0);
                appends = std::max(appends, parts[1].toInt() + 1);
            } else if (parts[0] == "E") {
                reported[parts[1].toInt()] =
                    std::max(reported.value(parts[1].toInt()), parts[2].toInt());
            }
        }

        auto table = Table::open(path);
        ASSERT_GE(table->recordCount(), appends) << "round " << round;
        for (auto it = reported.cbegin(); it != reported.cend(); ++it) {
            const int v = table->value(it.key(), 1).toInt();
            ASSERT_GE(v, it.value()) << "record " << it.key() << " round " << round;
        }
        for (int k = 0; k < table->recordCount(); ++k) {
            const int v = table->value(k, 1).toInt();
            ASSERT_EQ(table->values(k), Version(k, v)) << "record " << k << " round " << round;
        }
        const CheckReport report = CheckTable(path);
        ASSERT_TRUE(report.ok()) << report.problems.join(QLatin1Char('\n')).toStdString();
        // Outside readers see what the engine sees: no append that did not finish.
        if (round % 4 == 0) {
            QList<int> ours;
            for (int k = 0; k < table->recordCount(); ++k) ours.append(table->value(k, 1).toInt());
            const velmora::dbf::testing::OutsideView outside =
                velmora::dbf::testing::ReadOutside(path, QStringLiteral("VERSION"));
            ASSERT_TRUE(outside.error.isEmpty()) << outside.error.toStdString();
            ASSERT_EQ(outside.dbfread, ours) << "round " << round;
            if (outside.pythonDbfError.isEmpty()) {
                ASSERT_EQ(outside.pythonDbf, ours) << "round " << round;
            }
        }
    }
    EXPECT_GT(appends, 5);
}

}  // namespace
