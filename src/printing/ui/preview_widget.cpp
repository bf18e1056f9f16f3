#include "printing/ui/preview_widget.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <cmath>

namespace velmora::printing {

namespace {
constexpr int kBorder = 12;  // grey around the page
}

QImage RenderPage(const report::PreparedPage& page, double dotsPerMm) {
    const QSize size(std::max(1, int(std::lround(page.size.width() * dotsPerMm))),
                     std::max(1, int(std::lround(page.size.height() * dotsPerMm))));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    report::DrawPage(p, page, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return image;
}

class PreviewWidget::Canvas : public QWidget {
public:
    explicit Canvas(PreviewWidget& owner) : QWidget(nullptr), owner_(owner) {
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        if (owner_.pageCount() == 0) return;
        const QPixmap& page = owner_.pagePixmap();
        const QPoint at((width() - page.width() / int(page.devicePixelRatio())) / 2, kBorder);
        p.fillRect(QRect(at + QPoint(3, 3), page.deviceIndependentSize().toSize()), Qt::black);
        p.drawPixmap(at, page);
    }

private:
    PreviewWidget& owner_;
};

PreviewWidget::PreviewWidget(QWidget* parent) : QScrollArea(parent), canvas_(new Canvas(*this)) {
    setObjectName(QStringLiteral("frPreview1"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackgroundRole(QPalette::Base);
    setWidget(canvas_);
    setWidgetResizable(false);
    relayout();
}

void PreviewWidget::setReport(report::PreparedReport report) {
    report_ = std::move(report);
    current_ = report_.pages.empty() ? 0 : 1;
    cachePage_ = 0;
    relayout();
}

void PreviewWidget::clear() { setReport({}); }

double PreviewWidget::scale() const {
    const double screen = logicalDpiX() / 25.4;
    if (report_.pages.empty() || mode_ == ZoomMode::Percent) return screen * percent_ / 100.0;
    const QSizeF page = report_.pages[size_t(std::max(current_, 1) - 1)].size;
    const QSize view = viewport()->size() - QSize(2 * kBorder, 2 * kBorder);
    const double byWidth = std::max(1, view.width()) / page.width();
    if (mode_ == ZoomMode::PageWidth) return byWidth;
    return std::min(byWidth, std::max(1, view.height()) / page.height());
}

void PreviewWidget::setZoom(int percent) {
    mode_ = ZoomMode::Percent;
    percent_ = std::clamp(percent, 10, 800);
    relayout();
}

void PreviewWidget::setZoomMode(ZoomMode mode) {
    mode_ = mode;
    relayout();
}

void PreviewWidget::goToPage(int n) {
    if (n < 1 || n > pageCount() || n == current_) return;
    current_ = n;
    relayout();
    verticalScrollBar()->setValue(0);
}

const QPixmap& PreviewWidget::pagePixmap() {
    const double s = scale();
    if (cachePage_ != current_ || cacheScale_ != s) {
        const qreal dpr = devicePixelRatioF();
        cache_ = QPixmap::fromImage(RenderPage(report_.pages[size_t(current_ - 1)], s * dpr));
        cache_.setDevicePixelRatio(dpr);
        cachePage_ = current_;
        cacheScale_ = s;
    }
    return cache_;
}

void PreviewWidget::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (mode_ != ZoomMode::Percent) relayout();
}

void PreviewWidget::relayout() {
    QSize size(0, 0);
    if (current_ > 0) {
        const QSizeF page = report_.pages[size_t(current_ - 1)].size * scale();
        size = QSize(int(std::ceil(page.width())), int(std::ceil(page.height())));
    }
    canvas_->resize(std::max(size.width() + 2 * kBorder, viewport()->width()),
                    std::max(size.height() + 2 * kBorder, viewport()->height()));
    canvas_->update();
}

}  // namespace velmora::printing
