#include "reminders/logic/led_render.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace velmora::reminders {
namespace {

const QColor kBackground(240, 202, 166);
const QColor kText(128, 0, 0);
const QColor kLedOff(192, 192, 192);

LedLook Look(bool dot, int dotSize = 2, int blankSize = 1) {
    LedLook look;
    look.background = kBackground;
    look.text = kText;
    look.ledOff = kLedOff;
    look.font = QFont(QStringLiteral("Arial"), 10);
    look.dotMode = dot;
    look.dotSize = dotSize;
    look.blankSize = blankSize;
    return look;
}

QRgb Rgb(const QColor& c) { return c.rgb(); }

// A text image drawn by hand: a lit pixel of exactly the text colour, an
// anti-aliased one a shade off, the rest background.
QImage HandText(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

TEST(LedImage, GeometryFollowsPitch) {
    struct Case {
        const char* name;
        int w, h, dot, blank, wantW, wantH;
    };
    const Case cases[] = {
        {"dot2_blank1_100x16", 100, 16, 2, 1, 297, 47},
        {"dot4_blank2_10x5", 10, 5, 4, 2, 54, 29},
        {"dot20_blank20_3x2", 3, 2, 20, 20, 80, 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage leds = RenderLedImage(HandText(c.w, c.h), Look(true, c.dot, c.blank));
        EXPECT_EQ(leds.width(), c.wantW);
        EXPECT_EQ(leds.height(), c.wantH);
        EXPECT_EQ(leds.width() % (c.dot + c.blank), 0);
    }
}

TEST(LedImage, OnlyExactTextPixelsLight) {
    QImage text = HandText(100, 16);
    text.setPixel(10, 5, Rgb(kText));
    text.setPixel(20, 5, qRgb(129, 0, 0));  // anti-aliased edge: one shade off
    text.setPixel(0, 0, Rgb(kText));        // first row and column: cut LED
    const QImage leds = RenderLedImage(text, Look(true, 2, 1));
    ASSERT_EQ(leds.size(), QSize(297, 47));

    // Dot 2: the LED of (x, y) covers pixels x*3-1..x*3, y*3-1..y*3.
    for (int dy : {-1, 0})
        for (int dx : {-1, 0}) EXPECT_EQ(leds.pixel(30 + dx, 15 + dy), Rgb(kText));
    EXPECT_EQ(leds.pixel(60, 15), Rgb(kLedOff));
    EXPECT_EQ(leds.pixel(59, 14), Rgb(kLedOff));
    EXPECT_EQ(leds.pixel(0, 0), Rgb(kText));
    // Blanks between LEDs keep the background.
    EXPECT_EQ(leds.pixel(31, 15), Rgb(kBackground));
    EXPECT_EQ(leds.pixel(30, 16), Rgb(kBackground));
    // Every other LED is unlit.
    EXPECT_EQ(leds.pixel(33, 15), Rgb(kLedOff));
    EXPECT_EQ(leds.pixel(3, 3), Rgb(kLedOff));
}

TEST(LedImage, LargeDotsAreRound) {
    QImage text = HandText(4, 4);
    text.setPixel(1, 1, Rgb(kText));
    const QImage leds = RenderLedImage(text, Look(true, 6, 2));
    // LED (1, 1): box 8-3 .. 8+3 on both axes.
    EXPECT_EQ(leds.pixel(8, 8), Rgb(kText));
    EXPECT_EQ(leds.pixel(5, 8), Rgb(kText));
    EXPECT_EQ(leds.pixel(5, 5), Rgb(kBackground));  // corner of the box
    EXPECT_EQ(leds.pixel(10, 8), Rgb(kText));
    EXPECT_EQ(leds.pixel(10, 10), Rgb(kBackground));
    EXPECT_EQ(leds.pixel(11, 8), Rgb(kBackground));  // right edge excluded
}

TEST(LedImage, RenderedTextLightsItsSolidPixelsOnly) {
    const LedLook look = Look(true, 2, 1);
    const QImage text = RenderTextImage(QStringLiteral("Wagon"), look);
    ASSERT_FALSE(text.isNull());
    const QImage leds = RenderLedImage(text, look);
    int exact = 0;
    int shaded = 0;
    int litLeds = 0;
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width() - 1; ++x) {
            const QRgb p = text.pixel(x, y);
            if (p == Rgb(kText))
                ++exact;
            else if (p != Rgb(kBackground))
                ++shaded;
            // The LED's lower-right pixel (x*3, y*3) is never cut.
            if (leds.pixel(x * 3, y * 3) == Rgb(kText)) ++litLeds;
        }
    }
    EXPECT_GT(exact, 0);
    EXPECT_EQ(litLeds, exact);
    // The font is anti-aliased here: shaded pixels exist and stay unlit.
    EXPECT_GT(shaded, 0);
}

TEST(SourceImage, NormalModePadsToTheControlWidth) {
    const LedLook look = Look(false);
    const QFontMetrics fm(look.font);
    struct Case {
        const char* name;
        QString caption;
        int controlWidth;
    };
    const Case cases[] = {
        {"short", QStringLiteral("...."), 281},
        {"empty", QString(), 55},
        {"accents", QStringLiteral("Réunion élèves à 14h30"), 281},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString padded = PadCaption(c.caption, look.font, c.controlWidth);
        EXPECT_TRUE(padded.startsWith(c.caption));
        EXPECT_GE(fm.horizontalAdvance(padded), c.controlWidth);
        // Blanks only, and no more than needed.
        EXPECT_EQ(padded.mid(c.caption.size()).trimmed(), QString());
        EXPECT_LT(fm.horizontalAdvance(padded.chopped(1)), c.controlWidth);
        const QImage source = BuildSourceImage(c.caption, look, c.controlWidth);
        EXPECT_EQ(source.width(), fm.horizontalAdvance(padded));
        EXPECT_EQ(source.height(), fm.height());
    }
}

TEST(SourceImage, LongCaptionIsNotPadded) {
    const LedLook look = Look(false);
    const QString caption = QStringLiteral("Rendre le devoir de mathématiques avant vendredi");
    EXPECT_EQ(PadCaption(caption, look.font, 55), caption);
}

TEST(SourceImage, DotModePadsToWidthOverDotSize) {
    const LedLook look = Look(true, 4, 1);
    const QFontMetrics fm(look.font);
    const QString padded = PadCaption(QStringLiteral("A"), look.font, 281.0 / 4);
    EXPECT_GE(fm.horizontalAdvance(padded), 281.0 / 4);
    EXPECT_LT(fm.horizontalAdvance(padded.chopped(1)), 281.0 / 4);
    const QImage source = BuildSourceImage(QStringLiteral("A"), look, 281);
    EXPECT_EQ(source.width(), (fm.horizontalAdvance(padded) - 1) * 5);
    EXPECT_EQ(source.height(), fm.height() * 5 - 1);
}

TEST(SourceImage, WidthStaysWithinSixteenBits) {
    const QString huge(20000, u'W');
    for (bool dot : {false, true}) {
        SCOPED_TRACE(dot ? "dot" : "normal");
        const QImage source = BuildSourceImage(huge, Look(dot, 2, 1), 281);
        ASSERT_FALSE(source.isNull());
        EXPECT_LE(source.width(), kMaxTextWidth);
        EXPECT_GT(source.width(), kMaxTextWidth - 200);
    }
}

// A strip whose every column has its own colour, to follow where it goes.
QImage Columns(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) image.setPixel(x, y, qRgb(x, y, 7));
    return image;
}

TEST(ComposeView, TurnsLeftByTheOffset) {
    const QImage source = Columns(10, 3);
    struct Case {
        const char* name;
        int offset;
        int sourceColumnAtZero;
    };
    const Case cases[] = {
        {"zero", 0, 0}, {"three", 3, 3}, {"width", 10, 0}, {"beyond", 13, 3}, {"negative", -2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage view;
        ComposeView(source, c.offset, view);
        ASSERT_EQ(view.size(), source.size());
        for (int x = 0; x < 10; ++x) {
            const int from = (c.sourceColumnAtZero + x) % 10;
            for (int y = 0; y < 3; ++y) ASSERT_EQ(view.pixel(x, y), source.pixel(from, y)) << x;
        }
    }
}

TEST(ComposeView, EmptySourceGivesEmptyView) {
    QImage view = Columns(4, 4);
    ComposeView(QImage(), 5, view);
    EXPECT_TRUE(view.isNull());
}

}  // namespace
}  // namespace velmora::reminders
