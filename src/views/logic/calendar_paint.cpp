#include "views/logic/calendar_paint.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <atomic>
#include <cmath>

#include "platform/desktop/win_color.h"
#include "platform/images/image_list.h"
#include "views/logic/item_codes.h"
#include "views/logic/month_builder.h"
#include "views/logic/views_texts.h"

namespace velmora::views {

namespace {

constexpr int kIconSize = 16;
const QColor kTimelineGreen(0, 128, 0);

QFont PointFont(const QFont& base, int points, bool bold = false) {
    QFont f(base);
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

void Icon(QPainter& p, int x, int y, int image) {
    if (image >= 0) PaintImageListIcon(p, QRectF(x, y, kIconSize, kIconSize), image);
}

// A Today row's picture, over the row's white. Drawn once per picture on
// white and copied after: at a whole-pixel place, on a raster painter that
// neither scales nor fades, the copy is the drawing, pixel for pixel (every
// picture keeps inside its 16 pixels), for a fraction of the cost (a row's
// picture is a few antialiased shapes). Anything else is drawn as it stands.
void IconOnWhite(QPainter& p, int x, int y, int image) {
    if (image < 0) return;
    const QTransform& placed = p.deviceTransform();
    const QPaintDevice* device = p.device();
    const bool copyable = image < kImgCount && placed.type() <= QTransform::TxTranslate &&
                          placed.dx() == std::floor(placed.dx()) &&
                          placed.dy() == std::floor(placed.dy()) && p.opacity() == 1.0 &&
                          p.compositionMode() == QPainter::CompositionMode_SourceOver &&
                          p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster &&
                          device && device->devicePixelRatio() == 1.0;
    if (!copyable) {
        Icon(p, x, y, image);
        return;
    }
    static QImage drawn[kImgCount];
    QImage& tile = drawn[image];
    if (tile.isNull()) {
        tile = QImage(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::white);
        QPainter tp(&tile);
        Icon(tp, 0, 0, image);
    }
    p.drawImage(QPoint(x, y), tile);
}

}  // namespace

// --- time line -----------------------------------------------------------------

std::vector<TimelineRow> TimelineRows(int firstQuarter, int height) {
    std::vector<TimelineRow> rows;
    const int q = qBound(0, firstQuarter, kQuarterCount - 1);
    int r = q % 4;
    int h = q / 4 + (r != 0 ? 1 : 0);
    for (int y = 0, k = 0; y < height && q + k < kQuarterCount; y += kTimelineRowHeight, ++k) {
        TimelineRow row;
        row.top = y;
        row.quarter = q + k;
        if (r == 0) row.hourLabel = h++;
        ++r;
        if (r == 4) {
            row.longLine = true;
            r = 0;
        }
        rows.push_back(row);
    }
    return rows;
}

QColor TimelineCellColor(const QString& slot, bool publicHoliday) {
    if (SlotIsTask(slot)) return QColor(255, 255, 0);
    if (SlotIsLesson(slot)) return QColor(0, 255, 255);
    return publicHoliday ? desktop::WinColor(16774360) : QColor(255, 255, 255);
}

void PaintTimeline(QPainter& p, const QRect& box, const DaySlots& quarters, int firstQuarter,
                   bool publicHoliday) {
    p.save();
    p.translate(box.topLeft());
    const int width = box.width();
    const int height = box.height();
    const QFont base = p.font();
    p.fillRect(QRect(0, 0, width, height), QColor(240, 240, 240));
    p.fillRect(QRect(100, 0, 4, height), kTimelineGreen);
    p.fillRect(QRect(0, 0, 100, height), Qt::white);

    const QFont hourFont = PointFont(base, 18, true);
    const QFont minuteFont = PointFont(base, 10);
    const QFont entryFont = PointFont(base, 8);
    for (const TimelineRow& row : TimelineRows(firstQuarter, height)) {
        const int y = row.top;
        if (row.hourLabel >= 0) {
            p.setPen(kTimelineGreen);
            p.setFont(hourFont);
            p.drawText(QRect(30, y + 3, 30, 27), Qt::AlignCenter, QString::number(row.hourLabel));
            p.setFont(minuteFont);
            p.drawText(QRect(60, y + 2, 38, 16), Qt::AlignCenter, QStringLiteral("00"));
        }
        p.setPen(Qt::black);
        const int lineY = y + kTimelineRowHeight;
        p.drawLine(row.longLine ? 3 : 60, lineY, 98, lineY);
        p.drawLine(103, lineY, width - 1, lineY);

        const QString& slot = quarters[size_t(row.quarter)];
        const QRect cell(104, y + 1, width - 104, kTimelineRowHeight - 1);
        p.fillRect(cell, TimelineCellColor(slot, publicHoliday));
        if (SlotStartsEntry(slot)) {
            p.setFont(entryFont);
            p.setPen(Qt::black);
            p.drawText(cell.adjusted(17, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       SlotText(slot));
            if (SlotIsTask(slot) && slot.size() > 2)
                Icon(p, cell.left(), cell.top() + (cell.height() - kIconSize) / 2,
                     PriorityImage(slot.at(2)));
        }
    }
    p.restore();
}

std::atomic<int> TimelineDrawnAhead::copied{0};

bool TimelineDrawnAhead::prepare(QFont font, Qt::LayoutDirection direction, int dpiX, int dpiY,
                                 QSize size, int firstQuarter) {
    // The fonts set up and the hours' glyphs made, on an empty day.
    return ahead_.prepare(std::move(font), direction, dpiX, dpiY, size,
                          [firstQuarter](QPainter& p) {
                              PaintTimeline(p, p.window(), DaySlots{}, firstQuarter, false);
                              p.setFont(PointFont(p.font(), 8));
                              (void)p.fontMetrics().height();
                          });
}

bool TimelineDrawnAhead::draw(What what, QImage::Format format) {
    if (handed_ || what.size.isEmpty()) return false;
    QImage image(what.size, format);
    if (image.isNull()) return false;
    if (!ahead_.draw(std::move(image), DrawnAhead::Ground::Own, [what](QPainter& p) {
            PaintTimeline(p, QRect(QPoint(0, 0), what.size), what.quarters, what.firstQuarter,
                          what.publicHoliday);
        }))
        return false;
    what_ = std::move(what);
    handed_ = true;
    return true;
}

bool TimelineDrawnAhead::copyIfSame(QPainter& p, const What& what) {
    return ahead_.copyIfSame(p, handed_ && what == what_);
}

// --- Today lists ---------------------------------------------------------------------

void PaintTodayItem(QPainter& p, const QRect& row, const QString& item, const QFont& font) {
    p.save();
    p.fillRect(row, Qt::white);
    QColor color = Qt::black;
    int image = -1;
    const QChar kind = ItemKind(item);
    if (kind == u'1') {
        color = FeastTextColor();
        image = kImgFeast;
    } else if (kind == u'2') {
        color = PeriodicTextColor();
    } else {
        image = PriorityImage(ItemPriority(item));
        if (ItemPriority(item) == u'0') color = UrgentTextColor();
    }
    IconOnWhite(p, row.left(), row.top() + (row.height() - kIconSize) / 2, image);
    p.setFont(font);
    p.setPen(color);
    p.drawText(row.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, ItemText(item));
    p.restore();
}

// --- week lists ------------------------------------------------------------------------

QColor WeekItemTextColor(const QString& item) {
    const QChar kind = ItemKind(item);
    if (kind == u'1') return FeastTextColor();
    if (kind == u'2') return PeriodicTextColor();
    if (kind > u'2' && ItemPriority(item) == u'0') return UrgentTextColor();
    return Qt::black;
}

int WeekItemImage(const QString& item) {
    const QChar kind = ItemKind(item);
    const QChar second = ItemPriority(item);
    if (second == u'5' && kind <= u'2') return kImgCake;
    // Priority pictures belong to tasks only ("3" and "5").
    if (kind > u'2' && kind != u'6') return PriorityImage(second);
    return -1;
}

void PaintWeekItem(QPainter& p, const QRect& row, const QString& item, bool heading,
                   const QFont& baseFont, const QColor& headingFill) {
    p.save();
    p.setClipRect(row);
    if (heading) p.fillRect(row, headingFill);
    p.setFont(PointFont(baseFont, heading ? 10 : 9));
    Icon(p, row.left(), row.top(), heading ? -1 : WeekItemImage(item));
    p.setPen(heading ? QColor(Qt::black) : WeekItemTextColor(item));
    p.drawText(row.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, ItemText(item));
    p.restore();
}

// --- month grid ---------------------------------------------------------------------------

QFont MonthFont() {
    QFont f(QStringLiteral("Small Fonts"));
    f.setPixelSize(9);
    return f;
}

void PaintMonthCell(QPainter& p, const QRect& cell, int row, int column, const QString& text,
                    QChar rowStatus) {
    p.save();
    p.setClipRect(cell);
    const QFont font = MonthFont();
    p.setFont(font);
    const QFontMetrics metrics(font);
    const int top = qMax(0, (cell.height() - metrics.height()) / 2);
    const QRect line(cell.left(), cell.top() + top, cell.width(), metrics.height());
    p.fillRect(cell, row == 0 ? MonthTitleColor() : MonthRowColor(rowStatus));
    p.setPen(MonthTextColor());
    if (row == 0) {
        if (column == 2) {
            p.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
            p.drawText(line.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, texts::MonthBack());
            p.drawText(QRect(cell.right() + 1 - 20, line.top(), 20, line.height()),
                       Qt::AlignLeft | Qt::AlignTop, texts::MonthForward());
        }
    } else if (column == 2) {
        // Left-aligned and clipped: no character past the cell's width in
        // pixels can show, and a busy day's texts run to thousands.
        p.drawText(line.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   text.mid(1, cell.width() + 1));
    } else {
        p.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
    }
    p.restore();
}

void PaintFocusFrame(QPainter& p, const QRect& row) {
    p.save();
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(row.adjusted(0, 0, -1, -1));
    p.restore();
}

}  // namespace velmora::views
