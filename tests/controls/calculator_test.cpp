#include "controls/calculator.h"

#include <gtest/gtest.h>

namespace velmora::dataaware {
namespace {

TEST(CalculatorTest, KeySequences) {
    struct Case {
        const char* name;
        std::optional<double> start;
        const char* keys;
        QString display;
        std::optional<double> result;
    };
    const Case cases[] = {
        {"OutOfFortyToTwenty", 30, "/40*20=", QStringLiteral("15"), 15},
        {"ChainedLeftToRight", std::nullopt, "2+3*4=", QStringLiteral("20"), 20},
        {"DecimalComma", std::nullopt, "12,5+0,25=", QStringLiteral("12,75"), 12.75},
        {"OneCommaOnly", std::nullopt, "1,,5", QStringLiteral("1,5"), 1.5},
        {"PendingAppliedByResult", 8, "+4", QStringLiteral("4"), 12},
        {"OperatorChangedBeforeNumber", 10, "+-2=", QStringLiteral("8"), 8},
        {"Backspace", std::nullopt, "123<", QStringLiteral("12"), 12},
        {"ClearStartsAgain", 7, "C5", QStringLiteral("5"), 5},
        {"DivisionByZero", 5, "/0=", QStringLiteral("Erreur"), std::nullopt},
        {"DigitAfterErrorStartsAgain", 5, "/0=3", QStringLiteral("3"), 3},
        {"OtherKeysIgnored", std::nullopt, "4x%=", QStringLiteral("4"), 4},
    };
    for (const Case& c : cases) {
        Calculator calc;
        calc.reset(c.start);
        for (const char* k = c.keys; *k; ++k) calc.press(QLatin1Char(*k));
        EXPECT_EQ(calc.display(), c.display) << c.name;
        EXPECT_EQ(calc.result(), c.result) << c.name;
    }
}

}  // namespace
}  // namespace velmora::dataaware
