#include "common/clock.h"

#include <gtest/gtest.h>

TEST(Clock, PinnedTimeIsReturnedUntilReleased) {
    velmora::Clock clock;
    const QDateTime pinned(QDate(2008, 5, 1), QTime(14, 15));
    clock.setFixed(pinned);
    EXPECT_EQ(clock.now(), pinned);
    EXPECT_EQ(clock.today(), QDate(2008, 5, 1));
    clock.setFixed(QDateTime());
    EXPECT_NE(clock.today(), QDate(2008, 5, 1));
}
