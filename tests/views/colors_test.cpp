// The system colour integers the calendar pages are given in: red in the
// low byte.

#include <gtest/gtest.h>

#include "platform/desktop/win_color.h"

namespace velmora::views {
namespace {

TEST(WinColorTest, RedIsTheLowByte) {
    struct Case {
        unsigned value;
        QColor color;
    } cases[] = {
        {33023, QColor(255, 128, 0)},       // selected list button
        {16774360, QColor(216, 244, 255)},  // other buttons, holiday time line
        {15138815, QColor(255, 255, 230)},  // late list
        {0x0000FF, QColor(255, 0, 0)},     {0xFF0000, QColor(0, 0, 255)},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop::WinColor(c.value), c.color) << c.value;
}

}  // namespace
}  // namespace velmora::views
