#include "printing/logic/planning_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/images/image_list.h"

namespace velmora::printing {

namespace {

constexpr int kIconPixels = 64;  // icons are recorded as images of this size

QImage PaintIcon(int index) {
    QImage image(kIconPixels, kIconPixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintImageListIcon(p, QRectF(0, 0, kIconPixels, kIconPixels), index);
    p.end();
    return image;
}

QFont MeasuringFont(const PlanningFont& f, int dpiY) {
    QFont font(f.family);
    font.setPixelSize(std::max(1, int(std::lround(f.points * dpiY / 72.0))));
    font.setBold(f.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

PlanningCanvas::PlanningCanvas(const PlanningGeometry& geometry) : g_(geometry) {}

void PlanningCanvas::newPage() {
    report::PreparedPage page;
    page.size = QSizeF(g_.mmX(g_.pageWidth), g_.mmY(g_.pageHeight));
    pages_.push_back(std::move(page));
}

report::PreparedPage& PlanningCanvas::page() {
    if (pages_.empty()) newPage();
    return pages_.back();
}

QRectF PlanningCanvas::mm(const PixelBox& box) const {
    return QRectF(g_.mmX(box.left), g_.mmY(box.top), g_.mmX(box.width()), g_.mmY(box.height()));
}

void PlanningCanvas::fill(const PixelBox& box, const QColor& color) {
    if (box.width() <= 0 || box.height() <= 0) return;
    report::BoxItem item;
    item.rect = mm(box);
    item.pen = 0;
    item.fill = color;
    page().items.emplace_back(item);
}

void PlanningCanvas::line(int x1, int y1, int x2, int y2, int width, const QColor& color) {
    report::LineItem item;
    item.line = QLineF(g_.mmX(x1), g_.mmY(y1), g_.mmX(x2), g_.mmY(y2));
    item.pen = g_.mmX(std::max(1, width));
    item.color = color;
    page().items.emplace_back(item);
}

void PlanningCanvas::rect(const PixelBox& box, int pen, const QColor& color, const QColor& fill) {
    report::BoxItem item;
    item.kind = report::BoxKind::Rect;
    item.rect = mm(box);
    item.pen = pen > 0 ? g_.mmX(pen) : 0;
    item.color = color;
    item.fill = fill;
    page().items.emplace_back(item);
}

void PlanningCanvas::roundRect(const PixelBox& box, int corner, int pen, const QColor& color,
                               const QColor& fill) {
    report::BoxItem item;
    item.kind = report::BoxKind::RoundRect;
    item.rect = mm(box);
    item.pen = pen > 0 ? g_.mmX(pen) : 0;
    item.color = color;
    item.fill = fill;
    item.radius = g_.mmX(corner / 2.0);
    page().items.emplace_back(item);
}

void PlanningCanvas::text(const PixelBox& box, const QString& text, const PlanningFont& font,
                          int align, const QColor& color) {
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0) return;
    report::TextItem item;
    item.rect = mm(box);
    item.text = text;
    item.style.family = font.family;
    item.style.size = font.points;
    item.style.bold = font.bold;
    item.style.color = color;
    item.style.align = align;
    item.style.wrap = false;
    page().items.emplace_back(std::move(item));
}

void PlanningCanvas::icon(const PixelBox& box, int imageIndex) {
    if (box.width() <= 0 || box.height() <= 0) return;
    auto it = icons_.find(imageIndex);
    if (it == icons_.end()) it = icons_.insert(imageIndex, PaintIcon(imageIndex));
    const QImage& image = *it;
    if (image.isNull()) return;
    report::ImageItem item;
    item.rect = mm(box);
    item.image = image;
    page().items.emplace_back(std::move(item));
}

int PlanningCanvas::textWidth(const QString& text, const PlanningFont& font) const {
    const QFontMetricsF metrics(MeasuringFont(font, g_.dpiY));
    // Measured at the vertical resolution, then taken across.
    return int(std::ceil(metrics.horizontalAdvance(text) * g_.dpiX / g_.dpiY));
}

int PlanningCanvas::textHeight(const PlanningFont& font) const {
    return int(std::ceil(QFontMetricsF(MeasuringFont(font, g_.dpiY)).height()));
}

}  // namespace velmora::printing
