// The month cell's drawing of a busy day: only what fits is laid out, and
// the cell looks the same as with the whole text clipped at its edge.
#include "views/logic/calendar_paint.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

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

}  // namespace
}  // namespace velmora::views
