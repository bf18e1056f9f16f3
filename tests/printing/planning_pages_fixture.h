#pragma once

// Reading planning pages back: the text items of a page grouped into rows
// by their top edge, each row as its cells joined by "|" from left to right
// over the seven monthly columns.

#include <QMap>
#include <QStringList>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <variant>
#include <vector>

#include "platform/report/prepared_report.h"
#include "printing/logic/planning_geometry.h"
#include "printing/logic/planning_monthly.h"
#include "tasks/logic/planning.h"

namespace velmora::printing::testing {

// An A4 sheet's printable area at 600 dots per inch, portrait or landscape.
inline PlanningGeometry Portrait600() {
    return PlanningGeometryFor(PlanningKind::Monthly, QSize(4760, 6814), 600, 600);
}
inline PlanningGeometry Landscape600() {
    return PlanningGeometryFor(PlanningKind::Fortnight, QSize(6814, 4760), 600, 600);
}

struct Row {
    double top = 0;     // mm
    double height = 0;  // mm
    std::array<QString, 7> cells;
    QString joined() const { return QStringList(cells.begin(), cells.end()).join(u'|'); }
};

// The table rows of a monthly page (the title and the footer line, which
// lie outside the body, are left out).
inline std::vector<Row> MonthlyRows(const report::PreparedPage& page, const PlanningGeometry& g) {
    const std::array<int, 8> x = MonthlyColumns(g);
    QMap<qint64, Row> rows;
    for (const report::Item& item : page.items) {
        const auto* text = std::get_if<report::TextItem>(&item);
        if (!text) continue;
        if (text->rect.top() < g.mmY(g.body.top) - 0.01 ||
            text->rect.bottom() > g.mmY(g.body.bottom) + 0.01)
            continue;
        const qint64 key = std::llround(text->rect.top() * 1000);
        Row& row = rows[key];
        row.top = text->rect.top();
        row.height = text->rect.height();
        const double centre = text->rect.center().x();
        for (int c = 0; c < 7; ++c)
            if (centre >= g.mmX(x[size_t(c)]) && centre < g.mmX(x[size_t(c + 1)]))
                row.cells[size_t(c)] = text->text;
    }
    return std::vector<Row>(rows.begin(), rows.end());
}

inline std::vector<QString> Joined(const std::vector<Row>& rows) {
    std::vector<QString> out;
    for (const Row& r : rows) out.push_back(r.joined());
    return out;
}

// Shaded bands of a page: fills without a pen, by their top edge (mm).
inline QMap<qint64, QColor> Shading(const report::PreparedPage& page) {
    QMap<qint64, QColor> out;
    for (const report::Item& item : page.items) {
        const auto* box = std::get_if<report::BoxItem>(&item);
        if (box && box->kind == report::BoxKind::Rect && box->pen <= 0 && box->fill.isValid())
            out[std::llround(box->rect.top() * 1000)] = box->fill;
    }
    return out;
}

inline qint64 Key(double mm) { return std::llround(mm * 1000); }

// A task row and its texts, made by hand.
struct HandTask {
    tasks::PlanningTask row;
    tasks::TaskTexts texts;
};

inline HandTask Task(QDate date, const char* start, const char* end, const char* code,
                     std::optional<tasks::Priority> priority, const QString& text) {
    HandTask t;
    t.row.date = date;
    t.row.priority = priority;
    t.texts = {QString::fromLatin1(start), QString::fromLatin1(end), QString::fromLatin1(code),
               text};
    return t;
}

// Rows made by hand in planning order, each row's texts kept at its place.
class HandTasks : public tasks::TaskTextSource {
public:
    HandTasks& operator=(std::initializer_list<HandTask> tasks) {
        rows.clear();
        texts_.clear();
        for (const HandTask& t : tasks) push_back(t);
        return *this;
    }
    void push_back(HandTask t) {
        t.row.place = int(texts_.size());
        t.row.recordNumber = t.row.place + 1;
        rows.push_back(t.row);
        texts_.push_back(std::move(t.texts));
    }
    tasks::TaskTexts textsOf(const tasks::PlanningTask& row) const override {
        return texts_.at(size_t(row.place));
    }
    std::vector<tasks::PlanningTask> rows;

private:
    std::vector<tasks::TaskTexts> texts_;
};

// Every item's rectangle lies on the page.
inline bool InsidePage(const report::PreparedPage& page, QString* what) {
    const QRectF sheet(QPointF(0, 0), page.size);
    for (const report::Item& item : page.items) {
        QRectF r;
        if (const auto* t = std::get_if<report::TextItem>(&item)) r = t->rect;
        if (const auto* b = std::get_if<report::BoxItem>(&item)) r = b->rect;
        if (const auto* i = std::get_if<report::ImageItem>(&item)) r = i->rect;
        if (const auto* l = std::get_if<report::LineItem>(&item))
            r = QRectF(l->line.p1(), l->line.p2())
                    .normalized()
                    .adjusted(-l->pen / 2, -l->pen / 2, l->pen / 2, l->pen / 2);
        if (!sheet.adjusted(-0.01, -0.01, 0.01, 0.01).contains(r)) {
            if (what) {
                const auto* t = std::get_if<report::TextItem>(&item);
                *what = QStringLiteral("%1,%2 %3x%4 %5")
                            .arg(r.x())
                            .arg(r.y())
                            .arg(r.width())
                            .arg(r.height())
                            .arg(t ? t->text : QString());
            }
            return false;
        }
    }
    return true;
}

}  // namespace velmora::printing::testing
