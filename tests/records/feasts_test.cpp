#include "records/logic/feasts.h"

#include <gtest/gtest.h>

#include "records/logic/periodic.h"

namespace velmora::records {
namespace {

TEST(FeastDateTest, StoredFields) {
    const struct {
        QDate date;
        bool keepYear;
        const char* jour;
        const char* mois;
        const char* annee;
    } cases[] = {
        {QDate(1990, 3, 5), true, "5", "mars", "1990"},
        {QDate(1990, 3, 5), false, "5", "mars", ""},
        {QDate(2024, 2, 29), false, "29", "février", ""},
        {QDate(2008, 12, 25), true, "25", "décembre", "2008"},
        {QDate(2031, 8, 1), true, "1", "août", "2031"},
    };
    for (const auto& c : cases) {
        const FeastDate f = StoreFeastDate(c.date, c.keepYear);
        EXPECT_EQ(f.jour, QString::fromUtf8(c.jour));
        EXPECT_EQ(f.mois, QString::fromUtf8(c.mois));
        EXPECT_EQ(f.annee, QString::fromUtf8(c.annee));
        EXPECT_EQ(f.flag, c.keepYear);
    }
}

TEST(FeastDateTest, DateShownWhenAModificationBegins) {
    const struct {
        const char* name;
        const char* jour;
        const char* mois;
        const char* annee;
        QDate shown;
    } cases[] = {
        {"WithYear", "5", "mars", "1990", QDate(1990, 3, 5)},
        {"WithoutYear", "5", "mars", "", QDate(2026, 3, 5)},
        {"LeapDayWithoutYear", "29", "février", "", QDate(2028, 2, 29)},
        {"LeapDayOfALeapYear", "29", "février", "2024", QDate(2024, 2, 29)},
        {"LeapDayOfACommonYear", "29", "février", "2023", QDate()},
        {"UnknownMonth", "5", "March", "", QDate()},
        {"MonthInCapitals", "5", "Mars", "", QDate()},
        {"NoDay", "", "mars", "", QDate()},
        {"DayZero", "0", "mars", "", QDate()},
        {"DayOutOfTheMonth", "31", "avril", "", QDate()},
        {"LettersForTheDay", "5a", "mars", "", QDate()},
        {"LettersForTheYear", "5", "mars", "19x0", QDate()},
        {"PaddedFields", " 5", "mars ", "1990", QDate(1990, 3, 5)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeastDateToShow(QString::fromUtf8(c.jour), QString::fromUtf8(c.mois),
                                  QString::fromUtf8(c.annee), 2026),
                  c.shown)
            << c.name;
}

TEST(PeriodicTest, RulesAndTheNthDayCheck) {
    const QStringList rules = PeriodicRules();
    ASSERT_EQ(rules.size(), 12);
    EXPECT_EQ(rules.first(), QStringLiteral("Chaque lundi"));
    EXPECT_EQ(rules.at(kNthDayRule), QStringLiteral("Chaque Nième jour du mois"));
    const struct {
        const char* typed;
        std::optional<int> n;
    } cases[] = {
        {"15", 15}, {"1", 1},   {"31", 31}, {"05", 5},   {" 7", 7},
        {"0", {}},  {"32", {}}, {"", {}},   {"  ", {}},  {"ab", {}},
        {"1a", {}}, {"-1", {}}, {"+5", {}}, {"100", {}}, {"٣", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadNthDay(QString::fromUtf8(c.typed)), c.n) << c.typed;
}

}  // namespace
}  // namespace velmora::records
