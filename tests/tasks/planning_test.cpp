// The planning's typed rows, read from the task table.
#include "tasks/logic/planning.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <memory>

#include "tasks/logic/planning_grid.h"
#include "tasks/task_fixture.h"

namespace velmora::tasks {
namespace {

class PlanningTest : public testing::TaskTableTest {
protected:
    const Planning& load() {
        planning.load(db.task());
        return planning;
    }
    QStringList texts() const {
        QStringList out;
        for (const PlanningTask& r : planning.rows()) out << planning.textsOf(r).text;
        return out;
    }
    std::vector<int> records() const {
        std::vector<int> out;
        for (const PlanningTask& r : planning.rows()) out.push_back(r.recordNumber);
        return out;
    }
    Planning planning;
};

TEST_F(PlanningTest, RowsAreSortedByDateKeepingTableOrderWithinADay) {
    struct Case {
        const char* name;
        std::vector<testing::TaskSpec> table;
        std::vector<int> order;  // record numbers, row by row
    };
    const QDate d1(2008, 5, 1), d2(2008, 5, 2), d3(2008, 5, 3);
    const Case cases[] = {
        {"empty table", {}, {}},
        {"out of date order",
         {{d3, "", "", "", "1", "a"}, {d1, "", "", "", "1", "b"}, {d2, "", "", "", "1", "c"}},
         {2, 3, 1}},
        {"same day keeps table order whatever the hours",
         {{d1, "14h00", "15h00", "", "1", "a"},
          {d1, "08h00", "09h00", "", "1", "b"},
          {d1, "", "", "", "1", "c"}},
         {1, 2, 3}},
        {"blank dates last, in table order",
         {{QDate(), "", "", "", "1", "a"},
          {d2, "", "", "", "1", "b"},
          {QDate(), "", "", "", "1", "c"},
          {d1, "", "", "", "1", "d"}},
         {4, 2, 1, 3}},
        {"only blank dates",
         {{QDate(), "", "", "", "1", "a"}, {QDate(), "", "", "", "1", "b"}},
         {1, 2}},
    };
    for (const Case& c : cases) {
        Clear();
        Add(c.table);
        load();
        EXPECT_EQ(records(), c.order) << c.name;
    }
}

TEST_F(PlanningTest, HundredsOfTasksOfOneDayKeepTheTableOrder) {
    // 600 tasks over three days, interleaved, with a blank date every 50th.
    const QDate days[3] = {QDate(2026, 3, 16), QDate(2026, 3, 14), QDate(2026, 3, 15)};
    std::vector<QByteArray> names;
    std::vector<testing::TaskSpec> table;
    names.reserve(600);
    for (int i = 0; i < 600; ++i) names.push_back(QByteArray::number(i + 1));
    for (int i = 0; i < 600; ++i)
        table.push_back({i % 50 == 49 ? QDate() : days[i % 3], "10h00", "11h00", "", "1",
                         names[size_t(i)].constData()});
    Add(table);
    load();
    ASSERT_EQ(planning.rows().size(), 600u);
    QDate lastDate;
    int lastRecord = 0;
    bool blanks = false;
    for (const PlanningTask& r : planning.rows()) {
        EXPECT_EQ(planning.textsOf(r).text, QString::number(r.recordNumber));
        if (!r.holdsTask()) {
            blanks = true;
        } else {
            EXPECT_FALSE(blanks) << "a dated row after a blank one: " << r.recordNumber;
            EXPECT_LE(lastDate, r.date);
        }
        if (r.date == lastDate) {
            EXPECT_LT(lastRecord, r.recordNumber) << "table order lost on one day";
        }
        lastDate = r.date;
        lastRecord = r.recordNumber;
    }
    EXPECT_EQ(planning.between(days[1], days[1]).size(), 196u);  // 200 less 4 blanks
    EXPECT_EQ(planning.between(days[1], days[0]).size(), 588u);
}

TEST_F(PlanningTest, FieldsAreReadIntoTypedValues) {
    struct Case {
        const char* debut;
        const char* fin;
        const char* priorite;
        std::optional<int> startQuarter, endQuarter;
        std::optional<Priority> priority;
    };
    const Case cases[] = {
        {"09h15", "10h30", "0", 37, 42, Priority::Urgent},
        {"9h15", "10h00", "1", 37, 40, Priority::Normal},  // one hour digit
        {"00h00", "24h00", "2", 0, 96, Priority::Minor},
        {"14h30", "15h00", "3", 58, 60, Priority::Alarm},
        {"", "", "4", std::nullopt, std::nullopt, Priority::Done},
        {"9h", "abc", "5", std::nullopt, std::nullopt, std::nullopt},  // foreign values
        {"10h07", "25h00", "", 40, std::nullopt, std::nullopt},
    };
    std::vector<testing::TaskSpec> table;
    for (const Case& c : cases)
        table.push_back({QDate(2026, 3, 15), c.debut, c.fin, "MATH", c.priorite, "tâche"});
    Add(table);
    load();
    ASSERT_EQ(planning.rows().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const PlanningTask& r = planning.rows()[i];
        SCOPED_TRACE(c.debut);
        EXPECT_EQ(r.recordNumber, int(i) + 1);
        EXPECT_EQ(r.date, QDate(2026, 3, 15));
        const TaskTexts texts = planning.textsOf(r);
        EXPECT_EQ(texts.startText, QString::fromUtf8(c.debut));  // as stored
        EXPECT_EQ(texts.endText, QString::fromUtf8(c.fin));
        EXPECT_EQ(r.startQuarter(), c.startQuarter);
        EXPECT_EQ(r.endQuarter(), c.endQuarter);
        EXPECT_EQ(r.priority, c.priority);
        EXPECT_EQ(texts.project, QStringLiteral("MATH"));
        EXPECT_EQ(texts.text, QStringLiteral("tâche"));
        EXPECT_EQ(planning.textOf(r, TaskText::Start), texts.startText);
        EXPECT_EQ(planning.textOf(r, TaskText::End), texts.endText);
        EXPECT_EQ(planning.textOf(r, TaskText::Project), texts.project);
        EXPECT_EQ(planning.textOf(r, TaskText::Label), texts.text);
    }
    ASSERT_TRUE(planning.rows()[6].start.has_value());
    EXPECT_EQ(planning.rows()[6].start->minute, 7);  // the minute is kept for the reminders
}

TEST(PlanningPriority, CodesGoBothWays) {
    for (int code = 0; code <= 4; ++code) {
        const QString text = QString::number(code);
        ASSERT_EQ(PriorityOfCode(text), static_cast<Priority>(code));
        EXPECT_EQ(CodeOfPriority(static_cast<Priority>(code)), text);
    }
    for (const char* foreign : {"", "5", "00", " 3", "a", "-1"})
        EXPECT_EQ(PriorityOfCode(QString::fromLatin1(foreign)), std::nullopt) << foreign;
}

TEST_F(PlanningTest, RowsOfADateRangeAndOfARecord) {
    Add({{QDate(2026, 3, 3), "", "", "", "1", "c"},
         {QDate(), "", "", "", "1", "sans date"},
         {QDate(2026, 3, 1), "", "", "", "1", "a"},
         {QDate(2026, 3, 2), "", "", "", "1", "b1"},
         {QDate(2026, 3, 2), "", "", "", "1", "b2"}});
    load();
    auto textsOf = [this](std::span<const PlanningTask> rows) {
        QStringList out;
        for (const PlanningTask& r : rows) out << planning.textsOf(r).text;
        return out;
    };
    struct Range {
        QDate first, last;
        QStringList expected;
    };
    const Range ranges[] = {
        {QDate(2026, 3, 2), QDate(2026, 3, 2), {QStringLiteral("b1"), QStringLiteral("b2")}},
        {QDate(2026, 2, 1), QDate(2026, 3, 1), {QStringLiteral("a")}},
        {QDate(2026, 3, 2),
         QDate(2026, 12, 31),
         {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("c")}},
        {QDate(2026, 3, 4), QDate(2026, 3, 9), {}},
        {QDate(2026, 3, 3), QDate(2026, 3, 1), {}},  // reversed
        {QDate(), QDate(2026, 3, 3), {}},
    };
    for (const Range& r : ranges)
        EXPECT_EQ(textsOf(planning.between(r.first, r.last)), r.expected)
            << r.first.toString(Qt::ISODate).toStdString();

    EXPECT_EQ(planning.rowOfRecord(1), 3);
    EXPECT_EQ(planning.rowOfRecord(5), 2);
    EXPECT_EQ(planning.rowOfRecord(2), -1);  // blank date: holds no task
    EXPECT_EQ(planning.rowOfRecord(42), -1);
    ASSERT_NE(planning.taskAt(0), nullptr);
    EXPECT_EQ(planning.textsOf(*planning.taskAt(0)).text, QStringLiteral("a"));
    EXPECT_EQ(planning.taskAt(4), nullptr);  // the blank date
    EXPECT_EQ(planning.taskAt(5), nullptr);
    EXPECT_EQ(planning.taskAt(-1), nullptr);
}

TEST_F(PlanningTest, EachLoadReplacesTheRowsAndSaysSo) {
    QSignalSpy changed(&planning, &Planning::changed);
    Add({{QDate(2008, 5, 1), "", "", "", "1", "a"}, {QDate(2008, 5, 2), "", "", "", "1", "b"}});
    load();
    EXPECT_EQ(changed.count(), 1);
    store::Dataset& t = db.task();
    t.setReadOnly(false);
    t.first();
    t.deleteRecord();
    t.setReadOnly(true);
    load();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("b")});
    EXPECT_EQ(records(), std::vector<int>{1});  // numbers skip deleted records
}

TEST_F(PlanningTest, ThePurgeLeavesTheRowsItShould) {
    const QDate today(2008, 5, 10);
    Add({{today.addDays(-1), "", "", "", "4", "fait hier"},
         {today, "", "", "", "4", "fait aujourd'hui"},
         {today.addDays(-7), "10h00", "11h00", "", "3", "alarme passée"},
         {QDate(), "", "", "", "4", "fait sans date"},
         {today.addDays(-30), "", "", "", "4", "fait le mois dernier"},
         {today.addDays(-30), "", "", "", "1", "normal le mois dernier"}});
    EXPECT_EQ(PurgeCandidates(db.task(), today), (std::vector<int>{1, 5}));
    EXPECT_EQ(PurgeDoneTasks(db.task(), today), 2);
    load();
    EXPECT_EQ(
        texts(),
        (QStringList{QStringLiteral("normal le mois dernier"), QStringLiteral("alarme passée"),
                     QStringLiteral("fait aujourd'hui"), QStringLiteral("fait sans date")}));
    EXPECT_EQ(records(), (std::vector<int>{4, 2, 1, 3}));
}

// update() follows one posted or deleted record as a load would leave the
// rows, and does nothing at all when no change reached the table.
class PlanningUpdateTest : public PlanningTest {
protected:
    struct Row {
        int number;
        QDate date;
        QString start, text;
        bool operator==(const Row&) const = default;
    };
    static std::vector<Row> RowsOf(const Planning& p) {
        std::vector<Row> out;
        for (const PlanningTask& r : p.rows())
            out.push_back({r.recordNumber, r.date, p.textOf(r, TaskText::Start),
                           p.textOf(r, TaskText::Label)});
        return out;
    }
    // The rows as a fresh load reads them.
    std::vector<Row> loaded() {
        Planning fresh;
        fresh.load(db.task());
        return RowsOf(fresh);
    }
    void change(int recNo, const std::function<void(store::Dataset&)>& edit) {
        store::Dataset& t = db.task();
        t.setReadOnly(false);
        ASSERT_TRUE(t.moveToRecNo(recNo));
        edit(t);
        t.setReadOnly(true);
    }
};

TEST_F(PlanningUpdateTest, OneRecordChangedIsFollowedAsALoadWouldLeaveIt) {
    const QDate d1(2008, 5, 1), d2(2008, 5, 2), d3(2008, 5, 3);
    struct Case {
        const char* name;
        int recNo;  // 0: an append
        std::function<void(store::Dataset&)> edit;
    };
    const Case cases[] = {
        {"text changed in place", 3,
         [](store::Dataset& t) {
             t.edit();
             t.setValue(u"LIBELLE", QStringLiteral("changé"));
             t.post();
         }},
        {"moved to a later day", 1,
         [&](store::Dataset& t) {
             t.edit();
             t.setValue(u"DATE", d3);
             t.post();
         }},
        {"moved to an earlier day", 5,
         [&](store::Dataset& t) {
             t.edit();
             t.setValue(u"DATE", d1);
             t.post();
         }},
        {"date made blank", 2,
         [](store::Dataset& t) {
             t.edit();
             t.setValue(u"DATE", QDate());
             t.post();
         }},
        {"blank date given one", 6,
         [&](store::Dataset& t) {
             t.edit();
             t.setValue(u"DATE", d2);
             t.post();
         }},
        {"appended", 0,
         [&](store::Dataset& t) {
             t.append();
             t.setValue(u"DATE", d2);
             t.setValue(u"PRIORITE", QStringLiteral("1"));
             t.setValue(u"LIBELLE", QStringLiteral("nouvelle"));
             t.post();
         }},
        {"deleted, later numbers move down", 2, [](store::Dataset& t) { t.deleteRecord(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Add({{d2, "09h00", "10h00", "", "1", "a"},
             {d1, "", "", "", "1", "b"},
             {d2, "", "", "", "3", "c"},
             {d3, "", "", "", "1", "d"},
             {d3, "08h00", "09h00", "", "1", "e"},
             {QDate(), "", "", "", "1", "f"}});
        planning.load(db.task());
        const PlanningTask* before = planning.rows().data();
        change(c.recNo ? c.recNo : 1, c.edit);
        QSignalSpy spy(&planning, &Planning::changed);
        EXPECT_TRUE(planning.update(db.task()));
        EXPECT_EQ(spy.count(), 1);
        // The one record was taken into the rows already there, not a load.
        if (c.recNo) {
            EXPECT_EQ(planning.rows().data(), before);
        }
        EXPECT_EQ(RowsOf(planning), loaded());
        EXPECT_TRUE(planning.isCurrent(db.task()));
    }
}

TEST_F(PlanningUpdateTest, NothingIsDoneWhenNoChangeReachedTheTable) {
    Add({{QDate(2008, 5, 1), "", "", "", "1", "a"}, {QDate(2008, 5, 2), "", "", "", "1", "b"}});
    planning.load(db.task());
    const PlanningTask* first = &planning.rows()[0];
    QSignalSpy spy(&planning, &Planning::changed);
    // Cursor moves and a session dropped without writing change nothing.
    db.task().last();
    change(1, [](store::Dataset& t) {
        t.edit();
        t.setValue(u"LIBELLE", QStringLiteral("jamais écrit"));
        t.cancel();
    });
    EXPECT_FALSE(planning.update(db.task()));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(&planning.rows()[0], first);  // the very same rows
}

TEST_F(PlanningUpdateTest, ChangesItDidNotFollowOneByOneReloadEverything) {
    Add({{QDate(2008, 5, 1), "", "", "", "1", "a"}, {QDate(2008, 5, 2), "", "", "", "1", "b"}});
    planning.load(db.task());
    // Two posts since the last update, then a batch: each time a load.
    change(1, [](store::Dataset& t) {
        t.edit();
        t.setValue(u"DATE", QDate(2008, 6, 1));
        t.post();
        t.edit();
        t.setValue(u"LIBELLE", QStringLiteral("deux fois"));
        t.post();
    });
    EXPECT_TRUE(planning.update(db.task()));
    EXPECT_EQ(RowsOf(planning), loaded());
    db.task().setReadOnly(false);
    db.task().setValueOfRecords({1, 2}, u"LIBELLE", QStringLiteral("tous"));
    db.task().setReadOnly(true);
    EXPECT_TRUE(planning.update(db.task()));
    EXPECT_EQ(RowsOf(planning), loaded());
    // The table closed and opened again: other records, other views.
    db.task().close();
    db.task().open();
    EXPECT_FALSE(planning.isCurrent(db.task()));
    EXPECT_TRUE(planning.update(db.task()));
    EXPECT_EQ(RowsOf(planning), loaded());
}

// The texts are read from each row's own record: before update() follows a
// change, a row shows its record (never its neighbour's); once the records may
// have left their places, no text at all until the next load.
TEST_F(PlanningUpdateTest, TextsComeFromTheRowsOwnRecordOrNotAtAll) {
    Add({{QDate(2008, 5, 1), "08h00", "09h00", "MATH", "1", "a"},
         {QDate(2008, 5, 2), "", "", "", "1", "b"},
         {QDate(2008, 5, 3), "", "", "", "1", "c"}});
    planning.load(db.task());
    const auto labels = [this] {
        QStringList out;
        for (const PlanningTask& r : planning.rows()) out << planning.textOf(r, TaskText::Label);
        return out;
    };
    change(1, [](store::Dataset& t) { t.deleteRecord(); });
    change(2, [](store::Dataset& t) {  // "c", now record 2
        t.edit();
        t.setValue(u"LIBELLE", QStringLiteral("c changé"));
        t.post();
    });
    ASSERT_FALSE(planning.isCurrent(db.task()));
    EXPECT_EQ(labels(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c changé")}));
    EXPECT_EQ(planning.textsOf(planning.rows()[0]).project, QStringLiteral("MATH"));
    EXPECT_TRUE(planning.update(db.task()));
    EXPECT_EQ(labels(), (QStringList{QStringLiteral("b"), QStringLiteral("c changé")}));

    struct Case {
        const char* name;
        std::function<void(store::Dataset&)> act;
    };
    const Case cases[] = {
        {"reordered",
         [](store::Dataset& t) {
             t.setReadOnly(false);
             t.reorder({2, 1});
             t.setReadOnly(true);
         }},
        {"closed", [](store::Dataset& t) { t.close(); }},
        {"closed and opened again",
         [](store::Dataset& t) {
             t.close();
             t.open();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!db.task().isOpen()) db.task().open();
        planning.load(db.task());
        c.act(db.task());
        EXPECT_EQ(labels(), (QStringList{QString(), QString()}));
        EXPECT_EQ(planning.textsOf(planning.rows()[0]).startText, QString());
        if (db.task().isOpen()) {
            EXPECT_TRUE(planning.update(db.task()));
            EXPECT_EQ(RowsOf(planning), loaded());
        }
    }
}

TEST_F(PlanningTest, ATableGoneLeavesNoTextToRead) {
    Add({{QDate(2008, 5, 1), "", "", "", "1", "a"}});
    auto task = std::make_unique<store::Dataset>(store::SchemaOf(store::TableId::Task));
    task->setDirectory(db.task().directory());
    task->open();
    planning.load(*task);
    ASSERT_EQ(planning.textsOf(planning.rows()[0]).text, QStringLiteral("a"));
    task.reset();
    EXPECT_EQ(planning.textsOf(planning.rows()[0]).text, QString());
}

}  // namespace
}  // namespace velmora::tasks
