#include "printing/logic/planning_fortnight.h"

#include <gtest/gtest.h>

#include "printing/planning_pages_fixture.h"
#include "views/calendar_fixture.h"
#include "views/logic/week_builder.h"

namespace velmora::printing {
namespace {

using namespace testing;

QString S(const char16_t* text) { return QString::fromUtf16(text); }

TEST(FortnightSplitTest, ItemsLongerThan44CharactersTakeTwoRows) {
    const QString code = QStringLiteral("310007");
    struct Case {
        const char* name;
        QString item;
        std::vector<QString> rows;
    };
    const QString x38 = QString(38, u'x');
    const QString x39 = QString(39, u'x');
    const QString spaced = QStringLiteral("Rendre le devoir de philosophie au professeur");  // 45
    const std::vector<Case> cases = {
        {"44 characters stay on one row", code + x38, {code + x38}},
        {"45 without a space are cut at 44", code + x39, {code + x38, code + u'x'}},
        {"cut after the last space from position 20 to 44",
         code + spaced,
         {code + QStringLiteral("Rendre le devoir de philosophie au "),
          code + QStringLiteral("professeur")}},
        {"a space before position 20 does not count",
         code + QStringLiteral("abc ") + QString(40, u'y'),
         {code + QStringLiteral("abc ") + QString(34, u'y'), code + QString(6, u'y')}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitFortnightItem(c.item), c.rows) << c.name;
    ASSERT_EQ(spaced.size(), 45);
}

class FortnightTest : public ::testing::Test {
protected:
    FortnightCells cells(QDate monday) {
        const views::WeekView first = views::BuildWeek(t.db, t.holidays, monday, QDate());
        const views::WeekView second =
            views::BuildWeek(t.db, t.holidays, monday.addDays(7), QDate());
        return FillFortnightCells(first, second);
    }
    views::testing::CalendarTables t;
};

TEST_F(FortnightTest, DaysGoToTheirRowsWithoutDoneTasks) {
    t.periodic(S(u"Chaque mercredi"), S(u"Piscine"));
    t.task(QDate(2009, 1, 14), "", "", "4", S(u"Fait déjà"));
    t.task(QDate(2009, 1, 14), "09h00", "10h30", "0", S(u"Exposé"));
    t.task(QDate(2009, 1, 17), "", "", "1", S(u"Courses"));
    t.task(QDate(2009, 1, 25), "", "", "4", S(u"Fini"));
    t.feast(25, S(u"janvier"), S(u"Anniversaire Paul"));
    const FortnightCells c = cells(QDate(2009, 1, 12));
    // Monday 12, Tuesday 13, Wednesday 14 in column 0.
    EXPECT_EQ(c[0][0], S(u"090000Lundi 12 janvier"));
    EXPECT_EQ(c[0][12], S(u"090000Mardi 13 janvier"));
    EXPECT_EQ(c[0][24], S(u"090000Mercredi 14 janvier"));
    EXPECT_EQ(c[0][25], S(u"290001Piscine"));
    EXPECT_EQ(c[0][26], S(u"500002 9h à 10h30 Exposé"));
    EXPECT_TRUE(c[0][27].isEmpty());
    // Thursday 15 to Sunday 18 in column 1, Saturday from row 24.
    EXPECT_EQ(c[1][0], S(u"090000Jeudi 15 janvier"));
    EXPECT_EQ(c[1][24], S(u"090000Samedi 17 janvier"));
    EXPECT_EQ(c[1][25], S(u"310003Courses"));
    EXPECT_EQ(c[1][30], S(u"090000Dimanche 18 janvier"));
    // The second week: the weekly event again, the done task of Sunday left out.
    EXPECT_EQ(c[2][24], S(u"090000Mercredi 21 janvier"));
    EXPECT_EQ(c[2][25], S(u"290001Piscine"));
    EXPECT_EQ(c[3][30], S(u"090000Dimanche 25 janvier"));
    EXPECT_EQ(c[3][31], S(u"150001 Anniversaire Paul"));
    EXPECT_TRUE(c[3][32].isEmpty());
    for (const auto& column : c)
        for (const QString& cell : column) {
            EXPECT_FALSE(cell.contains(S(u"Fait déjà")));
            EXPECT_FALSE(cell.contains(S(u"Fini")));
        }
}

TEST_F(FortnightTest, ADayTooFullSaysHowManyItemsWereLeftOut) {
    for (int i = 1; i <= 9; ++i)
        t.task(QDate(2009, 1, 17), "", "", "1", QStringLiteral("Samedi %1").arg(i));
    t.task(QDate(2009, 1, 18), "", "", "1", S(u"Dimanche"));
    const FortnightCells c = cells(QDate(2009, 1, 12));
    // Saturday's six rows: the heading, four tasks, then the count of the other five.
    EXPECT_EQ(c[1][24], S(u"090000Samedi 17 janvier"));
    EXPECT_EQ(c[1][28], S(u"310004Samedi 4"));
    EXPECT_EQ(c[1][29], S(u"990000… et 5 autres éléments non imprimés"));
    // Sunday keeps its own rows.
    EXPECT_EQ(c[1][30], S(u"090000Dimanche 18 janvier"));
    EXPECT_EQ(c[1][31], S(u"310010Dimanche"));
}

TEST_F(FortnightTest, ASplitItemThatWouldCrossTheLastRowIsCounted) {
    // Five tasks fill rows 1 to 5 of Saturday; a long sixth would need two.
    for (int i = 1; i <= 4; ++i)
        t.task(QDate(2009, 1, 17), "", "", "1", QStringLiteral("Samedi %1").arg(i));
    t.task(QDate(2009, 1, 17), "", "", "2", QString(60, u'z'));
    const FortnightCells c = cells(QDate(2009, 1, 12));
    EXPECT_EQ(c[1][28], S(u"310004Samedi 4"));
    EXPECT_EQ(c[1][29], S(u"990000… et 1 autre élément non imprimé"));
    EXPECT_EQ(c[1][30], S(u"090000Dimanche 18 janvier"));
}

TEST_F(FortnightTest, PageDrawsTheMatrixInsideItsGrid) {
    t.task(QDate(2009, 1, 14), "09h00", "10h30", "0", S(u"Exposé"));
    t.task(QDate(2009, 1, 20), "", "", "3", QString(50, u'w'));
    t.feast(25, S(u"janvier"), S(u"Anniversaire Paul"));
    const FortnightCells c = cells(QDate(2009, 1, 12));
    for (int dpi : {600, 150, 72}) {
        const PlanningGeometry g = PlanningGeometryFor(
            PlanningKind::Fortnight, QSize(dpi * 1137 / 100, dpi * 794 / 100), dpi, dpi);
        const report::PreparedPage page =
            BuildFortnightPage(g, c, {QDate(2009, 1, 12), QDate(2009, 1, 20)});
        QString what;
        EXPECT_TRUE(InsidePage(page, &what)) << dpi << " dpi: " << what.toStdString();
        const QString text = PageText(page);
        EXPECT_TRUE(text.contains(S(u"PLANNING   -  janvier 2009")));
        EXPECT_TRUE(text.contains(S(u"Semaine n°3 du 12 janvier au 18/01/2009")));
        EXPECT_TRUE(text.contains(S(u"Semaine n°4 du 19 janvier au 25/01/2009")));
        EXPECT_TRUE(text.contains(S(u" Planning : mardi 20 janvier 2009")));
        EXPECT_TRUE(text.contains(S(u" 9h à 10h30 Exposé")));
        EXPECT_FALSE(text.contains(S(u"500002")));  // codes are never shown
        int icons = 0;
        double lowest = 0;
        for (const report::Item& item : page.items) {
            if (std::holds_alternative<report::ImageItem>(item)) ++icons;
            if (const auto* t = std::get_if<report::TextItem>(&item))
                if (t->text.startsWith(u'w') || t->text.contains(S(u"Exposé")))
                    lowest = std::max(lowest, t->rect.bottom());
        }
        EXPECT_EQ(icons, 4) << dpi;  // the two tasks (one split in two rows) and the cake
        EXPECT_LE(lowest, g.mmY(g.body.bottom)) << dpi;
    }
}

}  // namespace
}  // namespace velmora::printing
