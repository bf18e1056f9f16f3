#pragma once

// frPreview1: the prepared pages on screen, one page at a time, at a zoom
// or following the window (whole page, page width). Pages are drawn from
// the prepared report's items, never by preparing or printing again.

#include <QPixmap>
#include <QScrollArea>

#include "platform/report/prepared_report.h"

namespace velmora::printing {

enum class ZoomMode { Percent, WholePage, PageWidth };

class PreviewWidget : public QScrollArea {
    Q_OBJECT
public:
    explicit PreviewWidget(QWidget* parent = nullptr);

    void setReport(report::PreparedReport report);
    void clear();
    const report::PreparedReport& report() const { return report_; }

    void setZoom(int percent);
    void setZoomMode(ZoomMode mode);
    ZoomMode zoomMode() const { return mode_; }
    double scale() const;  // screen pixels per millimetre now

    int pageCount() const { return int(report_.pages.size()); }
    int currentPage() const { return current_; }  // 1-based, 0 without pages
    // Ignored when n < 1 or n > pageCount().
    void goToPage(int n);

    // The current page as drawn at the current scale (cached).
    const QPixmap& pagePixmap();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    class Canvas;
    Canvas* canvas_;
    report::PreparedReport report_;
    ZoomMode mode_ = ZoomMode::Percent;
    int percent_ = 100;
    int current_ = 0;
    QPixmap cache_;
    int cachePage_ = 0;
    double cacheScale_ = 0;
};

// Draws one page into a pixmap at `dotsPerMm`, on white.
QImage RenderPage(const report::PreparedPage& page, double dotsPerMm);

}  // namespace velmora::printing
