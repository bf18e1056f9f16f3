#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include "reminders/ui/scrolling_label_widget.h"

namespace velmora::reminders {
namespace {

TEST(ScrollingLabel, PublishesItsPropertiesInOrder) {
    const QMetaObject& meta = TScrollingLabel::staticMetaObject;
    QStringList names;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names << QString::fromLatin1(meta.property(i).name());
    const QStringList expected = {QStringLiteral("Caption"),      QStringLiteral("BackGroundColor"),
                                  QStringLiteral("TextColor"),    QStringLiteral("LedOffColor"),
                                  QStringLiteral("TextFontName"), QStringLiteral("TextSize"),
                                  QStringLiteral("TextStyle"),    QStringLiteral("Offset"),
                                  QStringLiteral("Scroll"),       QStringLiteral("Scroll_Interval"),
                                  QStringLiteral("Scroll_Step"),  QStringLiteral("Screen_Mode"),
                                  QStringLiteral("Dot_Size"),     QStringLiteral("Blank_Size"),
                                  QStringLiteral("GoAndBack"),    QStringLiteral("Version"),
                                  QStringLiteral("ShowHint"),     QStringLiteral("Tag")};
    EXPECT_EQ(names, expected);
}

TEST(ScrollingLabel, Defaults) {
    TScrollingLabel label;
    EXPECT_EQ(label.size(), QSize(55, 25));
    EXPECT_FALSE(label.Caption().isEmpty());
    EXPECT_EQ(label.BackGroundColor(), label.palette().color(QPalette::Button));
    EXPECT_EQ(label.TextColor(), label.palette().color(QPalette::ButtonText));
    EXPECT_EQ(label.LedOffColor(), QColor(192, 192, 192));
    EXPECT_EQ(label.TextFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(label.TextSize(), 10);
    EXPECT_EQ(label.TextStyle(), TScrollingLabel::TFontStyles());
    EXPECT_EQ(label.Offset(), 0);
    EXPECT_FALSE(label.Scroll());
    EXPECT_EQ(label.Scroll_Interval(), 250);
    EXPECT_EQ(label.Scroll_Step(), 2);
    EXPECT_EQ(label.Screen_Mode(), TScrollingLabel::SmNormal);
    EXPECT_EQ(label.Dot_Size(), 2);
    EXPECT_EQ(label.Blank_Size(), 1);
    EXPECT_FALSE(label.GoAndBack());
    EXPECT_FALSE(label.Version().isEmpty());
    // Built from the default caption at creation.
    EXPECT_GE(label.TextWidth(), 55);
    EXPECT_EQ(label.SourceImage().width(), label.TextWidth());
}

TEST(ScrollingLabel, SettersClampThroughTheProperties) {
    struct Case {
        const char* property;
        int value, want;
    };
    const Case cases[] = {
        {"Dot_Size", 1, 2},
        {"Dot_Size", 25, 20},
        {"Dot_Size", 7, 7},
        {"Blank_Size", 0, 1},
        {"Blank_Size", 25, 20},
        {"Blank_Size", 3, 3},
        {"Scroll_Interval", 5, 10},
        {"Scroll_Interval", 0, 0},
        {"Scroll_Interval", 70000, 65535},
        {"Scroll_Interval", 50, 50},
        {"Scroll_Step", 0, 1},
        {"Scroll_Step", -4, -4},
        {"Offset", -5, -1 /* text width */},
        {"Offset", 100000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + std::to_string(c.value));
        TScrollingLabel label;
        label.setOffset(3);
        ASSERT_TRUE(label.setProperty(c.property, c.value));
        const int want = c.want == -1 ? label.TextWidth() : c.want;
        EXPECT_EQ(label.property(c.property).toInt(), want);
    }
}

TEST(ScrollingLabel, StepIsLimitedToTheTextWidth) {
    TScrollingLabel label;
    label.setScroll_Step(100000);
    EXPECT_EQ(label.Scroll_Step(), label.TextWidth());
    label.setScroll_Step(-100000);
    EXPECT_EQ(label.Scroll_Step(), -label.TextWidth());
}

TEST(ScrollingLabel, DotModeRebuildsAsLeds) {
    TScrollingLabel label;
    label.setCaption(QStringLiteral("LED"));
    const int textHeight = label.SourceImage().height();
    label.setScreen_Mode(TScrollingLabel::SmDot);
    EXPECT_EQ(label.SourceImage().height(), textHeight * 3 - 1);
    EXPECT_EQ(label.TextWidth() % 3, 0);
    label.setDot_Size(4);
    label.setBlank_Size(2);
    EXPECT_EQ(label.SourceImage().height(), textHeight * 6 - 1);
    EXPECT_EQ(label.TextWidth() % 6, 0);
}

TEST(ScrollingLabel, ResizeRebuildsAndCaptionKeepsOffset) {
    TScrollingLabel label;
    label.setCaption(QStringLiteral("Contrôle"));
    label.resize(400, 25);
    EXPECT_GE(label.TextWidth(), 400);
    label.setOffset(40);
    label.setCaption(QStringLiteral("Autre texte"));
    EXPECT_EQ(label.Offset(), 40);
}

TEST(ScrollingLabel, TicksMoveTheTextAndReportCycles) {
    TScrollingLabel label;
    QSignalSpy cycles(&label, &TScrollingLabel::OnZeroPos);
    const int width = label.TextWidth();
    label.setScroll_Step(2);
    label.setOffset(width - 3);
    label.ScrollTimerTick();
    EXPECT_EQ(label.Offset(), width - 1);
    EXPECT_EQ(cycles.count(), 0);
    label.ScrollTimerTick();
    EXPECT_EQ(label.Offset(), 0);
    EXPECT_EQ(cycles.count(), 1);

    label.setGoAndBack(true);
    label.setOffset(width - 1);
    label.ScrollTimerTick();
    EXPECT_EQ(cycles.count(), 2);
    EXPECT_EQ(label.Scroll_Step(), -2);
    EXPECT_EQ(label.Offset(), width - 1);
}

TEST(ScrollingLabel, TimerRunsOnlyWhileScrollingAndShown) {
    TScrollingLabel label;
    label.setScroll_Interval(10);
    label.setScroll(true);
    EXPECT_FALSE(label.TimerActive());  // not shown yet
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    EXPECT_TRUE(label.TimerActive());
    EXPECT_EQ(label.ScrollTimer().interval(), 10);
    const int before = label.Offset();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(QMetaObject::invokeMethod(&label.ScrollTimer(), "timeout"));
    EXPECT_NE(label.Offset(), before);
    EXPECT_EQ((label.Offset() - before) % 2, 0);

    label.setScroll_Interval(0);
    EXPECT_FALSE(label.TimerActive());
    label.setScroll_Interval(10);
    EXPECT_TRUE(label.TimerActive());
    label.setScroll(false);
    EXPECT_FALSE(label.TimerActive());
    label.setScroll(true);
    label.hide();
    EXPECT_FALSE(label.TimerActive());
}

TEST(ScrollingLabel, PaintsTheTurnedStripCentred) {
    TScrollingLabel label;
    label.resize(120, 40);
    label.setBackGroundColor(QColor(240, 202, 166));
    label.setTextColor(QColor(128, 0, 0));
    label.setCaption(QStringLiteral("Devoir"));
    label.setOffset(5);
    const QImage shot = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage view = label.ComposedView();
    const QRect target = label.TargetRect();
    EXPECT_EQ(target.top(), 20 - view.height() / 2);
    ASSERT_EQ(shot.size(), QSize(120, 40));
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(shot.pixel(x, target.top() + y), view.pixel(x, y)) << x << "," << y;
    // Outside the strip: the background colour.
    EXPECT_EQ(shot.pixel(0, 0), QColor(240, 202, 166).rgb());
    EXPECT_EQ(shot.pixel(119, 39), QColor(240, 202, 166).rgb());
    // The strip holds the text turned by 5: its first column is the source's sixth.
    for (int y = 0; y < view.height(); ++y)
        ASSERT_EQ(view.pixel(0, y), label.SourceImage().pixel(5, y));
}

}  // namespace
}  // namespace velmora::reminders
