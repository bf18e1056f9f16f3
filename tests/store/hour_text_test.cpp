#include "store/hour_text.h"

#include <gtest/gtest.h>

namespace velmora::store {
namespace {

struct ParseCase {
    const char* name;
    const char16_t* text;
    bool ok;
    int hour;
    int minute;
};

class ParseHourTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseHourTextTest, Reads) {
    const ParseCase& c = GetParam();
    const auto hm = ParseHourText(QStringView(c.text));
    ASSERT_EQ(hm.has_value(), c.ok) << c.name;
    if (c.ok) {
        EXPECT_EQ(hm->hour, c.hour);
        EXPECT_EQ(hm->minute, c.minute);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseHourTextTest,
                         ::testing::Values(ParseCase{"TwoDigits", u"08h30", true, 8, 30},
                                           ParseCase{"OneHourDigit", u"8h30", true, 8, 30},
                                           ParseCase{"PaddedAsStored", u"8h30 ", true, 8, 30},
                                           ParseCase{"Midnight", u"00h00", true, 0, 0},
                                           ParseCase{"LatestEnd", u"24h00", true, 24, 0},
                                           ParseCase{"AnyMinute", u"13h07", true, 13, 7},
                                           ParseCase{"Blank", u"     ", false, 0, 0},
                                           ParseCase{"Empty", u"", false, 0, 0},
                                           ParseCase{"NoSeparator", u"0830", false, 0, 0},
                                           ParseCase{"Colon", u"08:30", false, 0, 0},
                                           ParseCase{"ThreeHourDigits", u"108h30", false, 0, 0},
                                           ParseCase{"OneMinuteDigit", u"08h3", false, 0, 0},
                                           ParseCase{"HourTooLarge", u"25h00", false, 0, 0},
                                           ParseCase{"PastLatestEnd", u"24h15", false, 0, 0},
                                           ParseCase{"MinuteTooLarge", u"08h60", false, 0, 0},
                                           ParseCase{"Sign", u"-8h30", false, 0, 0},
                                           ParseCase{"Letters", u"ahbc", false, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HourText, WritesTwoDigitHourAndMinutes) {
    EXPECT_EQ(HourText(8, 5), QStringLiteral("08h05"));
    EXPECT_EQ(HourText(7, 5), QStringLiteral("07h05"));
    EXPECT_EQ(HourText(0, 0), QStringLiteral("00h00"));
    EXPECT_EQ(HourText(12, 30), QStringLiteral("12h30"));
    EXPECT_EQ(HourText(23, 59), QStringLiteral("23h59"));
    EXPECT_EQ(HourText(24, 0), QStringLiteral("24h00"));
}

TEST(HourText, QuarterIndexAndBack) {
    EXPECT_EQ(QuarterIndex(0, 0), 0);
    EXPECT_EQ(QuarterIndex(10, 0), 40);
    EXPECT_EQ(QuarterIndex(10, 20), 41);  // rounded down
    EXPECT_EQ(QuarterIndex(10, 59), 43);
    EXPECT_EQ(QuarterIndex(24, 0), 96);
    EXPECT_EQ(QuarterIndex(u"9h45"), 39);
    EXPECT_EQ(QuarterIndex(u""), std::nullopt);
    EXPECT_EQ(HourTextOfQuarter(0), QStringLiteral("00h00"));
    EXPECT_EQ(HourTextOfQuarter(58), QStringLiteral("14h30"));
    EXPECT_EQ(HourTextOfQuarter(96), QStringLiteral("24h00"));
    for (int q = 0; q <= 96; ++q) EXPECT_EQ(QuarterIndex(HourTextOfQuarter(q)), q);
}

struct SpanCase {
    const char* name;
    const char16_t* start;
    const char16_t* end;
    bool covers;
    int first;
    int last;
};

class SpanOfTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanOfTest, Covers) {
    const SpanCase& c = GetParam();
    const auto span = SpanOf(QStringView(c.start), QStringView(c.end));
    ASSERT_EQ(span.has_value(), c.covers) << c.name;
    if (c.covers) {
        EXPECT_EQ(span->first, c.first);
        EXPECT_EQ(span->last, c.last);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpanOfTest,
    ::testing::Values(SpanCase{"EndOnQuarterStopsBefore", u"09h00", u"10h00", true, 36, 39},
                      SpanCase{"EndInsideQuarterCoversIt", u"09h00", u"10h20", true, 36, 41},
                      SpanCase{"StartOnTheHour", u"10h00", u"11h00", true, 40, 43},
                      SpanCase{"OneQuarter", u"14h30", u"14h45", true, 58, 58},
                      SpanCase{"UntilMidnight", u"23h00", u"24h00", true, 92, 95},
                      SpanCase{"OneDigitHours", u"8h00", u"9h00", true, 32, 35},
                      SpanCase{"SameStartAndEnd", u"10h00", u"10h00", false, 0, 0},
                      SpanCase{"EndBeforeStart", u"11h00", u"10h00", false, 0, 0},
                      SpanCase{"BlankEnd", u"10h00", u"", false, 0, 0},
                      SpanCase{"BlankStart", u"", u"10h00", false, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velmora::store
