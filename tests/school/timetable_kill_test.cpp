// A program killed in the middle of timetable sorts never loses a class:
// the table always opens with every class, in one order or the other.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/dbf/dbf_check.h"
#include "school/logic/timetable.h"
#include "school/school_fixture.h"
#include "store/edit_session.h"
#include "store/hour_text.h"
#include "support/killed_child.h"

namespace velmora::school {
namespace {

constexpr char kChildEnv[] = "VELMORA_TIMETABLE_KILL_FOLDER";
constexpr int kClasses = 72;

// Runs only in the child: puts the table out of order and sorts it, forever.
TEST(TimetableKillChild, SortForever) {
    const QByteArray folder = qgetenv(kChildEnv);
    if (folder.isEmpty()) GTEST_SKIP() << "runs as the child of TimetableKill";
    store::Database db;
    db.setDataPath(QString::fromLocal8Bit(folder));
    db.ensureOpen(store::TableId::Horaires);
    store::Dataset& h = db.horaires();
    QList<int> reversed;
    for (int n = kClasses; n >= 1; --n) reversed.append(n);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        {
            store::EditSession scramble(h, store::EditSession::Kind::Batch);
            h.reorder(reversed);
        }
        SortTimetable(h);
    }
}

TEST(TimetableKill, KilledSortsLoseNoClass) {
    SchoolFixture f;
    QStringList expected;
    for (int i = 0; i < kClasses; ++i) {
        const QString start = store::HourText(7 + i % 12, i % 60);
        f.addClass(QStringLiteral("Cours %1").arg(i), start, store::HourText(20, 0), 1 + i % 6);
        expected << QStringLiteral("Cours %1").arg(i);
    }
    expected.sort();
    f.db.closeAll();
    for (int round = 0; round < 8; ++round) {
        ASSERT_NO_FATAL_FAILURE(velmora::testing::RunAndKill(
            {kChildEnv, f.folder.dataPath(), QStringLiteral("TimetableKillChild.SortForever"), 5,
             60}));

        const QString path = f.folder.dataPath() + QStringLiteral("horaires.dbf");
        const dbf::CheckReport report = dbf::CheckTable(path);
        ASSERT_TRUE(report.ok()) << report.problems.join(QLatin1Char('\n')).toStdString();
        QStringList names;
        auto table = dbf::Table::open(path);
        for (int r = 0; r < table->recordCount(); ++r)
            if (!table->isDeleted(r)) names << table->value(r, 0).toString();
        names.sort();
        ASSERT_EQ(names, expected) << "round " << round;
    }
}

}  // namespace
}  // namespace velmora::school
