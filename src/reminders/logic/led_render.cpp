#include "reminders/logic/led_render.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace velmora::reminders {

namespace {

// Metrics for the device the strip is painted on, so measuring and painting
// agree on the resolution.
QFontMetrics MetricsFor(const QFont& font) {
    static const QImage probe(1, 1, QImage::Format_RGB32);
    return QFontMetrics(font, &probe);
}

// The longest start of `text` whose width fits `limit`, never splitting a
// surrogate pair.
QString FitWidth(const QString& text, const QFontMetrics& fm, int limit) {
    QString fitted = text.left(limit);
    if (fm.horizontalAdvance(fitted) <= limit) return fitted;
    qsizetype low = 0;
    qsizetype high = fitted.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fm.horizontalAdvance(fitted.left(mid)) <= limit)
            low = mid;
        else
            high = mid - 1;
    }
    if (low > 0 && fitted.at(low - 1).isHighSurrogate()) --low;
    return fitted.left(low);
}

}  // namespace

QString PadCaption(const QString& caption, const QFont& font, double minWidth) {
    const QFontMetrics fm = MetricsFor(font);
    QString text = FitWidth(caption, fm, kMaxTextWidth);
    const double target = std::min(minWidth, double(kMaxTextWidth));
    const int width = fm.horizontalAdvance(text);
    if (width >= target) return text;
    const int space = fm.horizontalAdvance(u' ');
    if (space <= 0) return text;  // a font without blank width cannot pad
    const auto blanks = qsizetype(std::ceil((target - width) / space));
    text += QString(blanks, u' ');
    for (int guard = 0; guard < 64 && fm.horizontalAdvance(text) < target; ++guard) text += u' ';
    return text;
}

QImage RenderTextImage(const QString& padded, const LedLook& look) {
    const QFontMetrics fm = MetricsFor(look.font);
    const int width = std::min(fm.horizontalAdvance(padded), kMaxTextWidth);
    const int height = fm.height();
    if (width <= 0 || height <= 0) return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(look.background);
    QPainter painter(&image);
    painter.setFont(look.font);
    painter.setPen(look.text);
    painter.drawText(0, fm.ascent(), padded);
    return image;
}

QImage RenderLedImage(const QImage& text, const LedLook& look) {
    const int dot = look.dotSize;
    const int pitch = dot + look.blankSize;
    const int columns = text.width();
    const int rows = text.height();
    // The width is lowered to a whole number of pitches: the last text
    // column is cut away, as the ticker always showed it.
    const int width = columns > 0 ? (columns - 1) * pitch : 0;
    const int height = rows > 0 ? rows * pitch - 1 : 0;
    if (width <= 0 || height <= 0 || dot <= 0 || pitch <= 0) return {};
    QImage leds(width, height, QImage::Format_RGB32);
    if (leds.isNull()) return {};
    leds.fill(look.background);

    // The circle inscribed in the box (x*p - d/2 .. x*p + d/2, right and
    // bottom edges excluded), as a stamp of whole pixels.
    const int half = dot / 2;
    const int box = 2 * half;
    std::vector<bool> stamp(std::size_t(box) * std::size_t(box));
    for (int j = 0; j < box; ++j) {
        for (int i = 0; i < box; ++i) {
            const double dx = i + 0.5 - half;
            const double dy = j + 0.5 - half;
            stamp[std::size_t(j) * std::size_t(box) + std::size_t(i)] =
                dx * dx + dy * dy <= double(half) * half + 0.25;
        }
    }

    const QImage source = text.convertToFormat(QImage::Format_RGB32);
    const QRgb lit = look.text.rgb() & RGB_MASK;
    const QRgb litColour = look.text.rgb();
    const QRgb offColour = look.ledOff.rgb();
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < columns; ++x) {
            const QRgb colour = (line[x] & RGB_MASK) == lit ? litColour : offColour;
            const int left = x * pitch - half;
            const int top = y * pitch - half;
            for (int j = std::max(0, -top); j < box && top + j < height; ++j) {
                auto* out = reinterpret_cast<QRgb*>(leds.scanLine(top + j));
                for (int i = std::max(0, -left); i < box && left + i < width; ++i) {
                    if (stamp[std::size_t(j) * std::size_t(box) + std::size_t(i)])
                        out[left + i] = colour;
                }
            }
        }
    }
    return leds;
}

QImage BuildSourceImage(const QString& caption, const LedLook& look, int controlWidth) {
    const double minWidth =
        look.dotMode ? double(controlWidth) / look.dotSize : double(controlWidth);
    QImage text = RenderTextImage(PadCaption(caption, look.font, minWidth), look);
    if (!look.dotMode) return text;
    // Keep the LED strip within the 16-bit text width.
    const int maxColumns = kMaxTextWidth / (look.dotSize + look.blankSize) + 1;
    if (text.width() > maxColumns) text = text.copy(0, 0, maxColumns, text.height());
    return RenderLedImage(text, look);
}

void ComposeView(const QImage& source, int offset, QImage& view) {
    if (source.isNull()) {
        view = QImage();
        return;
    }
    const QImage strip = source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (view.size() != strip.size() || view.format() != strip.format())
        view = QImage(strip.size(), strip.format());
    const int width = strip.width();
    int turn = offset % width;
    if (turn < 0) turn += width;
    const std::size_t pixel = sizeof(QRgb);
    for (int y = 0; y < strip.height(); ++y) {
        const uchar* from = strip.constScanLine(y);
        uchar* to = view.scanLine(y);
        std::memcpy(to, from + std::size_t(turn) * pixel, std::size_t(width - turn) * pixel);
        std::memcpy(to + std::size_t(width - turn) * pixel, from, std::size_t(turn) * pixel);
    }
}

}  // namespace velmora::reminders
