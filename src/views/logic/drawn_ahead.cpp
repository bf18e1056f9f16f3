#include "views/logic/drawn_ahead.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>

namespace velmora::views {

namespace {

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

// Whether the pixels of p's target image under its origin are `under`'s
// (p copies pixel for pixel, see above).
bool HoldsUnder(QPainter& p, const QImage& under) {
    const auto& target = *static_cast<const QImage*>(p.paintEngine()->paintDevice());
    const int x = int(p.deviceTransform().dx());
    const int y = int(p.deviceTransform().dy());
    if (under.format() != target.format() || under.depth() % 8 != 0 || x < 0 || y < 0 ||
        x + under.width() > target.width() || y + under.height() > target.height())
        return false;
    const size_t bytes = size_t(under.width()) * size_t(under.depth() / 8);
    const size_t offset = size_t(x) * size_t(under.depth() / 8);
    for (int row = 0; row < under.height(); ++row)
        if (std::memcmp(target.constScanLine(y + row) + offset, under.constScanLine(row), bytes) !=
            0)
            return false;
    return true;
}

void SetDpi(QImage& image, int dpiX, int dpiY) {
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
}

}  // namespace

// The one thread that draws ahead, for every DrawnAhead alive: their work
// in the order asked; it ends when the last of them goes.
class AheadThread {
public:
    using Job = std::function<void()>;

    // The thread, started if none runs; null if the system gives none.
    static std::shared_ptr<AheadThread> Get() {
        static std::mutex made;
        static std::weak_ptr<AheadThread> current;
        std::lock_guard lock(made);
        if (auto running = current.lock()) return running;
        auto started = std::make_shared<AheadThread>();
        if (!started->thread_.started()) return nullptr;
        current = started;
        return started;
    }

    AheadThread()
        : thread_([this] {
              // At the lowest priority: it must not slow the window's making
              // nor the tables' reading (100 000 tasks), only be done by the
              // time the widgets are painted.
              setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 19);
              run();
          }) {}
    ~AheadThread() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void post(const void* owner, Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.emplace_back(owner, std::move(job));
        }
        changed_.notify_all();
    }
    // `owner`'s work not begun is dropped; its work begun is waited for.
    void forget(const void* owner) {
        std::unique_lock lock(mutex_);
        std::erase_if(jobs_, [owner](const auto& job) { return job.first == owner; });
        changed_.wait(lock, [&] { return running_ != owner; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_) return;
            auto [owner, job] = std::move(jobs_.front());
            jobs_.pop_front();
            running_ = owner;
            lock.unlock();
            job();
            lock.lock();
            running_ = nullptr;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<const void*, Job>> jobs_;
    const void* running_ = nullptr;
    bool quit_ = false;
    desktop::SideThread thread_;  // last: started once the rest is made
};

DrawnAhead::~DrawnAhead() {
    if (thread_) thread_->forget(this);
}

bool DrawnAhead::prepare(QFont font, Qt::LayoutDirection direction, int dpiX, int dpiY,
                         QSize warmSize, Drawing warm) {
    if (thread_ || warmSize.isEmpty() || dpiX <= 0 || dpiY <= 0) return false;
    QImage scratch(warmSize, QImage::Format_RGB32);
    if (scratch.isNull()) return false;
    SetDpi(scratch, dpiX, dpiY);
    if (scratch.logicalDpiX() != dpiX || scratch.logicalDpiY() != dpiY) return false;
    // The font the drawing's painter will hold, as a painter on such an
    // image makes it: a painter holding another would draw other glyphs.
    expectedFont_ = QFont(font.resolve(QFont()), &scratch);
    dpiX_ = dpiX;
    dpiY_ = dpiY;
    direction_ = direction;
    font_ = std::move(font);
    // On another processor than this one: the thread works while the main
    // thread goes on (desktop::SideThread).
    thread_ = AheadThread::Get();
    if (!thread_) return false;
    thread_->post(this, [this, scratch = std::move(scratch), warm = std::move(warm)]() mutable {
        QPainter p(&scratch);
        p.setLayoutDirection(direction_);
        p.setFont(font_);
        warm(p);
    });
    return true;
}

bool DrawnAhead::draw(QImage picture, Ground ground, Drawing drawing) {
    if (!thread_ || picture.isNull()) return false;
    SetDpi(picture, dpiX_, dpiY_);
    // Over pixels of the caller's, the thread draws on a copy of its own (a
    // deep one: the pixels drawn over are kept to be compared at the paint).
    QImage image = ground == Ground::Under ? picture.copy() : std::move(picture);
    if (image.isNull()) return false;
    {
        std::lock_guard lock(mutex_);
        if (handed_ || used_) return false;
        image_ = std::move(image);
        if (ground == Ground::Under) under_ = std::move(picture);
        handed_ = true;
    }
    thread_->post(this, [this, drawing = std::move(drawing)] {
        std::unique_lock lock(mutex_);
        if (abandoned_) return;  // drawn in place meanwhile: nobody waits for it
        QImage canvas = std::move(image_);
        lock.unlock();
        QPainter p(&canvas);
        const int hints = int(p.renderHints());
        p.setLayoutDirection(direction_);
        p.setFont(font_);
        drawing(p);
        p.end();
        lock.lock();
        image_ = std::move(canvas);
        renderHints_ = hints;
        drawn_ = true;
        lock.unlock();
        changed_.notify_all();
    });
    return true;
}

bool DrawnAhead::copyIfSame(QPainter& p, bool same) {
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
        else if (!changed_.wait_for(lock, std::chrono::milliseconds(2), done)) {
            abandoned_ = true;
            return false;
        }
        image = std::move(image_);
        image_ = QImage();
    }
    const QPaintDevice* device = p.device();
    if (!same || !device || device->logicalDpiX() != dpiX_ || device->logicalDpiY() != dpiY_ ||
        device->devicePixelRatio() != 1.0 || image.logicalDpiX() != dpiX_ ||
        image.logicalDpiY() != dpiY_ || !(p.font() == expectedFont_) ||
        int(p.renderHints()) != renderHints_ || p.layoutDirection() != direction_ ||
        !CopiesPixelForPixel(p, image.format()))
        return false;
    if (under_.isNull()) {
        p.drawImage(QPoint(0, 0), image);
    } else {
        // Drawn over these pixels: the copy replaces them, where they are.
        if (!HoldsUnder(p, under_)) return false;
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), image);
        p.restore();
    }
    ++copies_;
    return true;
}

void DrawnAhead::SetWaitWhollyForTests(bool wholly) { waitWholly = wholly; }

// --- A one-line text drawn as QStyle::drawItemText draws it ---------------------------------

void PaintElidedItemText(QPainter& p, const QRect& r, int alignment, const QColor& color,
                         const QString& text) {
    const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, r.width());
    if (shown.isEmpty()) return;
    const QPen saved = p.pen();
    p.setPen(QPen(QBrush(color), saved.widthF()));
    p.drawText(r, alignment, shown);
    p.setPen(saved);
}

std::atomic<int> ElidedTextDrawnAhead::copied{0};

bool ElidedTextDrawnAhead::prepare(QFont font, Qt::LayoutDirection direction, int dpiX, int dpiY) {
    // The font's engine, its fallbacks and shaping made on a short title.
    return ahead_.prepare(std::move(font), direction, dpiX, dpiY, QSize(64, 32), [](QPainter& p) {
        PaintElidedItemText(p, QRect(0, 0, 64, 32), Qt::AlignLeft | Qt::AlignVCenter, Qt::black,
                            QStringLiteral("Velmora"));
    });
}

bool ElidedTextDrawnAhead::draw(What what, QImage under) {
    if (handed_ || under.isNull()) return false;
    if (!ahead_.draw(std::move(under), DrawnAhead::Ground::Under, [what](QPainter& p) {
            PaintElidedItemText(p, what.rect, what.alignment, what.color, what.text);
        }))
        return false;
    what_ = std::move(what);
    handed_ = true;
    return true;
}

bool ElidedTextDrawnAhead::copyIfSame(QPainter& p, const What& what) {
    return ahead_.copyIfSame(p, handed_ && what == what_);
}

}  // namespace velmora::views
