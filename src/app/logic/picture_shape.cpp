#include "app/logic/picture_shape.h"

#include <QBitmap>
#include <QtEndian>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

namespace {

// Made opaque the way Qt makes a premultiplied pixel opaque: an opaque pixel
// stays as it is, any other is unpremultiplied.
bool WhiteOnceOpaque(QRgb p) {
    return qAlpha(p) == 255 ? p == 0xffffffffu : (qUnpremultiply(p) | 0xff000000u) == 0xffffffffu;
}

constexpr char kMagic[8] = {'V', 'M', 'S', 'H', 'A', 'P', 'E', '1'};
constexpr qsizetype kHeaderBytes = 8 + 4 + 4 + 8 + 4 + 4;
constexpr qsizetype kRectBytes = 16;
constexpr quint32 kOpaque = 1;

void AppendU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

quint32 U32At(const char* p) { return qFromLittleEndian<quint32>(p); }
qint32 I32At(const char* p) { return qFromLittleEndian<qint32>(p); }

}  // namespace

QImage WhitePixels(const QImage& picture, bool* opaque) {
    const QImage source = picture.format() == QImage::Format_ARGB32_Premultiplied
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage mask(source.size(), QImage::Format_MonoLSB);
    mask.fill(0);
    bool allOpaque = true;
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* bits = mask.scanLine(y);
        int x = 0;
#if defined(__SSE2__)
        // Eight opaque pixels at a time, one byte of the mask: white is all
        // bits set. A group with any other pixel goes one pixel at a time.
        const __m128i white = _mm_set1_epi32(-1);
        const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
        for (; x + 8 <= width; x += 8) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x + 4));
            const __m128i opaqueAB = _mm_and_si128(_mm_cmpeq_epi32(_mm_and_si128(a, alpha), alpha),
                                                   _mm_cmpeq_epi32(_mm_and_si128(b, alpha), alpha));
            if (_mm_movemask_epi8(opaqueAB) != 0xffff) {
                allOpaque = false;
                for (int i = 0; i < 8; ++i)
                    if (WhiteOnceOpaque(line[x + i])) bits[x >> 3] |= uchar(1u << i);
                continue;
            }
            bits[x >> 3] = uchar(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, white))) |
                                 _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(b, white))) << 4);
        }
#endif
        for (; x < width; ++x) {
            const QRgb p = line[x];
            allOpaque = allOpaque && qAlpha(p) == 255;
            if (WhiteOnceOpaque(p)) bits[x >> 3] = uchar(bits[x >> 3] | (1u << (x & 7)));
        }
    }
    if (opaque) *opaque = allOpaque;
    return mask;
}

PictureShape ShapeOf(const QImage& picture) {
    PictureShape shape;
    shape.region = QRegion(QBitmap::fromImage(WhitePixels(picture, &shape.opaque)));
    return shape;
}

quint64 PictureFingerprint(const QImage& picture) {
    quint64 hash = 14695981039346656037ull;
    const auto add = [&hash](const uchar* bytes, qsizetype count) {
        for (qsizetype i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    const quint32 head[] = {quint32(picture.width()), quint32(picture.height()),
                            quint32(picture.format())};
    add(reinterpret_cast<const uchar*>(head), sizeof head);
    const qsizetype lineBytes = (qsizetype(picture.width()) * picture.depth() + 7) / 8;
    for (int y = 0; y < picture.height(); ++y) add(picture.constScanLine(y), lineBytes);
    return hash;
}

QByteArray StoreShape(const PictureShape& shape, const QImage& picture) {
    QByteArray out(kMagic, sizeof kMagic);
    AppendU32(out, quint32(picture.width()));
    AppendU32(out, quint32(picture.height()));
    const quint64 fingerprint = PictureFingerprint(picture);
    AppendU32(out, quint32(fingerprint));
    AppendU32(out, quint32(fingerprint >> 32));
    AppendU32(out, shape.opaque ? kOpaque : 0);
    AppendU32(out, quint32(shape.region.rectCount()));
    for (const QRect& r : shape.region) {
        AppendU32(out, quint32(r.x()));
        AppendU32(out, quint32(r.y()));
        AppendU32(out, quint32(r.width()));
        AppendU32(out, quint32(r.height()));
    }
    return out;
}

std::optional<PictureShape> LoadShape(QByteArrayView stored, QSize size, quint64 fingerprint) {
    const char* p = stored.data();
    if (stored.size() < kHeaderBytes || std::memcmp(p, kMagic, sizeof kMagic) != 0) return {};
    const quint64 storedFingerprint = U32At(p + 16) | quint64(U32At(p + 20)) << 32;
    const quint32 flags = U32At(p + 24);
    const quint32 count = U32At(p + 28);
    if (qint64(U32At(p + 8)) != size.width() || qint64(U32At(p + 12)) != size.height() ||
        storedFingerprint != fingerprint || (flags & ~kOpaque) != 0 ||
        (stored.size() - kHeaderBytes) % kRectBytes != 0 ||
        quint64(stored.size() - kHeaderBytes) / kRectBytes != count)
        return {};
    std::vector<QRect> rects(count);
    for (size_t i = 0; i < count; ++i) {
        const char* r = p + kHeaderBytes + qsizetype(i) * kRectBytes;
        const qint64 x = I32At(r), y = I32At(r + 4), w = I32At(r + 8), h = I32At(r + 12);
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > size.width() || y + h > size.height())
            return {};
        rects[i] = QRect(int(x), int(y), int(w), int(h));
        if (i == 0) continue;
        const QRect& before = rects[i - 1];
        if (y == before.y()) {
            // In the same band: the same height, further right, not touching.
            if (h != before.height() || x <= before.x() + before.width()) return {};
        } else if (y < before.y() + before.height()) {
            // A new band, below the last.
            return {};
        }
    }
    PictureShape shape;
    shape.region.setRects(rects.data(), int(count));
    shape.opaque = (flags & kOpaque) != 0;
    return shape;
}

PictureShape ShapeOf(const QImage& picture, QByteArrayView stored, quint64 fingerprint) {
    if (auto shape = LoadShape(stored, picture.size(), fingerprint)) return std::move(*shape);
    return ShapeOf(picture);
}

}  // namespace velmora
