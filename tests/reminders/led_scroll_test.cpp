#include "reminders/logic/led_scroll.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::reminders {
namespace {

LedScroll WithWidth(int width, int step = 2, int offset = 0) {
    LedScroll scroll;
    scroll.setTextWidth(width);
    scroll.setStep(step);
    scroll.setOffset(offset);
    return scroll;
}

TEST(LedScroll, OffsetSetterClamps) {
    struct Case {
        const char* name;
        int value, want;
    };
    const Case cases[] = {
        {"inside", 50, 50},    {"text_width", 100, 100}, {"above", 101, 0},
        {"negative", -5, 100}, {"zero", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LedScroll scroll = WithWidth(100, 2, 7);
        scroll.setOffset(c.value);
        EXPECT_EQ(scroll.offset(), c.want);
    }
}

TEST(LedScroll, StepSetterClamps) {
    struct Case {
        const char* name;
        int value, want;
    };
    const Case cases[] = {
        {"zero", 0, 1},       {"above_width", 150, 100}, {"below_minus_width", -150, -100},
        {"negative", -3, -3}, {"width", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LedScroll scroll = WithWidth(100, 5);
        scroll.setStep(c.value);
        EXPECT_EQ(scroll.step(), c.want);
    }
}

TEST(LedScroll, EqualValueDoesNothing) {
    LedScroll scroll = WithWidth(100, 2, 10);
    EXPECT_FALSE(scroll.setOffset(10));
    EXPECT_FALSE(scroll.setStep(2));
    EXPECT_TRUE(scroll.setOffset(12));
}

std::vector<int> Offsets(LedScroll& scroll, int ticks, int* cycles) {
    std::vector<int> seen;
    for (int i = 0; i < ticks; ++i) {
        if (scroll.Tick()) ++*cycles;
        seen.push_back(scroll.offset());
    }
    return seen;
}

TEST(LedScroll, ForwardCycleEndsAtTheTextWidth) {
    LedScroll scroll = WithWidth(7, 2);
    int cycles = 0;
    EXPECT_EQ(Offsets(scroll, 5, &cycles), (std::vector<int>{2, 4, 6, 0, 2}));
    EXPECT_EQ(cycles, 1);
}

TEST(LedScroll, BackwardCycleEndsAtZero) {
    LedScroll scroll = WithWidth(6, -2, 3);
    int cycles = 0;
    EXPECT_EQ(Offsets(scroll, 4, &cycles), (std::vector<int>{1, 6, 4, 2}));
    EXPECT_EQ(cycles, 1);
}

TEST(LedScroll, OneCyclePerPaddedWidth) {
    // The alert window's ticker: a 290-pixel strip, 2 pixels a tick.
    LedScroll scroll = WithWidth(290, 2, 148);
    int cycles = 0;
    Offsets(scroll, 71, &cycles);
    EXPECT_EQ(cycles, 1);  // 148 + 71 * 2 = 290: back to the start
    EXPECT_EQ(scroll.offset(), 0);
    Offsets(scroll, 144, &cycles);
    EXPECT_EQ(cycles, 1);
    Offsets(scroll, 1, &cycles);
    EXPECT_EQ(cycles, 2);
}

TEST(LedScroll, GoAndBackReversesAfterEachCycle) {
    LedScroll scroll = WithWidth(10, 2);
    scroll.setGoAndBack(true);
    int cycles = 0;
    Offsets(scroll, 5, &cycles);  // 2 4 6 8 10 -> cycle
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(scroll.step(), -2);
    EXPECT_EQ(scroll.offset(), 9);
    EXPECT_EQ(Offsets(scroll, 5, &cycles), (std::vector<int>{7, 5, 3, 1, 1}));
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(scroll.step(), 2);
}

TEST(LedScroll, NewWidthKeepsOffsetUntilTheNextTick) {
    LedScroll scroll = WithWidth(300, 2, 250);
    scroll.setTextWidth(100);
    EXPECT_EQ(scroll.offset(), 250);
    EXPECT_TRUE(scroll.Tick());
    EXPECT_EQ(scroll.offset(), 0);
}

TEST(LedScroll, NoTextNeverStopsTheStep) {
    LedScroll scroll;
    scroll.setStep(0);
    EXPECT_EQ(scroll.step(), 1);
    scroll.setTextWidth(0);
    EXPECT_TRUE(scroll.Tick());
    EXPECT_EQ(scroll.offset(), 0);
}

}  // namespace
}  // namespace velmora::reminders
