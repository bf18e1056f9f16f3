#include "app/ui/skinned_frame_widget.h"

#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The skin and every other picture of the program are compiled in.
static void InitVelmoraResources() { Q_INIT_RESOURCE(velmora); }

namespace velmora {

namespace {

// Made opaque the way Qt makes a premultiplied pixel opaque: an opaque pixel
// stays as it is, any other is unpremultiplied.
bool WhiteOnceOpaque(QRgb p) {
    return qAlpha(p) == 255 ? p == 0xffffffffu : (qUnpremultiply(p) | 0xff000000u) == 0xffffffffu;
}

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

SkinnedFrameWidget::SkinnedFrameWidget(const QString& skin, QSize size, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    InitVelmoraResources();
    setFixedSize(size);
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage picture = DrawSvg(skin, size * dpr);
    // The shape is the picture at the window's size in pixels: the same one
    // when the two sizes are the same.
    bool opaque = false;
    if (qFuzzyCompare(dpr, 1.0)) {
        setMask(QBitmap::fromImage(WhitePixels(picture, &opaque)));
    } else {
        setMask(QBitmap::fromImage(WhitePixels(DrawSvg(skin, size))));
    }
    // An opaque picture is drawn as the same pixels without an alpha
    // channel: copied onto the window rather than blended.
    if (opaque) picture.reinterpretAsFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(dpr);
    skin_ = QPixmap::fromImage(std::move(picture));
}

void SkinnedFrameWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, skin_);
}

void SkinnedFrameWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // The window system moves the window, as by a title bar.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void SkinnedFrameWidget::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
    QWidget::mouseMoveEvent(event);
}

void SkinnedFrameWidget::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

}  // namespace velmora
