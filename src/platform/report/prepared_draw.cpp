#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <cmath>

#include "platform/report/prepared_report.h"
#include "platform/richtext/rtf.h"

namespace velmora::report {

namespace {

// Rich text is laid out at 96 dots per inch and scaled, so a note wraps the
// same way on screen, paper and PDF.
constexpr double kLayoutDotsPerMm = 96.0 / 25.4;

struct Mapping {
    QPointF origin;
    double scale;  // device units per mm
    QRectF rect(const QRectF& mm) const {
        return QRectF(origin.x() + mm.x() * scale, origin.y() + mm.y() * scale, mm.width() * scale,
                      mm.height() * scale);
    }
    QPointF point(const QPointF& mm) const { return origin + mm * scale; }
    double length(double mm) const { return mm * scale; }
};

QPen PenOf(const Mapping& m, double widthMm, const QColor& color) {
    if (widthMm <= 0) return QPen(Qt::NoPen);
    QPen pen(color);
    pen.setWidthF(std::max(m.length(widthMm), 0.5));
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush BrushOf(const QColor& fill) { return fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush); }

QFont FontOf(const TextStyle& s, const Mapping& m, const QPaintDevice* device) {
    QFont font(s.family);
    // The painter is not scaled: a point size on this device, times the
    // page's scale, makes the text the size it has on paper.
    const double dpi = device ? std::max(1, device->logicalDpiY()) : 96;
    font.setPointSizeF(std::max(0.5, s.size * m.scale * 25.4 / dpi));
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPainterPath ShapePath(BoxKind kind, const QRectF& r) {
    QPainterPath path;
    switch (kind) {
        case BoxKind::Triangle:
            path.moveTo(r.center().x(), r.top());
            path.lineTo(r.bottomRight());
            path.lineTo(r.bottomLeft());
            path.closeSubpath();
            break;
        case BoxKind::Diamond:
            path.moveTo(r.center().x(), r.top());
            path.lineTo(r.right(), r.center().y());
            path.lineTo(r.center().x(), r.bottom());
            path.lineTo(r.left(), r.center().y());
            path.closeSubpath();
            break;
        case BoxKind::Star: {
            const QPointF c = r.center();
            for (int i = 0; i < 10; ++i) {
                const double k = (i % 2 == 0) ? 0.5 : 0.2;
                const double a = -M_PI / 2 + i * M_PI / 5;
                const QPointF p(c.x() + std::cos(a) * r.width() * k,
                                c.y() + std::sin(a) * r.height() * k);
                if (i == 0)
                    path.moveTo(p);
                else
                    path.lineTo(p);
            }
            path.closeSubpath();
            break;
        }
        default:
            path.addEllipse(r);
    }
    return path;
}

void DrawFrame(QPainter& p, const Mapping& m, const QRectF& r, const QColor& fill, double frame,
               const QColor& frameColor) {
    if (!fill.isValid() && frame <= 0) return;
    p.setPen(PenOf(m, frame, frameColor));
    p.setBrush(BrushOf(fill));
    p.drawRect(r);
}

struct Drawer {
    QPainter& p;
    Mapping m;

    void operator()(const TextItem& t) {
        const QRectF r = m.rect(t.rect);
        DrawFrame(p, m, r, t.fill, t.frame, t.frameColor);
        if (t.text.isEmpty()) return;
        p.setFont(FontOf(t.style, m, p.device()));
        p.setPen(t.style.color);
        int flags = t.style.align;
        if (t.style.wrap) flags |= Qt::TextWordWrap;
        const double pad = m.length(0.5);
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.drawText(r.adjusted(pad, 0, -pad, 0), flags, t.text);
        p.restore();
    }
    void operator()(const ImageItem& i) {
        const QRectF r = m.rect(i.rect);
        if (!i.image.isNull() && r.width() > 0 && r.height() > 0) {
            QSizeF s = QSizeF(i.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            QRectF placed(QPointF(), s);
            placed.moveCenter(r.center());
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(placed, i.image);
        }
        DrawFrame(p, m, r, QColor(), i.frame, i.frameColor);
    }
    void operator()(const LineItem& l) {
        p.setPen(PenOf(m, l.pen, l.color));
        p.drawLine(QLineF(m.point(l.line.p1()), m.point(l.line.p2())));
    }
    void operator()(const BoxItem& b) {
        const QRectF r = m.rect(b.rect);
        p.setPen(PenOf(m, b.pen, b.color));
        p.setBrush(BrushOf(b.fill));
        p.setRenderHint(QPainter::Antialiasing, b.kind != BoxKind::Rect);
        if (b.kind == BoxKind::Rect)
            p.drawRect(r);
        else if (b.kind == BoxKind::RoundRect)
            p.drawRoundedRect(r, m.length(b.radius), m.length(b.radius));
        else
            p.drawPath(ShapePath(b.kind, r));
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    void operator()(const RichTextItem& t) {
        const QRectF r = m.rect(t.rect);
        DrawFrame(p, m, r, t.fill, t.frame, t.frameColor);
        if (t.memo.isEmpty()) return;
        if (!t.document) {
            auto doc = std::make_shared<QTextDocument>();
            doc->setDocumentMargin(2);
            doc->setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 9));
            try {
                richtext::ReadMemo(t.memo, *doc);
            } catch (const std::exception&) {
                doc->setPlainText(richtext::MemoPlainText(t.memo));
            }
            doc->setTextWidth(t.rect.width() * kLayoutDotsPerMm);
            t.document = std::move(doc);
        }
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.translate(r.topLeft());
        const double k = m.scale / kLayoutDotsPerMm;
        p.scale(k, k);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip =
            QRectF(0, 0, t.rect.width() * kLayoutDotsPerMm, t.rect.height() * kLayoutDotsPerMm);
        t.document->documentLayout()->draw(&p, ctx);
        p.restore();
    }
};

}  // namespace

void DrawPage(QPainter& painter, const PreparedPage& page, const QRectF& target) {
    if (page.size.width() <= 0 || page.size.height() <= 0) return;
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    Drawer d{painter, Mapping{target.topLeft(), target.width() / page.size.width()}};
    for (const Item& item : page.items) std::visit(d, item);
    painter.restore();
}

QString PageText(const PreparedPage& page) {
    QStringList lines;
    for (const Item& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item)) lines.append(t->text);
    return lines.join(u'\n');
}

}  // namespace velmora::report
