#include "tasks/logic/range_selector.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "store/hour_text.h"

namespace velmora::tasks {

namespace {
constexpr int kLeft = 10;
constexpr int kStep = 6;
constexpr int kBarTop = 20;
constexpr int kBarBottom = 32;
constexpr int kRight = kLeft + kStep * kBoundaries;  // 586

const QColor kMaroon(128, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kInRange(192, 255, 224);
const QColor kOutOfRange(255, 254, 221);
}  // namespace

int XOfBoundary(int boundary) { return kLeft + kStep * boundary; }

int BoundaryAtX(int x) { return std::clamp((x - kLeft + 1) / kStep, 0, kBoundaries); }

bool InsideBar(QPoint p) {
    return p.x() >= kLeft && p.x() <= kRight - 1 && p.y() >= kBarTop && p.y() <= kBarBottom - 1;
}

int TimeOfBoundary(int boundary) { return (boundary / 4) * 100 + (boundary % 4) * 15; }

int BoundaryOfTime(int time) { return (time % 100) / 15 + (time / 100) * 4; }

QString HourTextOfTime(int time) { return store::HourText(time / 100, time % 100); }

std::optional<int> BoundaryOfHourText(QStringView text) {
    const QStringView t = text.trimmed();
    const qsizetype h = t.indexOf(u'h');
    if (h < 1 || h > 2) return std::nullopt;
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = t.left(h).toInt(&hoursOk);
    const int minutes = t.mid(h + 1).toInt(&minutesOk);
    if (!hoursOk || !minutesOk || hours < 0 || minutes < 0 || minutes > 59) return std::nullopt;
    // A foreign table may hold anything: keep the boundary on the bar.
    return std::clamp(minutes / 15 + hours * 4, 0, kBoundaries);
}

RangeSelector::Effect RangeSelector::press(QPoint point, bool leftButton) {
    if (!InsideBar(point)) return Effect::None;
    const int k = BoundaryAtX(point.x());
    if (leftButton) {
        start_ = k;
        end_ = std::max(end_, k);
        dragging_ = true;
    } else {
        end_ = k;
        start_ = std::min(start_, k);
    }
    return Effect::RepaintAndWrite;
}

RangeSelector::Effect RangeSelector::move(int x) {
    if (!dragging_) return Effect::None;
    end_ = BoundaryAtX(x);
    if (end_ < start_) start_ = end_;
    return Effect::Repaint;
}

RangeSelector::Effect RangeSelector::release() {
    if (!dragging_) return Effect::None;
    dragging_ = false;
    return Effect::RepaintAndWrite;
}

void RangeSelector::setRange(int start, int end) {
    start_ = std::clamp(start, 0, kBoundaries);
    end_ = std::clamp(end, 0, kBoundaries);
}

void RangeSelector::initialise(bool timeRange) {
    start_ = 36;
    end_ = 48;
    if (timeRange) {
        start_ = BoundaryOfTime(lastStart_);
        end_ = BoundaryOfTime(lastEnd_);
    }
}

RangeSelector::Written RangeSelector::write(bool timeRange) {
    if (!timeRange) return {};
    lastStart_ = TimeOfBoundary(start_);
    lastEnd_ = TimeOfBoundary(end_);
    return {HourTextOfTime(lastStart_), HourTextOfTime(lastEnd_)};
}

void PaintRangeSelector(QPainter& p, int start, int end, bool fullPaint) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen;
    pen.setWidth(0);  // one pixel, whatever the scale
    if (fullPaint) {
        pen.setColor(Qt::black);
        p.setPen(pen);
        const QPoint outline[] = {{kLeft, kBarTop},
                                  {kRight, kBarTop},
                                  {kRight, kBarBottom},
                                  {kLeft, kBarBottom},
                                  {kLeft, kBarTop}};
        p.drawPolyline(outline, 5);

        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        p.setFont(font);
        const QFontMetrics metrics(font);
        for (int k = 0; k <= kBoundaries; k += 4) {
            const int x = XOfBoundary(k);
            pen.setColor(kGrey);
            p.setPen(pen);
            // Up to three pixels above the bar; the end pixel stays unpainted.
            p.drawLine(x, kBarBottom, x, kBarTop - 2);
            const QString hour = QString::number(k / 4);
            const int w = metrics.horizontalAdvance(hour);
            pen.setColor(kMaroon);
            p.setPen(pen);
            p.drawText(QRect(x - w / 2 - 1, 4, w + 2, metrics.height()),
                       Qt::AlignHCenter | Qt::AlignTop, hour);
        }
    }

    start = std::max(start, 0);
    end = std::min(end, kBoundaries);
    for (int k = 0; k <= kBoundaries; ++k) {
        const int x = XOfBoundary(k);
        const QColor& line = (k == start || k == end) ? kRed : (k % 4 != 0 ? kSilver : kGrey);
        pen.setColor(line);
        p.setPen(pen);
        p.drawLine(x, kBarBottom, x, kBarTop + 1);
        if (k < kBoundaries) {
            p.fillRect(QRect(x + 1, kBarTop + 1, kStep - 1, kBarBottom - kBarTop - 1),
                       (start <= k && k < end) ? kInRange : kOutOfRange);
        }
    }
    p.restore();
}

}  // namespace velmora::tasks
