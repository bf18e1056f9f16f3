#pragma once

// The task editor's quarter-hour range selector without its widget: the
// geometry, the mouse rules, the times written into DEBUT and FIN, and the
// painting into any paint device.

#include <QPoint>
#include <QString>
#include <optional>

class QPainter;

namespace velmora::tasks {

// Geometry of PaintBox1 (668 x 37): boundary k lies at x = 10 + 6k.
inline constexpr int kSelectorWidth = 668;
inline constexpr int kSelectorHeight = 37;
inline constexpr int kBoundaries = 96;  // 0..96

int XOfBoundary(int boundary);
// (x - 10 + 1) / 6 truncated toward zero, limited to 0..96.
int BoundaryAtX(int x);
// The bar as mouse presses see it: x 10..585, y 20..31.
bool InsideBar(QPoint point);

// Times as hours x 100 + minutes (9h15 is 915).
int TimeOfBoundary(int boundary);
int BoundaryOfTime(int time);
QString HourTextOfTime(int time);  // "09h15", "24h00"
// Splits at the "h" (one or two hour digits); nullopt when not an hour text.
std::optional<int> BoundaryOfHourText(QStringView text);

// The selector's state for the whole run.
class RangeSelector {
public:
    enum class Effect { None, Repaint, RepaintAndWrite };

    int start() const { return start_; }
    int end() const { return end_; }
    bool dragging() const { return dragging_; }
    int lastStart() const { return lastStart_; }
    int lastEnd() const { return lastEnd_; }

    Effect press(QPoint point, bool leftButton);
    Effect move(int x);
    Effect release();

    void setRange(int start, int end);
    // Entering the planning page: 9h00 to 12h00, or back to the last
    // written times when the duration is a time range.
    void initialise(bool timeRange);
    // A change of the duration: nothing written yet.
    void clearLastWritten() { lastStart_ = lastEnd_ = 0; }

    struct Written {
        QString debut;
        QString fin;
    };
    // The texts for DEBUT and FIN (blank for a whole day); a time range
    // becomes the last written times.
    Written write(bool timeRange);

private:
    int start_ = 36;
    int end_ = 48;
    bool dragging_ = false;
    int lastStart_ = 0;
    int lastEnd_ = 0;
};

// PaintBox1Paint. `fullPaint` false repaints the range only, as after a
// mouse change.
void PaintRangeSelector(QPainter& painter, int start, int end, bool fullPaint = true);

}  // namespace velmora::tasks
