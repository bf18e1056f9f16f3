#include "school/logic/timetable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "school/logic/school_texts.h"
#include "school/school_fixture.h"
#include "store/hour_text.h"

namespace velmora::school {
namespace {

class TimetableTest : public ::testing::Test, public SchoolFixture {};

int Min(int h, int m) { return h * 60 + m; }

TEST_F(TimetableTest, OverlapsRefusedTouchingAccepted) {
    addClass(QStringLiteral("Maths"), QStringLiteral("09h00"), QStringLiteral("10h00"), 2);
    addClass(QStringLiteral("Chimie"), QStringLiteral("00h00"), QStringLiteral("01h00"), 2);
    addClass(QStringLiteral("SVT"), QStringLiteral("11h00"), QStringLiteral("12h00"), 3);
    const auto tuesday = DayIntervals(db.horaires(), 2, 0);
    struct Case {
        const char* name;
        int ns, ne;
        bool conflicts;
    };
    const Case cases[] = {
        {"EndsWhereItStarts", Min(8, 0), Min(9, 0), false},
        {"StartsWhereItEnds", Min(10, 0), Min(11, 0), false},
        {"Covers", Min(8, 0), Min(11, 0), true},
        {"StartsInside", Min(9, 30), Min(10, 30), true},
        {"EndsInside", Min(8, 30), Min(9, 30), true},
        {"Same", Min(9, 0), Min(10, 0), true},
        {"Inside", Min(9, 15), Min(9, 45), true},
        {"StartEqualsEnd", Min(14, 0), Min(14, 0), true},
        {"OtherDaysClassIgnored", Min(11, 0), Min(12, 0), false},
        // A real class at midnight takes part like any other.
        {"OverMidnightClass", Min(0, 30), Min(2, 0), true},
    };
    for (const Case& c : cases) EXPECT_EQ(Conflicts(tuesday, c.ns, c.ne), c.conflicts) << c.name;
}

TEST_F(TimetableTest, TimesRefusalInOrder) {
    addClass(QStringLiteral("Maths"), QStringLiteral("09h00"), QStringLiteral("10h00"), 1);
    const auto monday = DayIntervals(db.horaires(), 1, 0);
    struct Case {
        const char* name;
        ClassTimes times;
        QString refusal;
    };
    const Case cases[] = {
        {"Accepted", {8, 0, 9, 0}, QString()},
        {"EmptyStartHour", {std::nullopt, 0, 9, 0}, texts::kEmptyTime},
        {"EmptyEndMinute", {8, 0, 9, std::nullopt}, texts::kEmptyTime},
        {"EndBeforeStart", {11, 0, 10, 30}, texts::kEndBeforeStart},
        {"EndEqualsStart", {11, 0, 11, 0}, texts::kOverlap},
        {"Overlap", {9, 30, 10, 30}, texts::kOverlap},
    };
    for (const Case& c : cases) EXPECT_EQ(TimesRefusal(monday, c.times), c.refusal) << c.name;
}

TEST_F(TimetableTest, DayIntervalsLeaveOutTheModifiedClassAndMarkUnreadableRows) {
    addClass(QStringLiteral("Maths"), QStringLiteral("09h00"), QStringLiteral("10h00"), 1);
    addClass(QStringLiteral("SVT"), QStringLiteral("10h00"), QStringLiteral("11h00"), 2);
    addClass(QStringLiteral("Latin"), QStringLiteral("9h"), QString(), 1);  // damaged row
    addClass(QStringLiteral("EPS"), QStringLiteral("14h00"), QStringLiteral("16h00"), 1);
    db.horaires().setFilter(DayFilter(2));  // whatever day the page shows

    const auto all = DayIntervals(db.horaires(), 1, 0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[0].used);
    EXPECT_EQ(all[0].recNo, 1);
    EXPECT_EQ(all[0].start, Min(9, 0));
    EXPECT_FALSE(all[1].used);
    EXPECT_EQ(all[2].end, Min(16, 0));

    // Modifying the class of 09h00 without moving it conflicts with nothing.
    const auto others = DayIntervals(db.horaires(), 1, 1);
    EXPECT_FALSE(Conflicts(others, Min(9, 0), Min(10, 0)));
    EXPECT_TRUE(Conflicts(others, Min(15, 0), Min(15, 30)));
}

TEST_F(TimetableTest, TwelveClassesADay) {
    for (int i = 0; i < 11; ++i)
        addClass(QStringLiteral("Maths"), store::HourText(7 + i, 0), store::HourText(7 + i, 50), 3);
    EXPECT_TRUE(CanAddClass(db.horaires(), 3));
    addClass(QStringLiteral("Maths"), QStringLiteral("19h00"), QStringLiteral("19h50"), 3);
    EXPECT_EQ(ClassCount(db.horaires(), 3), 12);
    EXPECT_FALSE(CanAddClass(db.horaires(), 3));
    EXPECT_TRUE(CanAddClass(db.horaires(), 4));
}

TEST_F(TimetableTest, SortRewritesTheTableInStartOrderAtOnce) {
    addClass(QStringLiteral("A"), QStringLiteral("10h00"), QStringLiteral("11h00"), 1);
    addClass(QStringLiteral("B"), QStringLiteral("08h00"), QStringLiteral("09h00"), 2);
    addClass(QStringLiteral("Gone"), QStringLiteral("07h00"), QStringLiteral("08h00"), 2);
    addClass(QStringLiteral("C"), QStringLiteral("10h00"), QStringLiteral("10h30"), 3);
    addClass(QStringLiteral("D"), QStringLiteral("08h00"), QStringLiteral("08h30"), 1);
    store::Dataset& horaires = db.horaires();
    horaires.setReadOnly(false);
    ASSERT_TRUE(horaires.moveToRecNo(3));
    horaires.deleteRecord();
    horaires.setReadOnly(true);
    horaires.setFilter(DayFilter(1));
    SortTimetable(horaires);

    // Equal starts keep their order; the deleted row is left behind.
    EXPECT_EQ(diskClasses(),
              (QStringList{QStringLiteral("B 08h00-09h00 2"), QStringLiteral("D 08h00-08h30 1"),
                           QStringLiteral("A 10h00-11h00 1"), QStringLiteral("C 10h00-10h30 3")}));
    EXPECT_EQ(dbf::Table::open(folder.dataPath() + QStringLiteral("horaires.dbf"))->recordCount(),
              4);
    EXPECT_EQ(QDir(folder.dataPath())
                  .entryList(QDir::Hidden | QDir::Files)
                  .filter(QStringLiteral(".tmp")),
              QStringList());
    EXPECT_TRUE(horaires.isReadOnly());
    EXPECT_EQ(horaires.filter(), DayFilter(1));
    ASSERT_EQ(horaires.recordCount(), 2);
    EXPECT_EQ(horaires.text(u"MATIERE"), QStringLiteral("D"));
    // The open table is the new file: a change reaches it.
    horaires.setReadOnly(false);
    horaires.edit();
    horaires.setValue(u"MATIERE", QStringLiteral("E"));
    horaires.post();
    horaires.setReadOnly(true);
    EXPECT_EQ(diskClasses().at(1), QStringLiteral("E 08h00-08h30 1"));
}

// A full timetable, twelve classes on each of the six days, typed latest
// first and the days in no order: classes of one start keep the order they
// were typed in.
TEST_F(TimetableTest, SortOfAFullTimetableKeepsEqualStartsInTableOrder) {
    const int days[6] = {3, 1, 6, 2, 5, 4};
    for (int hour = 18; hour >= 7; --hour)
        for (int day : days)
            addClass(QStringLiteral("M%1").arg(day), store::HourText(hour, 0),
                     store::HourText(hour, 50), day);
    store::Dataset& horaires = db.horaires();
    SortTimetable(horaires);
    QStringList expected;
    for (int hour = 7; hour <= 18; ++hour)
        for (int day : days)
            expected << QStringLiteral("M%1 %2-%3 %1")
                            .arg(day)
                            .arg(store::HourText(hour, 0), store::HourText(hour, 50));
    EXPECT_EQ(diskClasses(), expected);
}

TEST_F(TimetableTest, SortThatCannotWriteKeepsTheOldTable) {
    addClass(QStringLiteral("A"), QStringLiteral("10h00"), QStringLiteral("11h00"), 1);
    addClass(QStringLiteral("B"), QStringLiteral("08h00"), QStringLiteral("09h00"), 2);
    const QStringList before = diskClasses();
    // A table the user made read-only is not replaced.
    QFile file(folder.dataPath() + QStringLiteral("horaires.dbf"));
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_THROW(SortTimetable(db.horaires()), Error);
    EXPECT_EQ(diskClasses(), before);
    EXPECT_TRUE(db.horaires().isOpen());
    EXPECT_TRUE(db.horaires().isReadOnly());
    EXPECT_EQ(db.horaires().recordCount(), 2);
}

TEST_F(TimetableTest, HolidayColouringOfTodaysGrid) {
    auto addPeriod = [&](const QDate& first, const QDate& last) {
        store::Dataset& h = db.holidays();
        h.setReadOnly(false);
        h.append();
        if (first.isValid()) h.setValue(u"DEBUT", first);
        if (last.isValid()) h.setValue(u"FIN", last);
        h.post();
        h.setReadOnly(true);
    };
    addPeriod(QDate(2026, 10, 19), QDate(2026, 10, 23));  // Monday to Friday
    addPeriod(QDate(2026, 12, 20), QDate());              // no last day: never within
    struct Case {
        const char* name;
        QDate today;
        std::optional<int> grid;
    };
    const Case cases[] = {
        {"FirstDay", QDate(2026, 10, 19), 0},
        {"LastDay", QDate(2026, 10, 23), 4},
        {"DayAfter", QDate(2026, 10, 24), std::nullopt},
        {"DayBefore", QDate(2026, 10, 18), std::nullopt},
        {"OpenPeriod", QDate(2026, 12, 21), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HolidayGridOfToday(db.holidays(), c.today), c.grid) << c.name;
    addPeriod(QDate(2026, 11, 1), QDate(2026, 11, 8));
    EXPECT_EQ(HolidayGridOfToday(db.holidays(), QDate(2026, 11, 7)), 5);             // Saturday
    EXPECT_EQ(HolidayGridOfToday(db.holidays(), QDate(2026, 11, 8)), std::nullopt);  // Sunday
}

}  // namespace
}  // namespace velmora::school
