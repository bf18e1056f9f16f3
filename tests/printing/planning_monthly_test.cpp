#include "printing/logic/planning_monthly.h"

#include <gtest/gtest.h>

#include "calendar/public_holidays.h"
#include "printing/planning_pages_fixture.h"

namespace velmora::printing {
namespace {

using namespace testing;
using tasks::Priority;

QString S(const char16_t* text) { return QString::fromUtf16(text); }

class MonthlyPagesTest : public ::testing::Test {
protected:
    std::vector<report::PreparedPage> build(QDate start, QDate end,
                                            const PlanningGeometry& geometry = Portrait600()) {
        return BuildMonthlyPages(geometry, tasks.rows, tasks, holidays,
                                 {start, end, QDate(2009, 1, 20)});
    }
    HandTasks tasks;
    calendar::HolidayCalendar holidays;
};

TEST_F(MonthlyPagesTest, HolidayWithTwoTasksWeekendsAndTasksOutsideThePeriod) {
    tasks = {
        Task(QDate(2008, 12, 31), "", "", "", Priority::Normal, S(u"avant")),
        Task(QDate(2009, 1, 1), "08h00", "09h30", "MAT", Priority::Urgent, S(u"Réviser")),
        Task(QDate(2009, 1, 1), "", "", "", Priority::Done, S(u"Lettre")),
        Task(QDate(2009, 1, 2), "14h00", "14h00", "", std::nullopt, S(u"Code inconnu")),
        Task(QDate(2009, 2, 2), "", "", "", Priority::Normal, S(u"après")),
        Task(QDate(), "", "", "", Priority::Normal, S(u"sans date")),
    };
    const auto pages = build(QDate(2009, 1, 1), QDate(2009, 1, 31));
    ASSERT_EQ(pages.size(), 1u);
    const auto rows = MonthlyRows(pages[0], Portrait600());
    const std::vector<QString> joined = Joined(rows);
    ASSERT_GE(joined.size(), 8u);
    EXPECT_EQ(joined[0], S(u"Sem.||Jour|Heure|Projet|Prio|   Evénement"));
    EXPECT_EQ(joined[1], S(u"1|1|jeu.||||Jour de l'an"));
    EXPECT_EQ(joined[2], S(u"||| 8h à  9h30 |MAT||Réviser"));
    EXPECT_EQ(joined[3], S(u"||||||Lettre"));
    EXPECT_EQ(joined[4], S(u"|2|ven.|14h |||Code inconnu"));
    EXPECT_EQ(joined[5], S(u"|3|sam.||||"));
    EXPECT_EQ(joined[6], S(u"|4|dim.||||"));
    EXPECT_EQ(joined[7], S(u"2|5|lun.||||"));
    // One row per day plus the header and the two tasks' extra rows: the
    // tasks of December and February and the one without a date are not there.
    EXPECT_EQ(joined.size(), 1u + 31u + 2u);
    EXPECT_FALSE(PageText(pages[0]).contains(S(u"avant")));
    EXPECT_FALSE(PageText(pages[0]).contains(S(u"après")));
    EXPECT_FALSE(PageText(pages[0]).contains(S(u"sans date")));

    // The same-day rows are lower, and all three rows of the holiday are shaded.
    EXPECT_LT(rows[2].height, rows[1].height);
    const auto shading = Shading(pages[0]);
    EXPECT_EQ(shading.value(Key(rows[1].top)), QColor(216, 244, 255));
    EXPECT_EQ(shading.value(Key(rows[2].top)), QColor(227, 247, 225));
    EXPECT_EQ(shading.value(Key(rows[3].top)), QColor(227, 247, 225));
    EXPECT_FALSE(shading.contains(Key(rows[4].top)));  // a Friday
    EXPECT_EQ(shading.value(Key(rows[5].top)), QColor(227, 247, 225));
    EXPECT_FALSE(shading.contains(Key(rows[7].top)));

    // Icons for the two known states only, each inside its own row.
    int icons = 0;
    for (const report::Item& item : pages[0].items) {
        if (const auto* image = std::get_if<report::ImageItem>(&item)) {
            ++icons;
            const bool inRow2 = image->rect.top() >= rows[2].top &&
                                image->rect.bottom() <= rows[2].top + rows[2].height + 0.01;
            const bool inRow3 = image->rect.top() >= rows[3].top &&
                                image->rect.bottom() <= rows[3].top + rows[3].height + 0.01;
            EXPECT_TRUE(inRow2 || inRow3) << image->rect.top();
        }
    }
    EXPECT_EQ(icons, 2);
    EXPECT_TRUE(PageText(pages[0]).contains(S(u"PLANNING   -  janvier 2009")));
    EXPECT_TRUE(PageText(pages[0]).contains(S(u" Planning : mardi 20 janvier 2009")));
}

TEST_F(MonthlyPagesTest, EachMonthBeginsAPageAndItsFirstRowCarriesTheWeek) {
    const auto pages = build(QDate(2009, 1, 1), QDate(2009, 2, 28));
    ASSERT_EQ(pages.size(), 2u);  // January leaves room, February still turns the page
    const auto january = Joined(MonthlyRows(pages[0], Portrait600()));
    const auto february = Joined(MonthlyRows(pages[1], Portrait600()));
    EXPECT_EQ(january.size(), 32u);
    EXPECT_EQ(january.back(), S(u"|31|sam.||||"));
    ASSERT_EQ(february.size(), 29u);
    EXPECT_EQ(february[0], S(u"Sem.||Jour|Heure|Projet|Prio|   Evénement"));
    EXPECT_EQ(february[1], S(u"5|1|dim.||||"));  // week 5 again, as the month's first row
    EXPECT_EQ(february[2], S(u"6|2|lun.||||"));
    EXPECT_EQ(february[3], S(u"|3|mar.||||"));
    EXPECT_TRUE(PageText(pages[1]).contains(S(u"PLANNING   -  février 2009")));
}

TEST_F(MonthlyPagesTest, AfterAPageBreakInAWeekTheFirstRowHasNoWeekNumber) {
    for (int i = 0; i < 60; ++i)
        tasks.push_back(Task(QDate(2009, 1, 14), "", "", "", Priority::Normal,
                             QStringLiteral("tâche %1").arg(i)));
    const auto pages = build(QDate(2009, 1, 1), QDate(2009, 1, 31));
    ASSERT_EQ(pages.size(), 2u);
    const auto second = Joined(MonthlyRows(pages[1], Portrait600()));
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(second[0], S(u"Sem.||Jour|Heure|Projet|Prio|   Evénement"));
    EXPECT_TRUE(second[1].startsWith(S(u"||||||tâche "))) << second[1].toStdString();
    EXPECT_TRUE(PageText(pages[1]).contains(S(u"PLANNING   -  janvier 2009")));
    bool sawThursday = false, sawMonday = false;
    for (const QString& row : second) {
        if (row.startsWith(S(u"|15|jeu."))) sawThursday = true;  // week 3 goes on, unnumbered
        if (row.startsWith(S(u"4|19|lun."))) sawMonday = true;
    }
    EXPECT_TRUE(sawThursday);
    EXPECT_TRUE(sawMonday);
}

// Busy days of every size over a year, on a fine and on coarse printers:
// no page holds only its header, no row runs into the footer, nothing is
// drawn off the sheet.
TEST_F(MonthlyPagesTest, EveryPageHasRowsAndStaysOnTheSheetAtAnyResolution) {
    for (QDate d(2009, 1, 1); d.year() == 2009; d = d.addDays(1))
        for (int i = 0; i < (d.dayOfYear() * 7) % 23; ++i)
            tasks.push_back(Task(d, "10h00", "11h15", "P1", Priority(i % 5), QStringLiteral("t")));
    for (int dpi : {600, 300, 150, 96, 72}) {
        const PlanningGeometry g = PlanningGeometryFor(
            PlanningKind::Monthly, QSize(dpi * 794 / 100, dpi * 1137 / 100), dpi, dpi);
        const auto pages = build(QDate(2009, 1, 1), QDate(2009, 12, 31), g);
        ASSERT_GT(pages.size(), 12u) << dpi;
        for (size_t p = 0; p < pages.size(); ++p) {
            const auto rows = MonthlyRows(pages[p], g);
            EXPECT_GE(rows.size(), 2u) << dpi << " dpi, page " << p;
            for (const Row& row : rows)
                EXPECT_LE(row.top + row.height, g.mmY(g.body.bottom) + 0.01) << dpi << " " << p;
            QString what;
            EXPECT_TRUE(InsidePage(pages[p], &what)) << dpi << " dpi: " << what.toStdString();
        }
    }
}

}  // namespace
}  // namespace velmora::printing
