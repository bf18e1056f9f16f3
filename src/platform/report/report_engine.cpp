#include "platform/report/report_engine.h"

#include <QDateTime>

#include "common/error.h"
#include "platform/report/report_texts.h"

namespace velmora::report {

namespace {

constexpr int kMaxNameLength = 100;
// Stands for the page count until the last page is known.
const QString kTotalPagesMark = QStringLiteral("\x01TOTALPAGES\x01");

class Layout {
public:
    Layout(const ReportTemplate& t, DataSource* data, const ReportCallbacks& cb)
        : t_(t), data_(data), cb_(cb), now_(QDateTime::currentDateTime()) {
        footer_ = t.band(BandKind::PageFooter);
        header_ = t.band(BandKind::PageHeader);
        bottom_ = t.pageSize.height() - t.marginBottom - (footer_ ? footer_->height : 0);
    }

    PreparedReport run() {
        if (cb_.beginDoc) cb_.beginDoc();
        newPage();
        if (const Band* title = t_.band(BandKind::Title)) place(*title);
        if (const Band* master = t_.band(BandKind::MasterData); master && data_) {
            int records = 0;
            data_->first();
            while (!data_->eof()) {
                if (++records > kMaxRecords) throw Error(texts::TooManyPages(kMaxPages));
                place(*master);
                if (master->breakAfter) breakPending_ = true;
                data_->next();
            }
        }
        if (const Band* summary = t_.band(BandKind::Summary)) place(*summary);
        endPage();
        const QString total = QString::number(report_.pages.size());
        for (PreparedPage& page : report_.pages)
            for (Item& item : page.items)
                if (auto* text = std::get_if<TextItem>(&item))
                    text->text.replace(kTotalPagesMark, total);
        report_.name = t_.name;
        return std::move(report_);
    }

private:
    void newPage() {
        if (int(report_.pages.size()) >= kMaxPages) throw Error(texts::TooManyPages(kMaxPages));
        report_.pages.push_back(PreparedPage{t_.pageSize, {}});
        y_ = t_.marginTop;
        if (header_) layBand(*header_, y_);
        contentTop_ = y_;
    }
    void endPage() {
        if (footer_) {
            double y = bottom_;
            layBand(*footer_, y);
        }
    }
    void place(const Band& band) {
        const bool pageHasContent = y_ > contentTop_;
        if (breakPending_ || (pageHasContent && y_ + band.height > bottom_ + 1e-9)) {
            breakPending_ = false;
            endPage();
            newPage();
        }
        layBand(band, y_);
    }
    // Lays the band out at y and moves y below it.
    void layBand(const Band& band, double& y) {
        PreparedPage& page = report_.pages.back();
        const QPointF origin(t_.marginLeft, y);
        for (const ReportObject& model : band.objects) {
            ReportObject o = model;
            if (cb_.enterRect) cb_.enterRect(o);
            const QRectF r = o.rect.translated(origin);
            switch (o.kind) {
                case ObjectKind::Text:
                    page.items.push_back(TextItem{r, expand(o.lines.join(u'\n')), o.style, o.fill,
                                                  o.frame, o.frameColor});
                    break;
                case ObjectKind::Picture:
                    page.items.push_back(ImageItem{r, o.picture, o.frame, o.frameColor});
                    break;
                case ObjectKind::Line:
                    page.items.push_back(
                        LineItem{QLineF(r.topLeft(), r.bottomRight()), o.frame, o.frameColor});
                    break;
                case ObjectKind::Rect:
                case ObjectKind::RoundRect:
                case ObjectKind::Shape: {
                    BoxKind kind = BoxKind::Rect;
                    if (o.kind == ObjectKind::RoundRect) kind = BoxKind::RoundRect;
                    if (o.kind == ObjectKind::Shape) {
                        static const BoxKind shapes[] = {BoxKind::Ellipse, BoxKind::Triangle,
                                                         BoxKind::Diamond, BoxKind::Star};
                        kind = shapes[int(o.shape)];
                    }
                    page.items.push_back(BoxItem{kind, r, o.frame, o.frameColor, o.fill, o.radius});
                    break;
                }
                case ObjectKind::RichText: {
                    const std::optional<QString> memo =
                        data_ ? data_->field(o.field) : std::nullopt;
                    page.items.push_back(RichTextItem{
                        r, memo.value_or(QString()), o.fill, o.frame, o.frameColor, {}});
                    break;
                }
            }
        }
        y += band.height;
    }
    QString value(const QString& name) const {
        if (name == u"PAGE#") return QString::number(report_.pages.size());
        if (name == u"TOTALPAGES") return kTotalPagesMark;
        if (name == u"DATE") return now_.date().toString(QStringLiteral("dd/MM/yyyy"));
        if (name == u"TIME") return now_.time().toString(QStringLiteral("HH:mm"));
        if (data_)
            if (std::optional<QString> v = data_->field(name)) return *v;
        if (cb_.getValue)
            if (std::optional<QString> v = cb_.getValue(name)) return *v;
        return QString();
    }
    QString expand(const QString& text) const {
        return ExpandExpressions(text, [this](const QString& n) { return value(n); });
    }

    const ReportTemplate& t_;
    DataSource* data_;
    const ReportCallbacks& cb_;
    QDateTime now_;
    const Band* footer_ = nullptr;
    const Band* header_ = nullptr;
    double bottom_ = 0;
    double y_ = 0;
    double contentTop_ = 0;
    bool breakPending_ = false;
    PreparedReport report_;
};

}  // namespace

QString ExpandExpressions(const QString& text,
                          const std::function<QString(const QString& name)>& value) {
    if (!text.contains(u'[')) return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'[') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == u'[') {
            out += u'[';
            i += 2;
            continue;
        }
        const qsizetype close = text.indexOf(u']', i + 1);
        if (close < 0 || close - i - 1 > kMaxNameLength || close == i + 1) {
            out += c;  // not an expression: the bracket as written
            ++i;
            continue;
        }
        out += value(text.mid(i + 1, close - i - 1));
        i = close + 1;
    }
    return out;
}

PreparedReport Prepare(const ReportTemplate& report, DataSource* data,
                       const ReportCallbacks& callbacks) {
    return Layout(report, data, callbacks).run();
}

}  // namespace velmora::report
