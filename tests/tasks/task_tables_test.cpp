// The purge, the locate behind a planning row and the project codes, on the
// delivered tables.
#include <gtest/gtest.h>

#include "platform/dbf/dbf_table.h"
#include "task_fixture.h"
#include "tasks/logic/planning_grid.h"
#include "tasks/logic/project_codes.h"

namespace velmora::tasks {
namespace {

using testing::TaskTableTest;

TEST_F(TaskTableTest, PurgeDeletesDoneTasksOfPastDaysOnlyAndOnDisk) {
    const QDate today(2026, 3, 15);
    Add({{today.addDays(-1), "", "", "", "4", "fait hier"},
         {today, "", "", "", "4", "fait aujourd'hui"},
         {today.addDays(-7), "10h00", "11h00", "", "3", "alarme passée"},
         {today.addDays(-2), "", "", "", "4", "fait avant-hier"},
         {QDate(), "", "", "", "4", "fait sans date"},
         {today.addDays(3), "", "", "", "4", "fait plus tard"}});
    EXPECT_EQ(PurgeDoneTasks(db.task(), today), 2);
    const QStringList kept = {QStringLiteral("fait aujourd'hui"), QStringLiteral("alarme passée"),
                              QStringLiteral("fait sans date"), QStringLiteral("fait plus tard")};
    EXPECT_EQ(Column("LIBELLE"), kept);
    EXPECT_TRUE(db.task().isReadOnly());
    EXPECT_FALSE(db.task().isEditing());

    // What another reader of the file sees.
    auto file = dbf::Table::open(db.task().filePath());
    QStringList onDisk;
    for (int i = 0; i < file->recordCount(); ++i)
        if (!file->isDeleted(i)) onDisk << file->value(i, 5).toString().trimmed();
    EXPECT_EQ(onDisk, kept);
    EXPECT_EQ(PurgeDoneTasks(db.task(), today), 0);
}

TEST_F(TaskTableTest, LocateFindsTheFirstEqualRecordWithOrWithoutCase) {
    Add({{QDate(2026, 3, 2), "09h15", "10h30", "MATH", "1", "Devoir"},
         {QDate(2026, 3, 2), "09h15", "10h30", "MATH", "0", "devoir"},
         {QDate(2026, 3, 2), "09h15", "10h30", "MATH", "2", "devoir"}});
    Planning planning;
    planning.load(db.task());
    const auto& rows = planning.rows();
    ASSERT_EQ(rows.size(), 3u);
    PlanningTask lower = rows[1];  // "devoir", record 2
    const TaskTexts lowerTexts = planning.textsOf(lower);
    ASSERT_EQ(lowerTexts.text, QStringLiteral("devoir"));

    store::Dataset& t = db.task();
    t.last();
    ASSERT_TRUE(LocateRow(t, lower, lowerTexts, true));
    EXPECT_EQ(t.recNo(), 1);  // case ignored: the first in table order
    ASSERT_TRUE(LocateRow(t, lower, lowerTexts, false));
    EXPECT_EQ(t.recNo(), 2);  // case kept: the first "devoir"

    TaskTexts gone = lowerTexts;
    gone.endText = QStringLiteral("11h00");
    EXPECT_FALSE(LocateRow(t, lower, gone, true));
    EXPECT_EQ(t.recNo(), 2);  // cursor unchanged
    PlanningTask empty;
    EXPECT_FALSE(LocateRow(t, empty, lowerTexts, true));

    // A row is found by its hours as stored, a one-digit hour included.
    Add({{QDate(2026, 3, 2), "9h15", "10h30", "MATH", "1", "heure courte"}});
    planning.load(db.task());
    ASSERT_EQ(planning.textsOf(planning.rows()[3]).startText, QStringLiteral("9h15"));
    ASSERT_TRUE(LocateRow(t, planning.rows()[3], planning.textsOf(planning.rows()[3]), false));
    EXPECT_EQ(t.recNo(), 4);
}

TEST_F(TaskTableTest, ACodeIsCarriedOverToEveryTaskThatHadIt) {
    Add({{QDate(2026, 3, 2), "", "", "MATH", "1", "a"},
         {QDate(2026, 3, 3), "", "", "HIST", "1", "b"},
         {QDate(2026, 3, 4), "", "", "MATH", "4", "c"},
         {QDate(2026, 3, 5), "", "", "math", "1", "d"},
         {QDate(2026, 3, 6), "", "", "", "1", "e"}});
    EXPECT_EQ(CarryOverCode(db.task(), QStringLiteral("MATH"), QStringLiteral("ALG")), 2);
    EXPECT_EQ(Column("CODE"),
              (QStringList{QStringLiteral("ALG"), QStringLiteral("HIST"), QStringLiteral("ALG"),
                           QStringLiteral("math"), QString()}));
    EXPECT_TRUE(db.task().isReadOnly());
    auto file = dbf::Table::open(db.task().filePath());
    QStringList onDisk;
    for (int i = 0; i < file->recordCount(); ++i)
        if (!file->isDeleted(i)) onDisk << file->value(i, 3).toString().trimmed();
    EXPECT_EQ(onDisk, Column("CODE"));
}

TEST_F(TaskTableTest, ACodeIsInUseWhenAnyTaskHasItExactly) {
    Add({{QDate(2026, 3, 2), "", "", "MATH", "4", "a"}});
    EXPECT_TRUE(CodeInUse(db.task(), QStringLiteral("MATH")));
    EXPECT_FALSE(CodeInUse(db.task(), QStringLiteral("math")));
    EXPECT_FALSE(CodeInUse(db.task(), QStringLiteral("HIST")));
}

}  // namespace
}  // namespace velmora::tasks
