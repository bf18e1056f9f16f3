#pragma once

// Pictures of a widget's first paint drawn ahead on a thread of their own.
//
// Text is a good part of the window's first frame, and most of its cost is
// the first use of each face and size (the font engine, its fallbacks, the
// shaping tables, the glyphs). Qt keeps fonts per thread and makes them one
// thread at a time, so another thread can only help by drawing whole
// pictures with fonts of its own making, and by making them while the window
// is being built, not while it paints. A DrawnAhead is prepared then: one
// thread serves every DrawnAhead alive, in the order of their requests, on
// another processor, at the lowest priority (behind the window's making and
// the tables' reading; one thread, not one each: on two processors each more
// thread took time from the main thread). It sets up the picture's fonts by
// a first drawing into a scratch image, then waits. Once what the picture shows is known it is
// handed the drawing, and the widget's first paint copies the picture instead
// of drawing, where the copy is the drawing pixel for pixel: onto a raster
// image of the same format, at whole pixels, neither scaled nor faded nor
// clipped by the painter, at the same resolution, with the same font, hints
// and direction, and (for a picture drawn over what lies under it) onto the
// very pixels it was drawn over. Anything else is left to the widget's own
// drawing. Only plain data crosses: a font made for the thread, images made
// by the caller, and what the drawing captures (copies).

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/desktop/side_thread.h"

class QPainter;

namespace velmora::views {

class AheadThread;

class DrawnAhead {
public:
    // Draws on the thread's painter, whose font and layout direction are set.
    using Drawing = std::function<void(QPainter&)>;

    // How the picture stands to what lies under it.
    enum class Ground {
        Own,   // it paints every pixel of its place opaque: drawn over anything
        Under  // drawn over the pixels the caller gave: copied only onto them
    };

    // `copies` counts the pictures copied (for tests).
    explicit DrawnAhead(std::atomic<int>& copies) : copies_(copies) {}
    DrawnAhead(const DrawnAhead&) = delete;
    DrawnAhead& operator=(const DrawnAhead&) = delete;
    ~DrawnAhead();  // drops its work not begun, waits for its work begun

    // Has the thread (started if none is) set up its fonts from `font`
    // (given to it: no other copy of it may be used meanwhile), laid out in `direction`,
    // at `dpiX` x `dpiY` dots per inch, by `warm` on an image of
    // `warmSize`. False, and nothing started, when it cannot be.
    bool prepare(QFont font, Qt::LayoutDirection direction, int dpiX, int dpiY, QSize warmSize,
                 Drawing warm);
    // Hands `drawing` to the thread, to be drawn onto `picture` (size and
    // format of the copy; with Ground::Under its pixels are what lies under
    // it). False when not prepared, or already handed.
    bool draw(QImage picture, Ground ground, Drawing drawing);
    // Once only: if a drawing was handed, waits for it (2 ms at most: the
    // thread runs at the lowest priority, and a busy machine may keep it
    // waiting; drawing in place costs about as much), then copies it at the
    // origin of `p` if `same` (the caller's word that the drawing shows what
    // p would draw) and p would draw it so; returns whether it did.
    bool copyIfSame(QPainter& p, bool same);

    // Tests, whose threads share a loaded machine, wait for the drawing
    // however long it takes.
    static void SetWaitWhollyForTests(bool wholly);

private:
    std::atomic<int>& copies_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool handed_ = false;
    bool drawn_ = false;
    bool used_ = false;
    bool abandoned_ = false;  // not waited for: not to be drawn
    QFont font_;              // the thread's, used by it only
    QImage image_;
    QImage under_;  // Ground::Under: the pixels drawn over, kept by the caller's thread
    QFont expectedFont_;
    int dpiX_ = 0;
    int dpiY_ = 0;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    int renderHints_ = 0;  // the thread's painter's, written before drawn_
    std::shared_ptr<AheadThread> thread_;
};

// --- A one-line text drawn as QStyle::drawItemText draws it ---------------------------------

// The item text of an enabled widget, as QStyle::drawItemText draws it (the
// style's own, not overridden, as by Fusion): `text` elided at the right to
// the width of `r` with the painter's font, in `color`, aligned in `r`.
void PaintElidedItemText(QPainter& p, const QRect& r, int alignment, const QColor& color,
                         const QString& text);

// PaintElidedItemText drawn ahead over the pixels under it (the window's
// title over the skin).
class ElidedTextDrawnAhead {
public:
    struct What {
        QString text;
        QRect rect;     // where the text goes, in the picture
        int alignment;  // already made visual for the direction
        QColor color;
        bool operator==(const What&) const = default;
    };
    ElidedTextDrawnAhead() : ahead_(copied) {}

    // Starts the thread, which makes the font's engine at `dpiX` x `dpiY`.
    bool prepare(QFont font, Qt::LayoutDirection direction, int dpiX, int dpiY);
    // Hands `what`, drawn over `under` (the pixels under the picture, at its
    // size, in the format of the picture it will be copied onto).
    bool draw(What what, QImage under);
    // See DrawnAhead::copyIfSame: the copy is made only if `what` is what
    // was handed and p's target holds `under` there.
    bool copyIfSame(QPainter& p, const What& what);

    static int copies() { return copied.load(); }

private:
    static std::atomic<int> copied;
    What what_;
    bool handed_ = false;
    DrawnAhead ahead_;
};

}  // namespace velmora::views
