#include "views/ui/month_page.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>

#include "calendar/date_helpers.h"
#include "common/clock.h"
#include "common/run_state.h"
#include "common/shell.h"
#include "views/logic/calendar_data.h"
#include "views/logic/calendar_paint.h"
#include "views/logic/month_builder.h"

namespace velmora::views {

namespace {

constexpr int kGridWidth = kMonthColumnWidths[0] + kMonthColumnWidths[1] + kMonthColumnWidths[2];
constexpr QSize kPageSize(768, 472);
// The title "<<" reaches to x 150 of the grid.
constexpr int kBackLimit = 150;

// GridMois1DrawCell: the status of column 2 tints the whole row.
class MonthCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString status = index.siblingAtColumn(2).data().toString();
        PaintMonthCell(*p, option.rect, index.row(), index.column(), index.data().toString(),
                       status.isEmpty() ? QChar(kMonthWorkday) : status.at(0));
    }
};

}  // namespace

MonthPage::MonthPage(AppContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("MonthPageContent"));
    setFixedSize(kPageSize);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("GridMois1"));
    grid_->setColumnCount(3);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setShowGrid(false);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setItemDelegate(new MonthCellDelegate(grid_));
    grid_->setFont(MonthFont());
    grid_->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
    for (int c = 0; c < 3; ++c) grid_->setColumnWidth(c, kMonthColumnWidths[c]);
    grid_->viewport()->installEventFilter(this);
}

void MonthPage::RefreshMonth() {
    if (calendar_)
        RefreshMonth(calendar_->data());
    else
        RefreshMonth(ReadCalendarData(ctx_.db));
}

namespace {
QDate FirstOfMonth(QDate day) { return QDate(day.year(), day.month(), 1); }
}  // namespace

bool MonthPage::affectedBy(std::span<const qint64> taskDays) const {
    const QDate first = FirstOfMonth(ctx_.state.referenceDate.date());
    if (first != builtFirst_ || ctx_.clock.today() != builtClockDay_) return true;
    const qint64 from = first.toJulianDay(), to = from + first.daysInMonth() - 1;
    return std::any_of(taskDays.begin(), taskDays.end(),
                       [&](qint64 day) { return day >= from && day <= to; });
}

void MonthPage::RefreshMonth(const CalendarData& data) {
    builtFirst_ = FirstOfMonth(ctx_.state.referenceDate.date());
    builtClockDay_ = ctx_.clock.today();
    const MonthView month =
        BuildMonth(data, ctx_.holidays, ctx_.state.referenceDate.date(), builtClockDay_);
    const int rows = int(month.days.size()) + 1;
    grid_->setRowCount(rows);
    // 15-pixel rows; a 31-day month takes 14 so that every day fits the page.
    const int available = kPageSize.height();
    const int rowHeight = qMin(kMonthRowHeight, qMax(1, available / rows));
    for (int r = 0; r < rows; ++r) grid_->setRowHeight(r, rowHeight);
    auto set = [this](int row, int column, const QString& text) {
        QTableWidgetItem* item = grid_->item(row, column);
        if (!item) grid_->setItem(row, column, item = new QTableWidgetItem);
        item->setText(text);
    };
    set(0, 0, QString());
    set(0, 1, QString());
    set(0, 2, month.title);
    for (int d = 1; d < rows; ++d)
        for (int c = 0; c < 3; ++c) set(d, c, month.days[size_t(d - 1)][size_t(c)]);
    const int left = (kPageSize.width() - kGridWidth) / 2;
    grid_->setGeometry(left, 0, kGridWidth, rows * rowHeight);
    // Column 2's status tints the whole row: a day number that stays the same
    // would otherwise keep the last month's colour.
    grid_->viewport()->update();
}

void MonthPage::GridMois1MouseDown(QPoint position) {
    const int row = grid_->rowAt(position.y());
    if (row < 0) return;  // below the last row
    if (row == 0) {
        const int column = grid_->columnAt(position.x());
        const int step = column == 2 && position.x() < kBackLimit ? -1 : 1;
        ctx_.state.referenceDate = calendar::AddMonths(step, ctx_.state.referenceDate);
        RefreshMonth();
        return;
    }
    const QDate reference = ctx_.state.referenceDate.date();
    ctx_.state.referenceDate =
        QDateTime(QDate(reference.year(), reference.month(), row), ctx_.state.referenceDate.time());
    // The week page opens on that day's week, rebuilt.
    ctx_.shell.showPageAt(PageIndex::Week, row);
}

bool MonthPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
        GridMois1MouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora::views
