// The month cell's drawing of a busy day: only what fits is laid out, and
// the cell looks the same as with the whole text clipped at its edge.
#include "views/logic/calendar_paint.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <functional>

#include "platform/images/image_list.h"
#include "views/logic/item_codes.h"
#include "views/logic/month_builder.h"

namespace velmora::views {
namespace {

TEST(MonthCellPaint, ABusyDayLooksAsItsWholeTextClippedAtTheCell) {
    QString busy = QStringLiteral("0 ");
    for (int i = 0; i < 400; ++i) busy += QStringLiteral(" Tâche %1 iiii ''''").arg(i);
    const QRect cell(0, 0, 626, 15);
    QImage drawn(cell.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&drawn);
        PaintMonthCell(p, cell, 5, 2, busy, u'0');
    }
    // The same cell drawn the plain way: the whole text, clipped.
    QImage whole(cell.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&whole);
        p.setClipRect(cell);
        p.fillRect(cell, MonthRowColor(u'0'));
        p.setFont(MonthFont());
        p.setPen(MonthTextColor());
        const QFontMetrics metrics(MonthFont());
        const int top = qMax(0, (cell.height() - metrics.height()) / 2);
        p.drawText(QRect(2, top, cell.width() - 2, metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                   busy.mid(1));
    }
    EXPECT_EQ(drawn, whole);
}

// A Today row drawn the plain way: white, its picture drawn, its text.
void PlainTodayRow(QPainter& p, const QRect& row, const QString& item, const QFont& font,
                   bool selected) {
    p.fillRect(row, Qt::white);
    const QChar kind = ItemKind(item);
    const int image = kind == u'1'   ? int(kImgFeast)
                      : kind == u'2' ? -1
                                     : PriorityImage(ItemPriority(item));
    if (image >= 0)
        PaintImageListIcon(p, QRectF(row.left(), row.top() + (row.height() - 16) / 2, 16, 16),
                           image);
    p.setFont(font);
    p.setPen(kind == u'1'                 ? FeastTextColor()
             : kind == u'2'               ? PeriodicTextColor()
             : ItemPriority(item) == u'0' ? UrgentTextColor()
                                          : QColor(Qt::black));
    p.drawText(row.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, ItemText(item));
    if (selected) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(row.adjusted(0, 0, -1, -1));
    }
}

// The Today rows copy each picture drawn once: the same pixels as drawing it
// in the row, for every picture a row shows, on the screen's formats, at any
// whole-pixel place, and where the painter scales or sits between pixels.
TEST(TodayItemPaint, ARowLooksAsItsPictureAndTextDrawnInIt) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    const QString long_ = QStringLiteral(
        "Exposé d'histoire-géographie sur la Révolution "
        "française, à rendre avant les vacances de Noël");
    const struct {
        const char* name;
        QString item;
    } items[] = {
        {"feast", QStringLiteral("150042Sainte Noëlle")},
        {"periodic event, no picture", QStringLiteral("200007Anniversaire de Léa")},
        {"urgent late task", QStringLiteral("300012Devoir de maths (12/12/2026)")},
        {"priority 1", QStringLiteral("310013Réviser l'anglais")},
        {"priority 2", QStringLiteral("420014Lire « Le Cid »")},
        {"priority 3, long text past the row",
         QStringLiteral("33") + QStringLiteral("0015") + long_},
        {"priority 4", QStringLiteral("440016Œuvre à rendre")},
        {"blank priority", QStringLiteral("3 0017Sans priorité")},
        {"empty text", QStringLiteral("410018")},
    };
    const struct {
        const char* name;
        QTransform placed;
    } places[] = {
        {"at the origin", QTransform()},
        {"in a window", QTransform::fromTranslate(37, 5)},
        {"far down a long list", QTransform::fromTranslate(3, 16 * 700)},
        {"between pixels", QTransform::fromTranslate(0.5, 0.25)},
        {"scaled", QTransform::fromScale(1.5, 1.5)},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (const auto& place : places)
            for (const int height : {16, 18})
                for (const bool selected : {false, true})
                    for (const auto& [name, item] : items) {
                        const QRect row(2, 3 + height, 300, height);
                        const QRect canvas =
                            place.placed.mapRect(QRect(0, 0, 310, 3 * height + 10));
                        QImage drawn(canvas.right() + 2, canvas.bottom() + 2, format);
                        drawn.fill(QColor(231, 255, 255));  // the late list's yellow-ish ground
                        QImage plain = drawn.copy();
                        {
                            QPainter p(&drawn);
                            p.setTransform(place.placed);
                            PaintTodayItem(p, row, item, font);
                            if (selected) PaintFocusFrame(p, row);
                        }
                        {
                            QPainter p(&plain);
                            p.setTransform(place.placed);
                            PlainTodayRow(p, row, item, font, selected);
                        }
                        EXPECT_TRUE(drawn == plain)
                            << name << ", " << place.name << ", row of " << height
                            << (selected ? ", selected" : "") << ", format " << int(format);
                    }
}

// A time line with every kind of slot: tasks of each priority, a lesson, the
// quarters an entry goes on over, a text too long for its cell.
DaySlots BusyDay() {
    DaySlots day;
    day[2] = QStringLiteral("003Lever, petit-déjeuner");
    day[29] = QStringLiteral("001Devoir de maths : exercices 4 à 9 p. 112, à rendre");
    day[30] = QStringLiteral("101");
    day[32] = QStringLiteral("01 Cours d'histoire-géographie");
    day[33] = QStringLiteral("11 ");
    day[36] = QStringLiteral("000Réviser l'épreuve de français, Molière et Racine, fiches 1 à 12");
    day[41] = QStringLiteral("002Élodie : exposé");
    day[95] = QStringLiteral("004Préparer le sac");
    return day;
}

QFont TimelineFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

// `box` drawn onto a copy of `under` at `at`, the plain way or, when
// `ahead` is given, by copying it (false if it was not copied).
bool DrawTimeline(QImage& under, QPoint at, const TimelineDrawnAhead::What& box,
                  TimelineDrawnAhead* ahead, const std::function<void(QPainter&)>& set = {}) {
    // As a widget's painter: laid out left to right. A widget's painter
    // clips to the widget through the engine's system clip, which blends as
    // no clip at all (a clip set on the painter blends antialiased edges
    // another way): the box's own pixels are compared (BoxOf).
    QPainter p(&under);
    p.translate(at);
    p.setLayoutDirection(Qt::LeftToRight);
    p.setFont(TimelineFont());
    if (set) set(p);
    if (ahead) return ahead->copyIfSame(p, box);
    PaintTimeline(p, QRect(QPoint(0, 0), box.size), box.quarters, box.firstQuarter,
                  box.publicHoliday);
    return true;
}

// The drawing waited for however long the test machine keeps its thread.
struct WaitWholly {
    WaitWholly() { TimelineDrawnAhead::SetWaitWhollyForTests(true); }
    ~WaitWholly() { TimelineDrawnAhead::SetWaitWhollyForTests(false); }
};

// `drawn`'s pixels inside the box at `at`, `under`'s elsewhere: what a
// widget painted there shows.
QImage BoxOf(const QImage& drawn, const QImage& under, QPoint at, QSize size) {
    QImage shown = under.copy();
    QPainter p(&shown);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, drawn.copy(QRect(at, size)));
    return shown;
}

// The time line drawn ahead on its thread and copied is the time line drawn
// in place, pixel for pixel, on the screen's formats, at any whole-pixel
// place, for every kind of slot and at any position.
TEST(TimelinePaint, TheTimeLineDrawnAheadIsTheTimeLineDrawnInPlace) {
    const WaitWholly wholly;
    const DaySlots empty;
    const DaySlots busy = BusyDay();
    const struct {
        const char* name;
        TimelineDrawnAhead::What box;
    } boxes[] = {
        {"the day box at the morning", {QSize(372, 398), busy, 28, false}},
        {"a public holiday", {QSize(372, 398), busy, 28, true}},
        {"an empty day from midnight", {QSize(372, 398), empty, 0, false}},
        {"the last quarters, an odd size", {QSize(301, 77), busy, 93, false}},
        {"between two hours", {QSize(372, 200), busy, 31, false}},
    };
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};
    const QPoint places[] = {{0, 0}, {4, 63}, {37, 5}};
    int cases = 0;
    for (const auto& b : boxes) {
        for (const QImage::Format format : formats) {
            for (const QPoint at : places) {
                QImage under(b.box.size + QSize(50, 80), format);
                under.fill(QColor(200, 120, 40));
                QImage plain = under;
                DrawTimeline(plain, at, b.box, nullptr);
                TimelineDrawnAhead ahead;
                ASSERT_TRUE(ahead.prepare(TimelineFont(), Qt::LeftToRight, under.logicalDpiX(),
                                          under.logicalDpiY(), b.box.size, b.box.firstQuarter))
                    << b.name;
                ASSERT_TRUE(ahead.draw(b.box, format)) << b.name;
                QImage copied = under;
                EXPECT_TRUE(DrawTimeline(copied, at, b.box, &ahead)) << b.name;
                EXPECT_TRUE(BoxOf(under, copied, at, b.box.size) == under)
                    << b.name << ": drawn outside the box";
                EXPECT_TRUE(BoxOf(copied, under, at, b.box.size) ==
                            BoxOf(plain, under, at, b.box.size))
                    << b.name << " format " << format << " at " << at.x() << "," << at.y();
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 30);
}

// Anything the drawing ahead did not draw, or that a copy would not draw as
// PaintTimeline does, is not copied: the box draws the plain way.
TEST(TimelinePaint, WhatTheDrawingAheadWouldNotDrawTheSameIsNotCopied) {
    const WaitWholly wholly;
    const TimelineDrawnAhead::What box{QSize(372, 398), BusyDay(), 28, false};
    const auto with = [&](auto change) {
        TimelineDrawnAhead::What other = box;
        change(other);
        return other;
    };
    const auto nothing = [](QPainter&) {};
    const struct {
        const char* name;
        TimelineDrawnAhead::What shown;
        QImage::Format target;
        std::function<void(QPainter&)> set;
    } cases[] = {
        {"scrolled meanwhile", with([](auto& w) { w.firstQuarter = 29; }), QImage::Format_RGB32,
         nothing},
        {"another day's slots", with([](auto& w) { w.quarters[29].clear(); }), QImage::Format_RGB32,
         nothing},
        {"resized", with([](auto& w) { w.size = QSize(372, 399); }), QImage::Format_RGB32, nothing},
        {"a holiday now", with([](auto& w) { w.publicHoliday = true; }), QImage::Format_RGB32,
         nothing},
        {"another format", box, QImage::Format_ARGB32_Premultiplied, nothing},
        {"another font", box, QImage::Format_RGB32,
         [](QPainter& p) {
             QFont bold = TimelineFont();
             bold.setBold(true);
             p.setFont(bold);
         }},
        {"scaled", box, QImage::Format_RGB32, [](QPainter& p) { p.scale(1.5, 1.5); }},
        {"between pixels", box, QImage::Format_RGB32, [](QPainter& p) { p.translate(0.5, 0.25); }},
        {"faded", box, QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }},
        {"clipped by the painter", box, QImage::Format_RGB32,
         [](QPainter& p) { p.setClipRect(QRect(0, 0, 372, 398)); }},
        {"antialiased", box, QImage::Format_RGB32,
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"right to left", box, QImage::Format_RGB32,
         [](QPainter& p) { p.setLayoutDirection(Qt::RightToLeft); }},
    };
    for (const auto& c : cases) {
        QImage under(box.size + QSize(10, 10), c.target);
        under.fill(Qt::white);
        TimelineDrawnAhead ahead;
        ASSERT_TRUE(ahead.prepare(TimelineFont(), Qt::LeftToRight, under.logicalDpiX(),
                                  under.logicalDpiY(), box.size, 0));
        ASSERT_TRUE(ahead.draw(box, QImage::Format_RGB32));
        EXPECT_FALSE(ahead.draw(box, QImage::Format_RGB32)) << "handed twice";
        QImage target = under;
        EXPECT_FALSE(DrawTimeline(target, QPoint(3, 3), c.shown, &ahead, c.set)) << c.name;
        EXPECT_TRUE(target == under) << c.name << ": something was drawn";
        // Once only: a second paint draws the plain way.
        QImage again = under;
        EXPECT_FALSE(DrawTimeline(again, QPoint(3, 3), box, &ahead)) << c.name;
    }
    QImage under(box.size, QImage::Format_RGB32);
    // Another resolution.
    {
        TimelineDrawnAhead ahead;
        ASSERT_TRUE(ahead.prepare(TimelineFont(), Qt::LeftToRight, under.logicalDpiX() + 24,
                                  under.logicalDpiY() + 24, box.size, 0));
        ASSERT_TRUE(ahead.draw(box, QImage::Format_RGB32));
        EXPECT_FALSE(DrawTimeline(under, QPoint(0, 0), box, &ahead));
    }
    // Prepared but never handed a day: nothing to wait for, nothing copied,
    // and the thread stops when the box goes.
    {
        TimelineDrawnAhead ahead;
        ASSERT_TRUE(ahead.prepare(TimelineFont(), Qt::LeftToRight, under.logicalDpiX(),
                                  under.logicalDpiY(), box.size, 0));
        EXPECT_FALSE(DrawTimeline(under, QPoint(0, 0), box, &ahead));
        EXPECT_FALSE(ahead.draw(box, QImage::Format_RGB32)) << "handed after the paint";
    }
    EXPECT_FALSE(TimelineDrawnAhead().draw(box, QImage::Format_RGB32)) << "never prepared";
    EXPECT_FALSE(TimelineDrawnAhead().prepare(TimelineFont(), Qt::LeftToRight, 0, 96, box.size, 0));
}

}  // namespace
}  // namespace velmora::views
