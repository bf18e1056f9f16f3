#include "tasks/logic/range_selector.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace velmora::tasks {
namespace {

TEST(SelectorArithmetic, MouseXToBoundary) {
    struct Case {
        int x, boundary;
    };
    const Case cases[] = {{10, 0},   {14, 0},   {15, 1}, {20, 1},  {21, 2},  {232, 37},
                          {584, 95}, {585, 96}, {0, 0},  {-40, 0}, {700, 96}};
    for (const Case& c : cases) EXPECT_EQ(BoundaryAtX(c.x), c.boundary) << "x=" << c.x;
    EXPECT_EQ(XOfBoundary(0), 10);
    EXPECT_EQ(XOfBoundary(96), 586);
}

TEST(SelectorArithmetic, BoundaryToTimeAndHourText) {
    struct Case {
        int boundary, time;
        const char* text;
    };
    const Case cases[] = {{0, 0, "00h00"},     {1, 15, "00h15"},    {36, 900, "09h00"},
                          {37, 915, "09h15"},  {42, 1030, "10h30"}, {58, 1430, "14h30"},
                          {95, 2345, "23h45"}, {96, 2400, "24h00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimeOfBoundary(c.boundary), c.time) << c.boundary;
        EXPECT_EQ(HourTextOfTime(c.time), QString::fromLatin1(c.text));
        EXPECT_EQ(BoundaryOfTime(c.time), c.boundary);
        EXPECT_EQ(BoundaryOfHourText(QString::fromLatin1(c.text)), c.boundary);
    }
    EXPECT_EQ(BoundaryOfHourText(u"9h15"), 37);   // one hour digit
    EXPECT_EQ(BoundaryOfHourText(u"10h20"), 41);  // rounded down to its quarter
    EXPECT_FALSE(BoundaryOfHourText(u"").has_value());
    EXPECT_FALSE(BoundaryOfHourText(u"midi").has_value());
    EXPECT_EQ(BoundaryOfHourText(u"99h00"), 96);  // kept on the bar
}

TEST(SelectorMouse, PressesOutsideTheBarAreIgnored) {
    RangeSelector s;
    using E = RangeSelector::Effect;
    for (QPoint p : {QPoint(9, 25), QPoint(586, 25), QPoint(100, 19), QPoint(100, 32)}) {
        EXPECT_EQ(s.press(p, true), E::None) << p.x() << "," << p.y();
        EXPECT_FALSE(s.dragging());
    }
    EXPECT_EQ(s.start(), 36);
    EXPECT_EQ(s.end(), 48);
    EXPECT_EQ(s.move(300), E::None);  // not dragging
    EXPECT_EQ(s.release(), E::None);
}

TEST(SelectorMouse, LeftDragWritesOnPressAndRelease) {
    RangeSelector s;
    using E = RangeSelector::Effect;
    // Press at 14h30 (boundary 58), beyond the old end: the end follows.
    EXPECT_EQ(s.press({XOfBoundary(58) + 2, 25}, true), E::RepaintAndWrite);
    EXPECT_TRUE(s.dragging());
    EXPECT_EQ(s.start(), 58);
    EXPECT_EQ(s.end(), 58);
    EXPECT_EQ(s.move(XOfBoundary(62)), E::Repaint);
    EXPECT_EQ(s.move(XOfBoundary(64)), E::Repaint);
    EXPECT_EQ(s.release(), E::RepaintAndWrite);
    EXPECT_FALSE(s.dragging());
    EXPECT_EQ(s.start(), 58);
    EXPECT_EQ(s.end(), 64);
    const auto w = s.write(true);
    EXPECT_EQ(w.debut, QStringLiteral("14h30"));
    EXPECT_EQ(w.fin, QStringLiteral("16h00"));
    EXPECT_EQ(s.lastStart(), 1430);
    EXPECT_EQ(s.lastEnd(), 1600);
}

TEST(SelectorMouse, DragLeftPastTheStartLeavesAnEmptyRangeThenGrowsFromIt) {
    RangeSelector s;
    s.press({XOfBoundary(40), 25}, true);
    s.move(XOfBoundary(30));  // left of the start
    EXPECT_EQ(s.start(), 30);
    EXPECT_EQ(s.end(), 30);
    s.move(XOfBoundary(34));
    EXPECT_EQ(s.start(), 30);
    EXPECT_EQ(s.end(), 34);
    s.move(-200);  // anywhere while dragging, even off the bar
    EXPECT_EQ(s.start(), 0);
    EXPECT_EQ(s.end(), 0);
    s.release();
    const auto w = s.write(true);
    EXPECT_EQ(w.debut, QStringLiteral("00h00"));
    EXPECT_EQ(w.fin, QStringLiteral("00h00"));
}

TEST(SelectorMouse, OtherButtonsSetTheEndWithoutDragging) {
    RangeSelector s;  // 36..48
    using E = RangeSelector::Effect;
    EXPECT_EQ(s.press({XOfBoundary(60), 25}, false), E::RepaintAndWrite);
    EXPECT_FALSE(s.dragging());
    EXPECT_EQ(s.start(), 36);
    EXPECT_EQ(s.end(), 60);
    s.press({XOfBoundary(20), 25}, false);  // before the start: empty range there
    EXPECT_EQ(s.start(), 20);
    EXPECT_EQ(s.end(), 20);
    EXPECT_EQ(s.move(XOfBoundary(50)), E::None);
}

TEST(SelectorState, WholeDayWritesBlanksAndKeepsTheLastTimes) {
    RangeSelector s;
    s.setRange(0, 96);
    auto w = s.write(true);
    EXPECT_EQ(w.debut, QStringLiteral("00h00"));
    EXPECT_EQ(w.fin, QStringLiteral("24h00"));
    s.clearLastWritten();
    w = s.write(false);
    EXPECT_TRUE(w.debut.isEmpty());
    EXPECT_TRUE(w.fin.isEmpty());
    EXPECT_EQ(s.lastStart(), 0);
    EXPECT_EQ(s.lastEnd(), 0);
}

TEST(SelectorState, InitialisationTakesBackTheLastWrittenTimes) {
    RangeSelector s;
    s.setRange(37, 42);
    s.write(true);
    s.setRange(1, 2);
    s.initialise(false);
    EXPECT_EQ(s.start(), 36);
    EXPECT_EQ(s.end(), 48);
    s.initialise(true);
    EXPECT_EQ(s.start(), 37);
    EXPECT_EQ(s.end(), 42);
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST(SelectorPaint, RangeCellsLinesAndOutline) {
    QImage image(kSelectorWidth, kSelectorHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        PaintRangeSelector(p, 37, 40);
    }
    const QColor green(192, 255, 224), yellow(255, 254, 221);
    const int x37 = XOfBoundary(37), x40 = XOfBoundary(40);
    EXPECT_EQ(At(image, x37 + 3, 26), green);
    EXPECT_EQ(At(image, XOfBoundary(39) + 5, 31), green);
    EXPECT_EQ(At(image, XOfBoundary(40) + 1, 21), yellow);
    EXPECT_EQ(At(image, XOfBoundary(36) + 3, 26), yellow);
    EXPECT_EQ(At(image, XOfBoundary(0) + 1, 21), yellow);
    EXPECT_EQ(At(image, XOfBoundary(95) + 5, 31), yellow);
    EXPECT_EQ(At(image, x37, 25), QColor(Qt::red));
    EXPECT_EQ(At(image, x40, 25), QColor(Qt::red));
    EXPECT_EQ(At(image, XOfBoundary(38), 25), QColor(192, 192, 192));  // quarter: silver
    EXPECT_EQ(At(image, XOfBoundary(36), 25), QColor(128, 128, 128));  // hour: grey
    // The hour line reaches three pixels above the bar, not four.
    EXPECT_EQ(At(image, XOfBoundary(44), 18), QColor(128, 128, 128));
    EXPECT_EQ(At(image, XOfBoundary(44), 17), QColor(Qt::white));
    EXPECT_EQ(At(image, XOfBoundary(45), 19), QColor(Qt::white));
    // The outline.
    EXPECT_EQ(At(image, 300, 20), QColor(Qt::black));
    EXPECT_EQ(At(image, 301, 32), QColor(Qt::black));
    EXPECT_EQ(At(image, 11, 20), QColor(Qt::black));
    // The hour lines are drawn over it; the range lines stop below the top.
    EXPECT_EQ(At(image, 10, 20), QColor(128, 128, 128));
    EXPECT_EQ(At(image, 586, 26), QColor(128, 128, 128));
    EXPECT_EQ(At(image, XOfBoundary(38), 20), QColor(Qt::black));
    // Hour numbers, maroon, above the bar.
    bool maroon = false;
    for (int y = 4; y < 17; ++y)
        for (int x = XOfBoundary(48) - 8; x < XOfBoundary(48) + 8; ++x)
            if (At(image, x, y).red() > 60 && At(image, x, y).green() < 60) maroon = true;
    EXPECT_TRUE(maroon);
}

TEST(SelectorPaint, AnEmptyRangeHasNoGreenAndOutOfBarBoundsAreClamped) {
    QImage image(kSelectorWidth, kSelectorHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        PaintRangeSelector(p, -5, 200);
    }
    EXPECT_EQ(At(image, XOfBoundary(0) + 3, 26), QColor(192, 255, 224));
    EXPECT_EQ(At(image, XOfBoundary(95) + 3, 26), QColor(192, 255, 224));
    EXPECT_EQ(At(image, XOfBoundary(96), 26), QColor(Qt::red));
    image.fill(Qt::white);
    {
        QPainter p(&image);
        PaintRangeSelector(p, 50, 50);
    }
    for (int k = 0; k < 96; ++k)
        EXPECT_EQ(At(image, XOfBoundary(k) + 3, 26), QColor(255, 254, 221)) << k;
    EXPECT_EQ(At(image, XOfBoundary(50), 26), QColor(Qt::red));
}

}  // namespace
}  // namespace velmora::tasks
