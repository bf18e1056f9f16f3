#pragma once

// Drawing of the calendar views, on any painter: the pages paint widgets
// with it, and the same code can paint into images (tests, printing).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <atomic>
#include <vector>

#include "views/logic/drawn_ahead.h"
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

// The time line drawn ahead of the box's first paint (see DrawnAhead): the
// box's first paint copies it instead of drawing (its text is a good part of
// the window's first frame).
class TimelineDrawnAhead {
public:
    struct What {
        QSize size;
        DaySlots quarters;
        int firstQuarter = 0;
        bool publicHoliday = false;
        bool operator==(const What&) const = default;
    };
    TimelineDrawnAhead() : ahead_(copied) {}

    // Starts the thread, which sets up the drawing's fonts from `font` (see
    // DrawnAhead::prepare) by drawing an empty day of `size` from
    // `firstQuarter`.
    bool prepare(QFont font, Qt::LayoutDirection direction, int dpiX, int dpiY, QSize size,
                 int firstQuarter);
    // Hands `what` to the thread, to be drawn into an image of `format`.
    // False when not prepared, or already handed.
    bool draw(What what, QImage::Format format);
    // See DrawnAhead::copyIfSame (p's font set as the one prepared): copied
    // only if `what` is what was handed.
    bool copyIfSame(QPainter& p, const What& what);

    // How many drawings were copied in this process (for tests).
    static int copies() { return copied.load(); }
    static void SetWaitWhollyForTests(bool wholly) { DrawnAhead::SetWaitWhollyForTests(wholly); }

private:
    static std::atomic<int> copied;
    What what_;
    bool handed_ = false;
    DrawnAhead ahead_;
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
