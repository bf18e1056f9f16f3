// The month cell's drawing of a busy day: only what fits is laid out, and
// the cell looks the same as with the whole text clipped at its edge.
#include "views/logic/calendar_paint.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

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

}  // namespace
}  // namespace velmora::views
