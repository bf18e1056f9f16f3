#include "printing/logic/planning_period.h"

#include <gtest/gtest.h>

#include "printing/planning_pages_fixture.h"

namespace velmora::printing {
namespace {

using namespace testing;
using tasks::Priority;

QString S(const char16_t* text) { return QString::fromUtf16(text); }

class PlanningPeriodTest : public ::testing::Test {
protected:
    void SetUp() override {
        rows = {Task(QDate(2009, 1, 14), "", "", "", Priority::Normal, S(u"a")),
                Task(QDate(2009, 3, 3), "", "", "", Priority::Normal, S(u"b")),
                Task(QDate(), "", "", "", Priority::Normal, S(u"sans date"))};
        period.activate(rows.rows, today);
    }
    const QDate today{2009, 2, 18};  // a Wednesday
    HandTasks rows;
    PlanningPeriod period;
};

TEST_F(PlanningPeriodTest, ActivationShowsTheCurrentMonthAndTheTaskDates) {
    EXPECT_EQ(period.kind, PlanningKind::Monthly);
    EXPECT_EQ(period.earliest, QDate(2009, 1, 14));
    EXPECT_EQ(period.latest, QDate(2009, 3, 3));  // the row without a date is not the latest
    EXPECT_EQ(period.start, QDate(2009, 2, 1));
    EXPECT_EQ(period.end, QDate(2009, 2, 28));
    EXPECT_EQ(period.lines(), QStringList{S(u"  février 2009")});
    EXPECT_FALSE(period.earliestRed());
    EXPECT_FALSE(period.latestRed());
}

TEST_F(PlanningPeriodTest, MonthCountStaysWithinOneToTwelve) {
    period.fewerMonths();
    EXPECT_EQ(period.count, 1);
    for (int i = 0; i < 14; ++i) period.moreMonths();
    EXPECT_EQ(period.count, 12);
    EXPECT_EQ(period.end, QDate(2010, 1, 31));
    EXPECT_EQ(period.lines().size(), 12);
    EXPECT_EQ(period.lines().back(), S(u"  janvier 2010"));
    EXPECT_TRUE(period.latestRed());  // ends after March 2009
    period.earlier();
    period.earlier();
    EXPECT_EQ(period.start, QDate(2008, 12, 1));
    EXPECT_TRUE(period.earliestRed());
}

TEST_F(PlanningPeriodTest, LatestTurnsRedOnlyPastTheLatestTasksMonth) {
    period.moreMonths();  // February and March
    EXPECT_FALSE(period.latestRed());
    period.moreMonths();  // to April
    EXPECT_TRUE(period.latestRed());
}

TEST_F(PlanningPeriodTest, FortnightIsTwoWeeksFromMonday) {
    period.selectKind(PlanningKind::Fortnight, today);
    EXPECT_EQ(period.count, 2);
    EXPECT_EQ(period.start, QDate(2009, 2, 16));
    EXPECT_EQ(period.end, QDate(2009, 3, 1));
    EXPECT_EQ(period.lines(), (QStringList{S(u"Semaine n°8 du 16/02/2009 au 22/02/2009"),
                                           S(u"Semaine n°9 du 23/02/2009 au 01/03/2009")}));
    period.moreMonths();
    EXPECT_EQ(period.count, 2);
    period.fewerMonths();
    EXPECT_EQ(period.count, 2);
    period.later();
    EXPECT_EQ(period.start, QDate(2009, 2, 23));
    EXPECT_EQ(period.end, QDate(2009, 3, 8));
    EXPECT_FALSE(period.latestRed());  // the latest task's week ends on 8 March too
    period.later();
    EXPECT_TRUE(period.latestRed());
    period.earlier();
    period.earlier();
    period.earlier();
    period.earlier();
    period.earlier();
    period.earlier();
    EXPECT_EQ(period.start, QDate(2009, 1, 19));
    EXPECT_FALSE(period.earliestRed());
    period.earlier();
    EXPECT_FALSE(period.earliestRed());  // the week of 14 January itself
    period.earlier();
    EXPECT_TRUE(period.earliestRed());
}

}  // namespace
}  // namespace velmora::printing
