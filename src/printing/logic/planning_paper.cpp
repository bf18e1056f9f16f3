#include "printing/logic/planning_paper.h"

namespace velmora::printing {

namespace {

struct Mover {
    QPointF d;
    void operator()(report::TextItem& t) const { t.rect.translate(d); }
    void operator()(report::ImageItem& i) const { i.rect.translate(d); }
    void operator()(report::LineItem& l) const { l.line.translate(d); }
    void operator()(report::BoxItem& b) const { b.rect.translate(d); }
    void operator()(report::RichTextItem& r) const { r.rect.translate(d); }
};

}  // namespace

report::PreparedPage OnPaper(const report::PreparedPage& page, QSizeF paper, QPointF offset) {
    report::PreparedPage out = page;
    out.size = paper;
    const Mover mover{offset};
    for (report::Item& item : out.items) std::visit(mover, item);
    return out;
}

QRectF FitPage(QSizeF page, const QRectF& area) {
    if (page.isEmpty() || area.isEmpty()) return area;
    QRectF target(QPointF(0, 0), page.scaled(area.size(), Qt::KeepAspectRatio));
    target.moveCenter(area.center());
    return target;
}

}  // namespace velmora::printing
