#include "school/logic/results.h"

#include <gtest/gtest.h>

#include "school/logic/holidays.h"
#include "school/school_fixture.h"

namespace velmora::school {
namespace {

class ResultsTest : public ::testing::Test, public SchoolFixture {
protected:
    ResultsGrid grid() { return BuildResults(db.matieres(), db.resultats()); }
};

TEST(ResultsTextTest, MarksAndAverages) {
    EXPECT_EQ(MarkText(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(MarkText(15), QStringLiteral("15"));
    EXPECT_EQ(MarkText(0), QStringLiteral("0"));
    EXPECT_EQ(AverageText(8.5), QStringLiteral("08,50"));
    EXPECT_EQ(AverageText(13.5), QStringLiteral("13,50"));
    EXPECT_EQ(AverageText(0), QStringLiteral("00,00"));
    EXPECT_EQ(AverageText(41.0 / 3), QStringLiteral("13,67"));
    EXPECT_EQ(AverageText(100), QStringLiteral("100,00"));
    EXPECT_EQ(AverageText(-2.5), QStringLiteral("-02,50"));
}

TEST_F(ResultsTest, SubjectAveragesAndTheGeneralAverage) {
    addSubject(QStringLiteral("Maths"));
    addSubject(QStringLiteral("Français"));
    addSubject(QStringLiteral("Latin"));  // no mark
    addMark(QStringLiteral("Maths"), 12);
    addMark(QStringLiteral("Français"), 8);
    addMark(QStringLiteral("Maths"), 15);
    addMark(QStringLiteral("Anglais"), 20);  // no such subject
    addMark(QStringLiteral("maths"), 20);    // nor this one
    const ResultsGrid g = grid();
    ASSERT_EQ(g.rows.size(), 3);
    EXPECT_EQ(g.rows[0].subject, QStringLiteral("Maths"));
    EXPECT_EQ(g.rows[0].marks, QStringLiteral("12 - 15"));
    EXPECT_EQ(g.rows[0].average, QStringLiteral(" 13,50"));
    EXPECT_EQ(g.rows[1].average, QStringLiteral(" 08,00"));
    EXPECT_EQ(g.rows[2].marks, QString());
    EXPECT_EQ(g.rows[2].average, QStringLiteral(" "));
    // (13,5 + 8) / 2: the subject without marks does not count.
    EXPECT_EQ(g.generalAverage, QStringLiteral("10,75"));
}

TEST_F(ResultsTest, GeneralAverageWeighsSubjectsAlikeAndCountsAZeroAverage) {
    struct Case {
        const char* name;
        QList<std::pair<const char*, double>> marks;
        QString general;
    };
    const Case cases[] = {
        {"TenAndFourteen",
         {{"Maths", 10}, {"Français", 14}, {"Français", 14}, {"Français", 14}},
         QStringLiteral("12,00")},
        {"ZeroAverageCounts",
         {{"Maths", 0}, {"Maths", 0}, {"Français", 16}},
         QStringLiteral("08,00")},
        {"NoMarks", {}, QString()},
    };
    for (const Case& c : cases) {
        SchoolFixture f;
        f.addSubject(QStringLiteral("Maths"));
        f.addSubject(QStringLiteral("Français"));
        for (const auto& [subject, mark] : c.marks) f.addMark(QString::fromUtf8(subject), mark);
        const ResultsGrid g = BuildResults(f.db.matieres(), f.db.resultats());
        EXPECT_EQ(g.generalAverage, c.general) << c.name;
    }
    SchoolFixture zero;
    zero.addSubject(QStringLiteral("Maths"));
    zero.addMark(QStringLiteral("Maths"), 0);
    EXPECT_EQ(BuildResults(zero.db.matieres(), zero.db.resultats()).rows[0].average,
              QStringLiteral(" 00,00"));
}

TEST_F(ResultsTest, NoSubjectGivesNoRowAndNoAverage) {
    addMark(QStringLiteral("Maths"), 12);
    const ResultsGrid g = grid();
    EXPECT_TRUE(g.rows.isEmpty());
    EXPECT_EQ(g.generalAverage, QString());
}

TEST_F(ResultsTest, AnEmptyMarkCountsAsZero) {
    addSubject(QStringLiteral("Maths"));
    addMark(QStringLiteral("Maths"), 10);
    addMark(QStringLiteral("Maths"), QVariant());
    const ResultsGrid g = grid();
    EXPECT_EQ(g.rows[0].marks, QStringLiteral("10 - 0"));
    EXPECT_EQ(g.rows[0].average, QStringLiteral(" 05,00"));
    const auto items = MarksOf(db.resultats(), QStringLiteral("Maths"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].text, QString());
}

TEST_F(ResultsTest, MarkListNamesEachRecordEvenWhenMarksAreEqual) {
    addMark(QStringLiteral("maths"), 12);
    addMark(QStringLiteral("Maths"), 12);
    addMark(QStringLiteral("SVT"), 9);
    addMark(QStringLiteral("Maths"), 12);
    addMark(QStringLiteral("Maths"), 7.5);
    const auto items = MarksOf(db.resultats(), QStringLiteral("Maths"));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].recNo, 2);
    EXPECT_EQ(items[1].recNo, 4);
    EXPECT_EQ(items[1].text, QStringLiteral("12"));
    EXPECT_EQ(items[2].recNo, 5);
    EXPECT_EQ(items[2].text, QStringLiteral("7,5"));
}

TEST(HolidayPeriodTest, BothDaysNeededAndInOrder) {
    const QDate monday(2026, 10, 19), friday(2026, 10, 23);
    EXPECT_TRUE(HolidayPeriodAccepted(monday, friday));
    EXPECT_TRUE(HolidayPeriodAccepted(monday, monday));
    EXPECT_FALSE(HolidayPeriodAccepted(friday, monday));
    EXPECT_FALSE(HolidayPeriodAccepted(QDate(), friday));
    EXPECT_FALSE(HolidayPeriodAccepted(monday, QDate()));
}

}  // namespace
}  // namespace velmora::school
