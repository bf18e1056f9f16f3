#include "views/logic/calendar_paint.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <atomic>
#include <chrono>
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

namespace {

std::atomic<int> timelineCopies{0};
std::atomic<bool> waitWholly{false};

// Whether `p` copies an image of `format` pixel for pixel: a raster painter
// onto an image of that format, at whole pixels, neither scaled nor faded.
bool CopiesPixelForPixel(QPainter& p, QImage::Format format) {
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    const QPaintDevice* target = engine->paintDevice();
    if (!target || target->devType() != QInternal::Image ||
        static_cast<const QImage*>(target)->format() != format || target->devicePixelRatio() != 1.0)
        return false;
    const QTransform& placed = p.deviceTransform();
    // A clip set on the painter (not the widget's own) blends antialiased
    // edges another way than the drawing made without one.
    return placed.type() <= QTransform::TxTranslate && placed.dx() == std::floor(placed.dx()) &&
           placed.dy() == std::floor(placed.dy()) && p.opacity() == 1.0 &&
           p.compositionMode() == QPainter::CompositionMode_SourceOver && !p.hasClipping();
}

}  // namespace

TimelineDrawnAhead::~TimelineDrawnAhead() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.reset();  // joins
}

bool TimelineDrawnAhead::prepare(QFont font, Qt::LayoutDirection direction, int dpiX, int dpiY,
                                 QSize size, int firstQuarter) {
    if (thread_ || size.isEmpty() || dpiX <= 0 || dpiY <= 0) return false;
    QImage warm(size, QImage::Format_RGB32);
    if (warm.isNull()) return false;
    warm.setDotsPerMeterX(qRound(dpiX / 0.0254));
    warm.setDotsPerMeterY(qRound(dpiY / 0.0254));
    if (warm.logicalDpiX() != dpiX || warm.logicalDpiY() != dpiY) return false;
    // The font the drawing's painter will hold, as a painter on such an
    // image makes it: a painter holding another would draw other glyphs.
    expectedFont_ = QFont(font.resolve(QFont()), &warm);
    dpiX_ = dpiX;
    dpiY_ = dpiY;
    direction_ = direction;
    // On another processor than this one: the thread works while the main
    // thread goes on (desktop::SideThread).
    thread_ = std::make_unique<desktop::SideThread>(
        [this, font = std::move(font), warm = std::move(warm), firstQuarter]() mutable {
            // At the lowest priority: it must not slow the window's making
            // nor the tables' reading (100 000 tasks), only be done by the
            // time the box is painted.
            setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 19);
            {
                // The fonts set up and the hours' glyphs made, on an empty day.
                QPainter p(&warm);
                p.setLayoutDirection(direction_);
                p.setFont(font);
                PaintTimeline(p, warm.rect(), DaySlots{}, firstQuarter, false);
                p.setFont(PointFont(p.font(), 8));
                (void)p.fontMetrics().height();
            }
            warm = QImage();
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return handed_ || stop_; });
            if (!handed_) return;
            lock.unlock();
            QPainter p(&image_);
            const int hints = int(p.renderHints());
            p.setLayoutDirection(direction_);
            p.setFont(font);
            PaintTimeline(p, QRect(QPoint(0, 0), what_.size), what_.quarters, what_.firstQuarter,
                          what_.publicHoliday);
            p.end();
            lock.lock();
            renderHints_ = hints;
            drawn_ = true;
            lock.unlock();
            changed_.notify_all();
        });
    if (!thread_->started()) {
        thread_.reset();
        return false;
    }
    return true;
}

bool TimelineDrawnAhead::draw(What what, QImage::Format format) {
    if (!thread_ || what.size.isEmpty()) return false;
    QImage image(what.size, format);
    if (image.isNull()) return false;
    image.setDotsPerMeterX(qRound(dpiX_ / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY_ / 0.0254));
    {
        std::lock_guard lock(mutex_);
        if (handed_ || stop_ || used_) return false;
        what_ = std::move(what);
        image_ = std::move(image);
        handed_ = true;
    }
    changed_.notify_all();
    return true;
}

bool TimelineDrawnAhead::copyIfSame(QPainter& p, const What& what) {
    QImage image;
    {
        std::unique_lock lock(mutex_);
        if (used_) return false;
        used_ = true;
        if (!handed_) return false;
        // Drawing in place costs about as much: a thread kept waiting by a
        // busy machine is not waited for long (its drawing is then dropped).
        const auto done = [this] { return drawn_; };
        if (waitWholly.load())
            changed_.wait(lock, done);
        else if (!changed_.wait_for(lock, std::chrono::milliseconds(2), done))
            return false;
        image = std::move(image_);
        image_ = QImage();
    }
    const QPaintDevice* device = p.device();
    if (!(what == what_) || !device || device->logicalDpiX() != dpiX_ ||
        device->logicalDpiY() != dpiY_ || device->devicePixelRatio() != 1.0 ||
        image.logicalDpiX() != dpiX_ || image.logicalDpiY() != dpiY_ ||
        !(p.font() == expectedFont_) || int(p.renderHints()) != renderHints_ ||
        p.layoutDirection() != direction_ || !CopiesPixelForPixel(p, image.format()))
        return false;
    p.drawImage(QPoint(0, 0), image);
    ++timelineCopies;
    return true;
}

int TimelineDrawnAhead::copies() { return timelineCopies.load(); }

void TimelineDrawnAhead::SetWaitWhollyForTests(bool wholly) { waitWholly = wholly; }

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
