// A window's shape stored at build time: read back rect for rect as the
// shape found in the picture now, and refused, the shape then found now,
// when the stored bytes are not whole, not in a region's order, or not made
// from that picture.

#include "app/logic/picture_shape.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <climits>
#include <vector>

#include "app/ui/prerendered_pictures.h"

namespace velmora {
namespace {

constexpr int kHeader = 32;

std::vector<QRect> Rects(const QRegion& region) { return {region.begin(), region.end()}; }

// White ground, grey boxes: two in one band, one wider box touching them
// from below, a lone pixel in the last corner. `translucent` makes one white
// pixel half covered.
QImage Boxes(bool translucent = false, bool mirrored = false) {
    QImage picture(16, 10, QImage::Format_ARGB32_Premultiplied);
    picture.fill(0xffffffffu);
    const auto box = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) picture.setPixel(x, y, 0xff808080u);
    };
    box(2, 1, 5, 3);
    box(9, 1, 12, 3);
    box(2, 4, 12, 6);
    box(15, 9, 15, 9);
    if (translucent) picture.setPixel(0, 0, 0x80808080u);
    return mirrored ? picture.mirrored(true, false) : picture;
}

// The stored form written field by field, as the header describes it.
QByteArray Stored(QSize size, quint64 fingerprint, quint32 flags, const std::vector<QRect>& rects) {
    QByteArray out("VMSHAPE1");
    const auto u32 = [&out](quint32 v) {
        char bytes[4];
        qToLittleEndian(v, bytes);
        out.append(bytes, 4);
    };
    u32(quint32(size.width()));
    u32(quint32(size.height()));
    u32(quint32(fingerprint));
    u32(quint32(fingerprint >> 32));
    u32(flags);
    u32(quint32(rects.size()));
    for (const QRect& r : rects) {
        u32(quint32(r.x()));
        u32(quint32(r.y()));
        u32(quint32(r.width()));
        u32(quint32(r.height()));
    }
    return out;
}

QByteArray WithU32At(QByteArray bytes, int offset, quint32 value) {
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

TEST(PictureShapeTest, TheStoredShapeIsTheShapeFoundInThePicture) {
    QImage grey(5, 3, QImage::Format_ARGB32_Premultiplied);
    grey.fill(0xff808080u);
    QImage white(5, 3, QImage::Format_ARGB32_Premultiplied);
    white.fill(0xffffffffu);
    const struct {
        const char* name;
        QImage picture;
    } cases[] = {
        {"the skin drawn at build time", DrawSvg(QStringLiteral(":/skin/skin.svg"), {800, 600})},
        {"boxes in bands", Boxes()},
        {"boxes in bands, one pixel translucent", Boxes(true)},
        {"no white pixel", grey},
        {"every pixel white", white},
    };
    for (const auto& c : cases) {
        const PictureShape now = ShapeOf(c.picture);
        const QByteArray stored = StoreShape(now, c.picture);
        EXPECT_EQ(stored, Stored(c.picture.size(), PictureFingerprint(c.picture),
                                 now.opaque ? 1 : 0, Rects(now.region)))
            << c.name;
        const auto loaded = LoadShape(stored, c.picture.size(), PictureFingerprint(c.picture));
        ASSERT_TRUE(loaded) << c.name;
        EXPECT_EQ(Rects(loaded->region), Rects(now.region)) << c.name;
        EXPECT_EQ(loaded->region, now.region) << c.name;
        EXPECT_EQ(loaded->region.boundingRect(), now.region.boundingRect()) << c.name;
        EXPECT_EQ(loaded->opaque, now.opaque) << c.name;
    }
    EXPECT_TRUE(ShapeOf(Boxes()).opaque);
    EXPECT_FALSE(ShapeOf(Boxes(true)).opaque);
    EXPECT_GE(ShapeOf(Boxes()).region.rectCount(), 4);
}

// Rectangles in a region's order are taken whatever their number, and give
// the region they unite into.
TEST(PictureShapeTest, RectanglesInARegionsOrderAreTaken) {
    const QSize size(20, 20);
    const std::vector<std::vector<QRect>> cases = {
        {},
        {QRect(0, 0, 20, 20)},
        {QRect(0, 0, 3, 2), QRect(5, 0, 3, 2)},
        // Touching bands with other spans; bands apart with the same spans.
        {QRect(0, 0, 3, 2), QRect(0, 2, 4, 1), QRect(0, 5, 4, 1)},
        // Touching bands with the same spans, as QRegion(QBitmap) leaves
        // the rows of a band of two or more.
        {QRect(2, 1, 4, 1), QRect(9, 1, 4, 1), QRect(2, 2, 4, 1), QRect(9, 2, 4, 1)},
        {QRect(1, 1, 2, 2), QRect(4, 1, 2, 2), QRect(1, 3, 2, 1), QRect(19, 19, 1, 1)},
    };
    for (const auto& rects : cases) {
        QRegion united;
        for (const QRect& r : rects) united += r;
        const auto loaded = LoadShape(Stored(size, 7, 0, rects), size, 7);
        ASSERT_TRUE(loaded) << rects.size();
        EXPECT_EQ(Rects(loaded->region), rects);
        EXPECT_EQ(loaded->region.boundingRect(), united.boundingRect());
        EXPECT_TRUE(loaded->region.subtracted(united).isEmpty());
        EXPECT_TRUE(united.subtracted(loaded->region).isEmpty());
    }
}

TEST(PictureShapeTest, AStoredShapeNotWholeOrNotThePicturesIsRefused) {
    const QImage picture = Boxes();
    const quint64 fingerprint = PictureFingerprint(picture);
    const QByteArray good = StoreShape(ShapeOf(picture), picture);
    ASSERT_TRUE(LoadShape(good, picture.size(), fingerprint));
    const QImage other = Boxes(false, true);
    ASSERT_NE(ShapeOf(other).region, ShapeOf(picture).region);
    const int count = ShapeOf(picture).region.rectCount();
    const QSize size = picture.size();
    const auto rects = [&](std::vector<QRect> r) { return Stored(size, fingerprint, 0, r); };
    QByteArray magic = good;
    magic[7] = '2';

    const struct {
        const char* name;
        QByteArray stored;
    } cases[] = {
        {"nothing", {}},
        {"another format", magic},
        {"another width", WithU32At(good, 8, 17)},
        {"another height", WithU32At(good, 12, 9)},
        {"made from another picture of its size", StoreShape(ShapeOf(other), other)},
        {"another fingerprint", WithU32At(good, 20, quint32(fingerprint >> 32) ^ 1)},
        {"an unknown flag", WithU32At(good, 24, 2)},
        {"one rectangle more counted", WithU32At(good, 28, quint32(count + 1))},
        {"one rectangle less counted", WithU32At(good, 28, quint32(count - 1))},
        {"a count past any size", WithU32At(good, 28, 0xffffffffu)},
        {"a byte more", good + '\0'},
        {"a rectangle past the right", rects({QRect(10, 0, 7, 1)})},
        {"a rectangle past the bottom", rects({QRect(0, 8, 1, 3)})},
        {"a rectangle left of the picture", rects({QRect(-1, 0, 2, 1)})},
        {"a rectangle above the picture", rects({QRect(0, -1, 1, 2)})},
        {"a width that overflows", WithU32At(rects({QRect(1, 0, 1, 1)}), kHeader + 8, INT_MAX)},
        {"an empty rectangle", rects({QRect(0, 0, 0, 1)})},
        {"a negative height", WithU32At(rects({QRect(0, 0, 1, 1)}), kHeader + 12, quint32(-1))},
        {"right to left in a band", rects({QRect(5, 0, 2, 1), QRect(0, 0, 2, 1)})},
        {"touching in a band", rects({QRect(0, 0, 2, 1), QRect(2, 0, 2, 1)})},
        {"overlapping in a band", rects({QRect(0, 0, 3, 1), QRect(2, 0, 2, 1)})},
        {"two heights in a band", rects({QRect(0, 0, 2, 1), QRect(4, 0, 2, 2)})},
        {"a band above the one before", rects({QRect(0, 3, 2, 1), QRect(0, 1, 2, 1)})},
        {"overlapping bands", rects({QRect(0, 0, 2, 3), QRect(4, 2, 2, 2)})},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(LoadShape(c.stored, size, fingerprint)) << c.name;
        // The shape is then the picture's, found now.
        const PictureShape shape = ShapeOf(picture, c.stored, fingerprint);
        EXPECT_EQ(Rects(shape.region), Rects(ShapeOf(picture).region)) << c.name;
        EXPECT_TRUE(shape.opaque) << c.name;
    }
    // Cut anywhere.
    for (qsizetype length = 0; length < good.size(); ++length)
        EXPECT_FALSE(LoadShape(QByteArrayView(good).first(length), size, fingerprint)) << length;
    // A picture of another size than the one stored.
    EXPECT_FALSE(LoadShape(good, QSize(16, 11), fingerprint));
}

TEST(PictureShapeTest, TheFingerprintTellsEveryPixelSizeAndFormat) {
    const QImage picture = Boxes();
    const quint64 fingerprint = PictureFingerprint(picture);
    EXPECT_EQ(PictureFingerprint(picture.copy()), fingerprint);
    QImage onePixel = picture;
    onePixel.setPixel(15, 9, 0xff808081u);
    EXPECT_NE(PictureFingerprint(onePixel), fingerprint);
    EXPECT_NE(PictureFingerprint(picture.convertToFormat(QImage::Format_ARGB32)), fingerprint);
    // The same bytes, read as another size.
    const QImage reshaped(picture.constBits(), 10, 16, 40, picture.format());
    EXPECT_NE(PictureFingerprint(reshaped), fingerprint);
}

// The window's shape is the one stored with the skin drawn at build time,
// and only for that very picture.
TEST(PictureShapeTest, TheSkinsShapeIsStoredWithItAndTakenForItOnly) {
    const QString skin = QStringLiteral(":/skin/skin.svg");
    const QSize size(800, 600);
    const PrerenderedPicture* entry = nullptr;
    for (int i = 0; i < kPrerenderedPictureCount; ++i)
        if (QLatin1String(kPrerenderedPictures[i].resource) == skin &&
            QSize(kPrerenderedPictures[i].width, kPrerenderedPictures[i].height) == size)
            entry = &kPrerenderedPictures[i];
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->shape, nullptr);
    const QImage picture = DrawSvg(skin, size);
    EXPECT_EQ(picture.constBits(), reinterpret_cast<const uchar*>(entry->pixels));
    EXPECT_EQ(entry->fingerprint, PictureFingerprint(picture));
    const auto stored =
        LoadShape(QByteArrayView(entry->shape, entry->shapeBytes), size, entry->fingerprint);
    ASSERT_TRUE(stored) << "the window would find its shape at every start";
    const PictureShape now = ShapeOf(picture);
    EXPECT_EQ(Rects(stored->region), Rects(now.region));
    EXPECT_EQ(stored->opaque, now.opaque);
    EXPECT_TRUE(stored->opaque);

    const PictureShape taken = PrerenderedShapeOf(skin, size, picture);
    EXPECT_EQ(Rects(taken.region), Rects(now.region));
    EXPECT_EQ(taken.opaque, now.opaque);
    // Another picture under the skin's name and size has its own shape.
    QImage white(size, QImage::Format_ARGB32_Premultiplied);
    white.fill(0xffffffffu);
    EXPECT_EQ(Rects(PrerenderedShapeOf(skin, size, white).region), Rects(ShapeOf(white).region));
    QImage changed = picture.copy();
    changed.setPixel(0, 0, 0xff000000u);
    EXPECT_EQ(Rects(PrerenderedShapeOf(skin, size, changed).region),
              Rects(ShapeOf(changed).region));
    EXPECT_NE(ShapeOf(changed).region, now.region);
}

}  // namespace
}  // namespace velmora
