#include "platform/images/image_list.h"

#include <gtest/gtest.h>

#include <QImage>

namespace velmora {
namespace {

int OpaquePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

TEST(ImageList, EveryPictureIsDrawnAndCrispAtHighDensity) {
    for (int i = 0; i < kImgCount; ++i) {
        const QPixmap one = ImageListPixmap(i, 1.0);
        ASSERT_EQ(one.size(), QSize(16, 16)) << i;
        EXPECT_GT(OpaquePixels(one.toImage()), 20) << i;
        const QPixmap two = ImageListPixmap(i, 2.0);
        EXPECT_EQ(two.size(), QSize(32, 32)) << i;  // device pixels, drawn at that size
        EXPECT_EQ(two.deviceIndependentSize(), QSizeF(16, 16)) << i;
        EXPECT_FALSE(ImageListIcon(i).isNull()) << i;
    }
    EXPECT_TRUE(ImageListPixmap(-1).isNull());
    EXPECT_TRUE(ImageListPixmap(kImgCount).isNull());
    EXPECT_TRUE(ImageListIcon(kImgCount).isNull());
}

TEST(ImageList, PriorityPicturesDifferFromEachOther) {
    for (int a = kImgPriorityFirst; a <= kImgCake; ++a)
        for (int b = a + 1; b <= kImgCake; ++b)
            EXPECT_NE(ImageListPixmap(a).toImage(), ImageListPixmap(b).toImage()) << a << " " << b;
    // The traffic lights: red lit on 17, green lit on 19.
    const QImage red = ImageListPixmap(kImgRed, 4.0).toImage();
    const QImage green = ImageListPixmap(kImgGreen, 4.0).toImage();
    const QColor top = red.pixelColor(32, 13);
    const QColor bottom = green.pixelColor(32, 51);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.green(), 80);
    EXPECT_GT(bottom.green(), 150);
    EXPECT_LT(bottom.red(), 80);
}

TEST(ImageList, DisabledIconIsGreyed) {
    const QIcon icon = ImageListIcon(kImgGreen);
    const QImage normal = icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    EXPECT_NE(normal, disabled);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor c = disabled.pixelColor(x, y);
            EXPECT_EQ(c.red(), c.green()) << x << "," << y;
        }
}

}  // namespace
}  // namespace velmora
