#include "views/logic/calendar_refresh.h"

#include <gtest/gtest.h>

#include <QStringList>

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

}  // namespace
}  // namespace velmora::views
