#include "printing/logic/planning_fortnight.h"

#include "calendar/date_helpers.h"
#include "platform/images/image_list.h"
#include "printing/logic/planning_canvas.h"
#include "printing/logic/planning_texts.h"
#include "store/french.h"
#include "views/logic/item_codes.h"
#include "views/logic/week_builder.h"

namespace velmora::printing {

namespace {

namespace t = planning_texts;

const QColor kHeaderFill(217, 236, 242);
const QColor kBandFill(216, 242, 254);

// Where each weekday's rows lie: its column within its week, its first row
// and how many rows it has.
struct DaySlot {
    int column;
    int firstRow;
    int rows;
};
constexpr std::array<DaySlot, 7> kSlots{{
    {0, 0, 12},
    {0, 12, 12},
    {0, 24, 12},
    {1, 0, 12},
    {1, 12, 12},
    {1, 24, 6},
    {1, 30, 6},
}};

// The code of the last row of a day too full: no icon, not a heading.
const QString kLeftOutCode = QStringLiteral("990000");

void FillWeek(FortnightCells& cells, const views::WeekView& week, int firstColumn) {
    for (size_t day = 0; day < 7; ++day) {
        const DaySlot slot = kSlots[day];
        std::vector<std::vector<QString>> items;
        for (const QString& item : week.items[day]) {
            if (views::ItemPriority(item) == u'4') continue;  // done tasks are not printed
            items.push_back(SplitFortnightItem(item));
        }
        size_t needed = 0;
        for (const auto& rows : items) needed += rows.size();
        std::vector<QString> placed;
        if (needed <= size_t(slot.rows)) {
            for (const auto& rows : items) placed.insert(placed.end(), rows.begin(), rows.end());
        } else {
            // Whole items while they fit above the last row, which counts the others.
            size_t kept = 0;
            for (; kept < items.size(); ++kept) {
                if (placed.size() + items[kept].size() > size_t(slot.rows - 1)) break;
                placed.insert(placed.end(), items[kept].begin(), items[kept].end());
            }
            placed.push_back(kLeftOutCode + t::LeftOut(int(items.size() - kept)));
        }
        auto& column = cells[size_t(firstColumn + slot.column)];
        for (size_t i = 0; i < placed.size(); ++i)
            column[size_t(slot.firstRow) + i] = placed[i].left(kFortnightCellChars);
    }
}

PlanningFont CellFont(bool bold) { return {QStringLiteral("Times New Roman"), 9, bold}; }
PlanningFont TitleFont(double points) { return {QStringLiteral("MS Sans Serif"), points, false}; }

bool IsDayHeadingRow(int column, int row) {
    return row == 0 || row == 12 || row == 24 || (row == 30 && (column == 1 || column == 3));
}

QString WeekTitle(QDate monday) {
    const QDate sunday = monday.addDays(6);
    return t::Week() + QString::number(calendar::WeekNumber(monday)) + t::From() +
           store::FormatDate(monday, QStringLiteral("d MMMM")) + t::To() + store::ShortDate(sunday);
}

}  // namespace

std::vector<QString> SplitFortnightItem(const QString& item) {
    if (item.size() <= kFortnightSplitAt) return {item};
    int split = kFortnightSplitAt;  // 1-based position of the last character kept
    for (int pos = kFortnightSplitAt; pos >= kFortnightSplitFrom; --pos) {
        if (item.at(pos - 1) == u' ') {
            split = pos;
            break;
        }
    }
    return {item.left(split), item.left(views::kItemCodeLength) + item.mid(split)};
}

FortnightCells FillFortnightCells(const views::WeekView& first, const views::WeekView& second) {
    FortnightCells cells;
    FillWeek(cells, first, 0);
    FillWeek(cells, second, 2);
    return cells;
}

report::PreparedPage BuildFortnightPage(const PlanningGeometry& g, const FortnightCells& cells,
                                        const FortnightRequest& request) {
    PlanningCanvas canvas(g);
    canvas.newPage();
    const QColor ink = Qt::black;

    canvas.roundRect(g.header, g.fixed(150), 1, ink, kHeaderFill);
    canvas.text(g.header,
                t::Title() + store::FormatDate(request.start, QStringLiteral("MMMM yyyy")),
                TitleFont(12), Qt::AlignCenter);

    const int c = (g.body.width() - g.fixed(128)) / 4;
    const int x0 = g.body.left;
    const int x1 = x0 + c;
    const int x2 = x0 + 2 * c;
    const int x3 = x2 + g.fixed(128);
    const int x4 = x0 + 3 * c + g.fixed(128);
    const int x5 = g.body.right;
    const std::array<int, kFortnightColumns> edges{x0, x1, x3, x4};

    const int top = g.body.top + 1;
    const PlanningFont titleFont = TitleFont(10);
    const int titleTop = top + g.fixed(48);
    const int titleBottom = top + g.fixed(112);
    const int titleHeight = canvas.textHeight(titleFont);
    const int textTop = titleTop + (titleBottom - titleTop - titleHeight) / 2;
    const QDate mondays[] = {calendar::MondayOnOrBefore(request.start),
                             calendar::MondayOnOrBefore(request.start).addDays(7)};
    const int lefts[] = {x0, x3};
    const int rights[] = {x2, x5};
    for (int w = 0; w < 2; ++w) {
        canvas.roundRect({lefts[w], titleTop, rights[w], titleBottom}, g.fixed(28), g.fixed(6), ink,
                         kBandFill);
        // The box is the text's own height: on a fine printer it is taller than the band.
        canvas.text({lefts[w], textTop, rights[w], textTop + titleHeight}, WeekTitle(mondays[w]),
                    titleFont, Qt::AlignHCenter | Qt::AlignTop);
    }

    const int rh = g.rowHeight;
    const int grid = top + g.fixed(144);
    const int gridBottom = grid + kFortnightRows * rh;
    const int thick = g.fixed(6);
    const int band = g.fixed(4);
    for (int row : {0, 12, 24}) {
        canvas.rect({x0, grid + row * rh, x2, grid + (row + 1) * rh}, band, ink, kBandFill);
        canvas.rect({x3, grid + row * rh, x5, grid + (row + 1) * rh}, band, ink, kBandFill);
    }
    canvas.rect({x1, grid + 30 * rh, x2, grid + 31 * rh}, band, ink, kBandFill);
    canvas.rect({x4, grid + 30 * rh, x5, grid + 31 * rh}, band, ink, kBandFill);
    for (int y : {grid, gridBottom}) {
        canvas.line(x0, y, x2, y, thick, ink);
        canvas.line(x3, y, x5, y, thick, ink);
    }
    for (int x : {x0, x2, x3, x5}) canvas.line(x, grid, x, gridBottom, thick, ink);
    for (int x : {x1, x4}) canvas.line(x, grid, x, gridBottom, band, ink);

    for (int column = 0; column < kFortnightColumns; ++column) {
        const int e = edges[size_t(column)];
        for (int row = 0; row < kFortnightRows; ++row) {
            const QString& cell = cells[size_t(column)][size_t(row)];
            if (cell.isEmpty()) continue;
            const int y = grid + row * rh;
            if (cell.at(0) != u'0') {
                const QChar state = views::ItemPriority(cell);
                if (state >= u'0' && state <= u'5')
                    canvas.icon({e + 1, y + g.fixed(12), e + rh, y + rh - 1},
                                kImgPriorityFirst + (state.unicode() - u'0'));
            }
            const QString text = cell.mid(views::kItemCodeLength);
            if (IsDayHeadingRow(column, row)) {
                // The heading starts where its band's clip starts, so none of it is cut.
                canvas.text({e + g.fixed(36), y, e + c, y + rh}, text, CellFont(true),
                            Qt::AlignLeft | Qt::AlignVCenter);
            } else {
                canvas.text({e + rh, y, e + c - rh, y + rh}, text, CellFont(false),
                            Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
    }

    const PlanningFont footerFont{QStringLiteral("Comic Sans MS"), 10, true};
    canvas.text(
        {g.footer.left, g.footer.top, g.footer.right, g.footer.top + canvas.textHeight(footerFont)},
        t::Footer() + store::LongDate(request.today), footerFont, Qt::AlignLeft | Qt::AlignTop);
    return canvas.takePages().front();
}

}  // namespace velmora::printing
