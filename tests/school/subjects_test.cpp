#include "school/logic/subjects.h"

#include <gtest/gtest.h>

#include "school/logic/school_texts.h"
#include "school/logic/timetable.h"
#include "school/school_fixture.h"

namespace velmora::school {
namespace {

class SubjectsTest : public ::testing::Test, public SchoolFixture {};

TEST_F(SubjectsTest, NameRefusedWhenEmptyOrTakenByAnotherSubject) {
    // Thirteen subjects: the last one must be seen like the first.
    const QStringList names = {
        QStringLiteral("Maths"),    QStringLiteral("Français"), QStringLiteral("Anglais"),
        QStringLiteral("Allemand"), QStringLiteral("Physique"), QStringLiteral("Chimie"),
        QStringLiteral("SVT"),      QStringLiteral("EPS"),      QStringLiteral("Musique"),
        QStringLiteral("Dessin"),   QStringLiteral("Latin"),    QStringLiteral("Techno"),
        QStringLiteral("Histoire")};
    for (const QString& n : names) addSubject(n);
    struct Case {
        const char* name;
        QString typed;
        int current;  // record being modified, 0 while adding
        bool refused;
    };
    const Case cases[] = {
        {"Duplicate", QStringLiteral("Maths"), 0, true},
        {"ThirteenthSubject", QStringLiteral("Histoire"), 0, true},
        {"TrimmedDuplicate", QStringLiteral("  Histoire "), 0, true},
        {"OtherCaseIsAnotherSubject", QStringLiteral("maths"), 0, false},
        {"NewName", QStringLiteral("Philosophie"), 0, false},
        {"Empty", QString(), 0, true},
        {"Blanks", QStringLiteral("   "), 0, true},
        {"EmptyWhileModifying", QString(), 1, true},
        {"OwnNameWhileModifying", QStringLiteral("Maths"), 1, false},
        {"ThirteenthWhileModifyingFirst", QStringLiteral("Histoire"), 1, true},
        {"RenamedOntoAnother", QStringLiteral("Français"), 13, true},
    };
    for (const Case& c : cases) {
        const QString why = SubjectNameRefusal(db.matieres(), c.typed, c.current);
        EXPECT_EQ(why, c.refused ? texts::kDuplicateSubject : QString()) << c.name;
    }
}

TEST_F(SubjectsTest, RenameReachesEveryClassAndMarkOfEveryDay) {
    const QString quoted = QStringLiteral("Arts d'ici");
    // Consecutive rows of the same subject: a cursor walking a filter the
    // renamed row leaves would skip every second one.
    addClass(quoted, QStringLiteral("08h00"), QStringLiteral("09h00"), 1);
    addClass(quoted, QStringLiteral("09h00"), QStringLiteral("10h00"), 1);
    addClass(quoted, QStringLiteral("10h00"), QStringLiteral("11h00"), 1);
    addClass(QStringLiteral("Maths"), QStringLiteral("11h00"), QStringLiteral("12h00"), 1);
    addClass(quoted, QStringLiteral("08h00"), QStringLiteral("09h00"), 4);
    addClass(QStringLiteral("arts d'ici"), QStringLiteral("14h00"), QStringLiteral("15h00"), 6);
    addMark(quoted, 12);
    addMark(quoted, 14);
    addMark(QStringLiteral("Maths"), 9);
    addMark(quoted, 15.5);
    db.horaires().setFilter(DayFilter(4));

    EXPECT_EQ(RenameSubject(db, quoted, QStringLiteral("Arts \"plastiques\"")), 7);

    const QString renamed = QStringLiteral("Arts \"plastiques\"");
    EXPECT_EQ(diskClasses(), (QStringList{renamed + QStringLiteral(" 08h00-09h00 1"),
                                          renamed + QStringLiteral(" 09h00-10h00 1"),
                                          renamed + QStringLiteral(" 10h00-11h00 1"),
                                          QStringLiteral("Maths 11h00-12h00 1"),
                                          renamed + QStringLiteral(" 08h00-09h00 4"),
                                          QStringLiteral("arts d'ici 14h00-15h00 6")}));
    EXPECT_EQ(diskMarks(),
              (QStringList{renamed + QStringLiteral(" 12"), renamed + QStringLiteral(" 14"),
                           QStringLiteral("Maths 9"), renamed + QStringLiteral(" 15.5")}));
    // The day shown keeps its filter; both tables are read-only again.
    EXPECT_EQ(db.horaires().filter(), DayFilter(4));
    EXPECT_EQ(db.horaires().recordCount(), 1);
    EXPECT_TRUE(db.horaires().isReadOnly());
    EXPECT_TRUE(db.resultats().isReadOnly());
    EXPECT_FALSE(db.horaires().controlsDisabled());
}

TEST_F(SubjectsTest, RenameRefusedByTheTableChangesNothing) {
    addClass(QStringLiteral("Maths"), QStringLiteral("08h00"), QStringLiteral("09h00"), 1);
    const QStringList before = diskClasses();
    EXPECT_THROW(RenameSubject(db, QStringLiteral("Maths"), QString(36, QLatin1Char('x'))),
                 ValueRefused);
    EXPECT_EQ(diskClasses(), before);
    EXPECT_TRUE(db.horaires().isReadOnly());
}

TEST_F(SubjectsTest, DeleteRemovesClassesOfEveryDayAndMarks) {
    addClass(QStringLiteral("Maths"), QStringLiteral("08h00"), QStringLiteral("09h00"), 1);
    addClass(QStringLiteral("Maths"), QStringLiteral("09h00"), QStringLiteral("10h00"), 1);
    addClass(QStringLiteral("SVT"), QStringLiteral("10h00"), QStringLiteral("11h00"), 1);
    addClass(QStringLiteral("Maths"), QStringLiteral("08h00"), QStringLiteral("09h00"), 5);
    addMark(QStringLiteral("Maths"), 12);
    addMark(QStringLiteral("Maths"), 12);
    addMark(QStringLiteral("maths"), 3);
    db.horaires().setFilter(DayFilter(3));  // a day without Maths is shown

    EXPECT_EQ(DeleteSubjectRows(db, QStringLiteral("Maths")), 5);

    EXPECT_EQ(diskClasses(), QStringList{QStringLiteral("SVT 10h00-11h00 1")});
    EXPECT_EQ(diskMarks(), QStringList{QStringLiteral("maths 3")});
    EXPECT_TRUE(db.horaires().isReadOnly());
    EXPECT_TRUE(db.resultats().isReadOnly());
}

}  // namespace
}  // namespace velmora::school
