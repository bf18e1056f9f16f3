#pragma once

// Drawing of the calendar views, on any painter: the pages paint widgets
// with it, and the same code can paint into images (tests, printing).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/desktop/side_thread.h"
#include "views/logic/today_builder.h"

class QPainter;

namespace velmora::views {

// --- Today time line ---------------------------------------------------------

inline constexpr int kTimelineRowHeight = 20;

struct TimelineRow {
    int top = 0;            // y of the row
    int quarter = 0;        // quarter index shown
    int hourLabel = -1;     // the hour written on the row, -1 for none
    bool longLine = false;  // the separator under the row marks an hour
};
// The rows a box of `height` pixels shows from `firstQuarter` on; no row
// past quarter 96.
std::vector<TimelineRow> TimelineRows(int firstQuarter, int height);

// Background of the entry cells.
QColor TimelineCellColor(const QString& slot, bool publicHoliday);

void PaintTimeline(QPainter& p, const QRect& box, const DaySlots& quarters, int firstQuarter,
                   bool publicHoliday);

// The time line drawn ahead on a thread of its own while the rest of the
// window's first frame is painted; the box's first paint copies it instead
// of drawing (its text is a good part of the frame). The thread is started
// while the window is being made, on another processor, at the lowest
// priority (behind the window's making and the tables' reading): it sets up
// its fonts then (a thread draws text with fonts of its own making, and Qt
// makes fonts one thread at a time), then waits for the day to draw. Only plain data crosses: the
// slots (copied), a font made for the thread and an image made here. The copy is the drawing, pixel
// for pixel, only onto a raster image of the same format, at whole pixels, neither scaled nor
// faded, at the same resolution and with the same font and painter settings: anything else is left
// to PaintTimeline.
class TimelineDrawnAhead {
public:
    struct What {
        QSize size;
        DaySlots quarters;
        int firstQuarter = 0;
        bool publicHoliday = false;
        bool operator==(const What&) const = default;
    };
    TimelineDrawnAhead() = default;
    TimelineDrawnAhead(const TimelineDrawnAhead&) = delete;
    TimelineDrawnAhead& operator=(const TimelineDrawnAhead&) = delete;
    ~TimelineDrawnAhead();  // stops the thread if it still waits, and joins it

    // Starts the thread, which sets up the drawing's fonts from `font`
    // (given to it: no other copy of it may be used meanwhile), laid out in
    // `direction`, at `dpiX` x `dpiY` dots per inch, by drawing an empty day
    // of `size` from `firstQuarter`. False, and nothing started, when it
    // cannot be.
    bool prepare(QFont font, Qt::LayoutDirection direction, int dpiX, int dpiY, QSize size,
                 int firstQuarter);
    // Hands `what` to the thread, to be drawn into an image of `format`.
    // False when not prepared, or already handed.
    bool draw(What what, QImage::Format format);
    // Once only: if a drawing was handed, waits for it (2 ms at most: the
    // thread runs at the lowest priority, and a busy machine may keep it
    // waiting; drawing in place costs about as much), then copies it at the
    // origin of `p` if it is `what` drawn as `p` would draw it (p's font set
    // as the one prepared); returns whether it did.
    bool copyIfSame(QPainter& p, const What& what);

    // How many drawings were copied in this process (for tests).
    static int copies();
    // Tests, whose threads share a loaded machine, wait for the drawing
    // however long it takes.
    static void SetWaitWhollyForTests(bool wholly);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool handed_ = false;
    bool drawn_ = false;
    bool stop_ = false;
    bool used_ = false;
    What what_;
    QImage image_;
    QFont expectedFont_;
    int dpiX_ = 0;
    int dpiY_ = 0;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    int renderHints_ = 0;  // the thread's painter's, written before drawn_
    std::unique_ptr<desktop::SideThread> thread_;
};

// --- Today lists -------------------------------------------------------------

// One item of ListBoxTodo or ListBoxLater on a white row.
void PaintTodayItem(QPainter& p, const QRect& row, const QString& item, const QFont& font);
// The dotted focus frame that alone marks the selected item of a list.
void PaintFocusFrame(QPainter& p, const QRect& row);

// --- Week lists ----------------------------------------------------------------

// Text colour and image of an item (the heading has neither).
QColor WeekItemTextColor(const QString& item);
int WeekItemImage(const QString& item);  // -1 for none
// heading: the list's first item. `baseFont` gives the family.
void PaintWeekItem(QPainter& p, const QRect& row, const QString& item, bool heading,
                   const QFont& baseFont, const QColor& headingFill);

// --- Month grid ------------------------------------------------------------------

inline constexpr int kMonthColumnWidths[3] = {20, 20, 626};
inline constexpr int kMonthRowHeight = 15;
QFont MonthFont();
// row 0 is the title row; text is the cell's string as the builder made it.
void PaintMonthCell(QPainter& p, const QRect& cell, int row, int column, const QString& text,
                    QChar rowStatus);

}  // namespace velmora::views
