#include "views/logic/calendar_refresh.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>

#include "store/table_preload.h"
#include "views/calendar_fixture.h"
#include "views/logic/calendar_data.h"

namespace velmora::views {
namespace {

using Step = CalendarRefresh::Step;

// Writes its name and what the snapshot holds when it is rebuilt.
struct RecordingView : CalendarView {
    RecordingView(QStringList& log, const char* name) : log(log), name(QString::fromLatin1(name)) {}
    void refresh(const CalendarData& data) override {
        log << name;
        snapshots.push_back(&data);
        tasks.push_back(data.tasks.size());
        feasts.push_back(data.feasts.size());
    }
    QStringList& log;
    QString name;
    std::vector<const CalendarData*> snapshots;
    std::vector<size_t> tasks;
    std::vector<size_t> feasts;
};

TEST(CalendarRefreshTest, OneSnapshotForTheFourStepsInTheirOrder) {
    testing::CalendarTables t;
    t.task(QDate(2026, 4, 14), "", "", "1", QStringLiteral("Devoir"));
    t.feast(14, QStringLiteral("avril"), QStringLiteral("Anniversaire"));
    t.db.closeAll();

    QStringList log;
    RecordingView timeline(log, "timeline"), month(log, "month"), week(log, "week"),
        lists(log, "lists");
    CalendarRefresh refresh(t.db);
    // Registered out of order: the steps still run in theirs.
    refresh.setView(Step::TimeLine, &timeline);
    refresh.setView(Step::Month, &month);
    refresh.setView(Step::Week, &week);
    refresh.setView(Step::TodayLists, &lists);
    refresh.run();

    EXPECT_EQ(log, (QStringList{QStringLiteral("lists"), QStringLiteral("week"),
                                QStringLiteral("month"), QStringLiteral("timeline")}));
    for (const RecordingView* v : {&lists, &week, &month, &timeline}) {
        ASSERT_EQ(v->snapshots.size(), 1u) << v->name.toStdString();
        EXPECT_EQ(v->snapshots[0], lists.snapshots[0]) << v->name.toStdString();
        EXPECT_EQ(v->tasks[0], 1u) << v->name.toStdString();
        EXPECT_EQ(v->feasts[0], 1u) << v->name.toStdString();
    }
    // The groups the views read were opened on the way.
    for (store::TableId id :
         {store::TableId::Task, store::TableId::Projects, store::TableId::Fetes,
          store::TableId::Periodic, store::TableId::Horaires, store::TableId::Holidays})
        EXPECT_TRUE(t.db.table(id).isOpen()) << int(id);
}

TEST(CalendarRefreshTest, EachRunReadsTheTablesAfreshAndSkipsMissingViews) {
    testing::CalendarTables t;
    QStringList log;
    RecordingView week(log, "week");
    CalendarRefresh refresh(t.db);
    refresh.setView(Step::Week, &week);
    refresh.run();
    t.task(QDate(2026, 4, 15), "", "", "2", QStringLiteral("Nouvelle"));
    refresh.run();
    EXPECT_EQ(week.tasks, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(log.size(), 2);

    refresh.setView(Step::Week, nullptr);
    refresh.run();
    EXPECT_EQ(log.size(), 2);
}

// Says it is concerned by the days in `shows` only, and keeps the days it
// was asked about.
struct DaysView : RecordingView {
    using RecordingView::RecordingView;
    bool affectedBy(std::span<const qint64> days) const override {
        asked.emplace_back(days.begin(), days.end());
        return std::any_of(days.begin(), days.end(), [this](qint64 d) {
            return std::find(shows.begin(), shows.end(), d) != shows.end();
        });
    }
    std::vector<qint64> shows;
    mutable std::vector<std::vector<qint64>> asked;
};

// The Julian day of a date of April 2026.
qint64 April(int day) { return QDate(2026, 4, day).toJulianDay(); }

// Moves task `recNo` to another day.
void MoveTask(testing::CalendarTables& t, int recNo, QDate to) {
    store::Dataset& task = t.db.task();
    task.setReadOnly(false);
    ASSERT_TRUE(task.moveToRecNo(recNo));
    task.edit();
    task.setValue(u"DATE", to);
    task.post();
    task.setReadOnly(true);
}

// The kept entries are those a fresh reading of the tables gives, each on
// its record.
void ExpectTasksAsRead(const CalendarData& kept, store::Database& db) {
    const CalendarData fresh = ReadCalendarData(db);
    ASSERT_EQ(kept.tasks.size(), fresh.tasks.size());
    for (size_t i = 0; i < fresh.tasks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept.tasks[i].day, fresh.tasks[i].day);
        EXPECT_EQ(kept.tasks[i].number(), fresh.tasks[i].number());
        EXPECT_EQ(kept.tasks[i].priority, fresh.tasks[i].priority);
        EXPECT_EQ(kept.tasks[i].record.physical(), fresh.tasks[i].record.physical());
        EXPECT_EQ(kept.tasks[i].record.text(fresh.taskFields.libelle),
                  fresh.tasks[i].record.text(fresh.taskFields.libelle));
    }
}

TEST(CalendarRefreshTest, APostedTaskRebuildsTheViewsOfItsOldAndNewDaysOnly) {
    testing::CalendarTables t;
    t.task(QDate(2026, 4, 14), "", "", "1", QStringLiteral("Devoir"));
    t.task(QDate(2026, 4, 20), "", "", "1", QStringLiteral("Sortie"));
    QStringList log;
    DaysView lists(log, "lists"), week(log, "week");
    lists.shows = {April(14)};
    week.shows = {April(16)};
    CalendarRefresh refresh(t.db);
    refresh.setView(Step::TodayLists, &lists);
    refresh.setView(Step::Week, &week);
    refresh.run();  // the first run builds every view
    EXPECT_EQ(log.size(), 2);

    refresh.run();  // nothing changed: each view is asked, none rebuilt
    EXPECT_EQ(log.size(), 2);
    EXPECT_EQ(week.asked.back(), std::vector<qint64>{});

    MoveTask(t, 1, QDate(2026, 4, 16));
    refresh.run();
    EXPECT_EQ(week.asked.back(), (std::vector<qint64>{April(14), April(16)}));
    EXPECT_EQ(log, (QStringList{QStringLiteral("lists"), QStringLiteral("week"),
                                QStringLiteral("lists"), QStringLiteral("week")}));
    // The snapshot holds the task on its new day, as a fresh reading would.
    ExpectTasksAsRead(*week.snapshots.back(), t.db);

    MoveTask(t, 2, QDate(2026, 4, 21));  // days neither view shows
    refresh.run();
    EXPECT_EQ(log.size(), 4);
}

TEST(CalendarRefreshTest, AnyOtherChangeRebuildsEveryView) {
    testing::CalendarTables t;
    t.task(QDate(2026, 4, 14), "", "", "1", QStringLiteral("Devoir"));
    t.task(QDate(2026, 4, 15), "", "", "1", QStringLiteral("Exposé"));
    t.task(QDate(), "", "", "1", QStringLiteral("Sans date"));  // no entry
    t.task(QDate(2026, 4, 16), "", "", "2", QStringLiteral("Sortie"));
    t.task(QDate(2026, 4, 17), "", "", "3", QStringLiteral("Piscine"));
    QStringList log;
    DaysView week(log, "week");  // shows no day at all
    CalendarRefresh refresh(t.db);
    refresh.setView(Step::Week, &week);
    refresh.run();
    const auto deleteTask = [&](int recNo) {
        store::Dataset& task = t.db.task();
        task.setReadOnly(false);
        ASSERT_TRUE(task.moveToRecNo(recNo));
        task.deleteRecord();
        task.setReadOnly(true);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a feast added", [&] { t.feast(3, QStringLiteral("mai"), QStringLiteral("Fête")); }},
        {"the first task deleted (later numbers move)", [&] { deleteTask(1); }},
        {"a task without date deleted", [&] { deleteTask(2); }},
        {"a task deleted in the middle", [&] { deleteTask(2); }},
        {"the last task deleted", [&] { deleteTask(2); }},
        {"two tasks posted",
         [&] {
             t.task(QDate(2026, 4, 1), "", "", "1", QStringLiteral("a"));
             t.task(QDate(2026, 4, 2), "", "", "1", QStringLiteral("b"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = log.size();
        c.change();
        refresh.run();
        EXPECT_EQ(log.size(), before + 1);
        ExpectTasksAsRead(*week.snapshots.back(), t.db);
    }
}

TEST(CalendarRefreshTest, AChangeReadByAViewOfItsOwnStillReachesTheNextRun) {
    testing::CalendarTables t;
    t.task(QDate(2026, 4, 14), "", "", "1", QStringLiteral("Devoir"));
    QStringList log;
    DaysView week(log, "week");
    week.shows = {April(16)};
    CalendarRefresh refresh(t.db);
    refresh.setView(Step::Week, &week);
    refresh.run();
    MoveTask(t, 1, QDate(2026, 4, 16));
    // The month's ">>" reads the tables before the refresh that follows the post.
    EXPECT_EQ(refresh.data().tasks.front().day, April(16));
    refresh.run();
    EXPECT_EQ(week.asked.back(), (std::vector<qint64>{April(14), April(16)}));
    EXPECT_EQ(log.size(), 2);
}

// The task entries made on the thread that reads the task table ahead are
// the ones the refresh reads itself: the same days, priorities and records,
// blank dates and deleted records left out. They serve the first reading
// only, and only while the table has not changed since it was opened.
TEST(CalendarRefreshTest, TaskEntriesMadeAheadAreTheOnesReadAndServeOnlyTheUnchangedTable) {
    testing::CalendarTables t;
    t.task(QDate(2026, 4, 14), "08h00", "09h00", "1", QStringLiteral("Devoir"));
    t.task(QDate(), "", "", "2", QStringLiteral("Sans date"));
    t.task(QDate(2026, 4, 2), "", "", "", QStringLiteral("Sans priorité"));
    t.task(QDate(2025, 12, 31), "", "", "\xe9", QStringLiteral("Priorité accentuée"));
    t.task(QDate(2026, 4, 3), "", "", "3", QStringLiteral("Effacée"));
    t.task(QDate(2026, 5, 1), "", "", "1", QStringLiteral("Dernière"));
    t.db.ensureOpen(store::TableId::Task);
    t.db.task().setReadOnly(false);
    ASSERT_TRUE(t.db.task().moveToRecNo(5));
    t.db.task().deleteRecord();
    t.db.closeAll();
    const auto entries = [](const CalendarData& data) {
        std::vector<std::tuple<qint32, QChar, int, int>> out;
        for (const TaskEntry& e : data.tasks)
            out.emplace_back(e.day, e.priority, e.number(), e.record.physical());
        return out;
    };
    const auto expected = entries(ReadCalendarData(t.db));
    ASSERT_EQ(expected.size(), 4u);
    t.db.closeAll();

    // Read ahead, then opened and read: the entries made on the thread.
    const auto readAhead = [&](store::Database& db) {
        db.setDataPath(t.folder.dataPath());
        db.setPreload(std::make_unique<store::TablePreload>(
            t.folder.dataPath(), std::vector{store::TableId::Task}, files::SystemFileOps(),
            std::map<store::TableId, store::TableScanMaker>{
                {store::TableId::Task, TaskScanMaker()}}));
        db.EnsureTablesOpen(1);
    };
    {
        store::Database db;
        readAhead(db);
        std::unique_ptr<store::TableScan> scan = db.task().takeScan();
        ASSERT_TRUE(scan);
        CalendarData data;
        data.tasks = static_cast<TaskScan&>(*scan).tasks;
        EXPECT_EQ(entries(data), expected);
        EXPECT_FALSE(db.task().takeScan());  // handed out once
    }
    {
        store::Database db;
        readAhead(db);
        EXPECT_EQ(entries(ReadCalendarData(db)), expected);
        EXPECT_FALSE(db.task().takeScan());  // the reading took it
    }
    {
        // A change after the opening: the entries are read from the table.
        store::Database db;
        readAhead(db);
        db.task().setReadOnly(false);
        ASSERT_TRUE(db.task().moveToRecNo(1));
        db.task().deleteRecord();
        EXPECT_FALSE(db.task().takeScan());
        std::vector<std::tuple<qint32, QChar, int, int>> after;
        for (size_t i = 1; i < expected.size(); ++i) {
            auto [day, priority, number, physical] = expected[i];
            after.emplace_back(day, priority, number - 1, physical);
        }
        EXPECT_EQ(entries(ReadCalendarData(db)), after);
    }
}

}  // namespace
}  // namespace velmora::views
