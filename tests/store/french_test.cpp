#include "store/french.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace velmora::store {
namespace {

// Switches the default locale for one test and puts it back.
class MachineLocale {
public:
    explicit MachineLocale(QLocale::Language language) : saved_(QLocale()) {
        QLocale::setDefault(QLocale(language));
    }
    ~MachineLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

class FrenchWhateverTheMachine : public ::testing::TestWithParam<QLocale::Language> {};

TEST_P(FrenchWhateverTheMachine, NamesAndFormats) {
    MachineLocale machine(GetParam());
    EXPECT_EQ(LongMonthName(1), QStringLiteral("janvier"));
    EXPECT_EQ(LongMonthName(2), QStringLiteral("février"));
    EXPECT_EQ(LongMonthName(8), QStringLiteral("août"));
    EXPECT_EQ(LongMonthName(12), QStringLiteral("décembre"));
    EXPECT_EQ(ShortMonthName(2), QStringLiteral("févr."));
    EXPECT_EQ(LongDayName(1), QStringLiteral("lundi"));
    EXPECT_EQ(LongDayName(7), QStringLiteral("dimanche"));
    EXPECT_EQ(LongDate(QDate(2008, 1, 1)), QStringLiteral("mardi 1 janvier 2008"));
    EXPECT_EQ(LongDate(QDate(2026, 12, 24)), QStringLiteral("jeudi 24 décembre 2026"));
    EXPECT_EQ(ShortDate(QDate(2008, 1, 1)), QStringLiteral("01/01/2008"));
    EXPECT_EQ(FormatDate(QDate(2000, 3, 1), QStringLiteral("MMMM")), QStringLiteral("mars"));
    EXPECT_EQ(MonthFromName(u"août"), 8);
}

INSTANTIATE_TEST_SUITE_P(Locales, FrenchWhateverTheMachine,
                         ::testing::Values(QLocale::English, QLocale::German, QLocale::French));

TEST(MonthFromName, EveryMonthBackToItsNumber) {
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthFromName(LongMonthName(m)), m);
}

TEST(MonthFromName, ExactSpellingOnly) {
    EXPECT_EQ(MonthFromName(u"Janvier"), 0);  // case-sensitive
    EXPECT_EQ(MonthFromName(u"aout"), 0);
    EXPECT_EQ(MonthFromName(u"janvier "), 0);
    EXPECT_EQ(MonthFromName(u"January"), 0);
    EXPECT_EQ(MonthFromName(u""), 0);
}

TEST(ParseShortDate, ReadsTypedDates) {
    EXPECT_EQ(ParseShortDate(u"01/01/2008"), QDate(2008, 1, 1));
    EXPECT_EQ(ParseShortDate(u"1/2/2008"), QDate(2008, 2, 1));
    EXPECT_EQ(ParseShortDate(u" 29/02/2024 "), QDate(2024, 2, 29));
    EXPECT_FALSE(ParseShortDate(u"29/02/2023").isValid());
    EXPECT_FALSE(ParseShortDate(u"").isValid());
    EXPECT_FALSE(ParseShortDate(u"2008-01-01").isValid());
    EXPECT_FALSE(ParseShortDate(u"32/01/2008").isValid());
}

}  // namespace
}  // namespace velmora::store
