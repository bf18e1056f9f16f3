// The timetable grid and report, and the day report's bands.

#include <gtest/gtest.h>

#include "printing/logic/print_reports.h"
#include "printing/logic/timetable_grid.h"
#include "printing_fixture.h"
#include "store/hour_text.h"

namespace velmora::printing {
namespace {

class SchoolReports : public PrintingFixture, public ::testing::Test {
protected:
    SchoolReports() { db.EnsureTablesOpen(4); }
    // Row r as "08h00|Monday text|...|Saturday text" with empty cells.
    QStringList Rows() {
        const TimetableGrid g = BuildTimetableGrid(db.horaires());
        QStringList out;
        for (size_t r = 0; r < g.rows.size(); ++r) {
            QStringList cells{r < g.times.size() ? store::HourText(g.times[r] / 60, g.times[r] % 60)
                                                 : QString()};
            for (const QString& c : g.rows[r]) cells << c;
            while (cells.size() > 1 && cells.last().isEmpty()) cells.removeLast();
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(SchoolReports, ClassIsWrittenAtItsStartAndFirstRowInsideIt) {
    addClass(u"Maths"_qs, u"08h00"_qs, u"10h00"_qs, 1);
    addClass(u"Anglais"_qs, u"09h00"_qs, u"10h00"_qs, 2);
    EXPECT_EQ(Rows(),
              (QStringList{u"08h00|08h00-10h00 Maths"_qs,
                           u"09h00|08h00-10h00 Maths|09h00-10h00 Anglais"_qs, u"10h00"_qs}));
}

TEST_F(SchoolReports, LongClassIsPrintedInTwoRowsOnly) {
    addClass(u"Sport"_qs, u"08h00"_qs, u"11h00"_qs, 3);
    addClass(u"Maths"_qs, u"09h00"_qs, u"10h00"_qs, 1);
    addClass(u"Dessin"_qs, u"10h00"_qs, u"11h00"_qs, 1);
    EXPECT_EQ(Rows(), (QStringList{u"08h00|||08h00-11h00 Sport"_qs,
                                   u"09h00|09h00-10h00 Maths||08h00-11h00 Sport"_qs,
                                   u"10h00|10h00-11h00 Dessin"_qs, u"11h00"_qs}));
}

TEST_F(SchoolReports, LaterClassOfTheSameCellWinsAndEqualTimesMakeTwoBands) {
    addClass(u"Maths"_qs, u"08h00"_qs, u"09h00"_qs, 4);
    addClass(u"Physique"_qs, u"08h00"_qs, u"09h00"_qs, 4);
    addClass(u"Chimie"_qs, u"08h00"_qs, u"09h00"_qs, 5);
    EXPECT_EQ(Rows(),
              (QStringList{u"08h00||||08h00-09h00 Physique|08h00-09h00 Chimie"_qs, u"09h00"_qs}));
}

TEST_F(SchoolReports, FullWeekOfSeventyTwoClassesKeepsEveryTime) {
    // 12 classes a day of 40 minutes on each of 6 days, each day shifted by
    // a minute: 144 distinct times, past what a 121-entry list holds.
    for (int day = 1; day <= 6; ++day)
        for (int k = 0; k < 12; ++k) {
            const int start = 7 * 60 + day + k * 50;
            addClass(u"C%1"_qs.arg(k), store::HourText(start / 60, start % 60),
                     store::HourText((start + 40) / 60, (start + 40) % 60), day);
        }
    const TimetableGrid g = BuildTimetableGrid(db.horaires());
    EXPECT_EQ(g.times.size(), 144u);
    EXPECT_TRUE(std::is_sorted(g.times.begin(), g.times.end()));
    const auto r = PrepareTableReport(db, folders(), PrintItem::Timetable);
    ASSERT_TRUE(r);
    EXPECT_TRUE(AllTexts(*r).contains(u"16h11-16h51 C11"_qs));
}

TEST_F(SchoolReports, TimetableReportIgnoresThePagesDayFilterAndLeavesIt) {
    addClass(u"Maths"_qs, u"08h00"_qs, u"09h00"_qs, 1);
    addClass(u"Latin"_qs, u"10h00"_qs, u"11h00"_qs, 6);
    db.horaires().setFilter(u"JOUR='6'"_qs);
    const auto r = PrepareTableReport(db, folders(), PrintItem::Timetable);
    ASSERT_TRUE(r);
    const QStringList texts = AllTexts(*r);
    EXPECT_TRUE(texts.contains(u"08h00-09h00 Maths"_qs));
    EXPECT_TRUE(texts.contains(u"10h00-11h00 Latin"_qs));
    EXPECT_EQ(db.horaires().filter(), u"JOUR='6'"_qs);
    EXPECT_EQ(db.horaires().text(u"MATIERE"), u"Latin"_qs);
    const QString pdf = PdfText(*r);
    for (const char16_t* day : {u"Lundi", u"Samedi", u"Heure"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf16(day))) << pdf.toStdString();
}

views::DaySlots Slots() {
    views::DaySlots s;
    for (int q = 32; q < 36; ++q) s[size_t(q)] = (q == 32 ? u"019"_qs : u"119"_qs) + u"Maths"_qs;
    s[37] = u"003Rendez-vous dentiste"_qs;  // an alarm task, 9h15-9h45
    s[38] = u"103Rendez-vous dentiste"_qs;
    s[92] = u"001Lire"_qs;
    s[96] = u"001Minuit"_qs;
    return s;
}

TEST_F(SchoolReports, DayReportBandsShowTheirHoursQuartersAndIcons) {
    struct Case {
        int first, last;
        QStringList hours;
    };
    for (const Case& c :
         {Case{8, 8, {u"8h"_qs}}, Case{8, 9, {u"8h"_qs, u"9h"_qs}}, Case{23, 23, {u"23h"_qs}}}) {
        const auto r =
            PrepareDayReport(folders(), Slots(), c.first, c.last, u"lundi 2 mars 2026"_qs);
        QStringList hours;
        for (const QString& t : AllTexts(r))
            if (t.endsWith(u'h') && t.size() <= 3) hours << t;
        EXPECT_EQ(hours, c.hours) << c.first;
        EXPECT_TRUE(AllTexts(r).contains(u"lundi 2 mars 2026"_qs));
        EXPECT_FALSE(AllTexts(r).contains(u"Minuit"_qs));  // quarter 96 is never printed
    }
    const auto r = PrepareDayReport(folders(), Slots(), 8, 9, u"x"_qs);
    const QStringList texts = AllTexts(r);
    EXPECT_EQ(texts.count(u"Maths"_qs), 4);  // a one-hour class in all four quarters
    EXPECT_EQ(texts.count(u"Rendez-vous dentiste"_qs), 2);
    const auto pictures = Pictures(r);
    ASSERT_EQ(pictures.size(), 8u);
    // Hour 8: a class shows no icon. Hour 9: the task's first quarter only;
    // free quarters none.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pictures[size_t(i)]->image.isNull(), i != 5) << i;
    const QString pdf = PdfText(r);
    EXPECT_TRUE(pdf.contains(u"Impression des tâches de la journée"_qs)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"Rendez-vous dentiste"_qs));
}

}  // namespace
}  // namespace velmora::printing
