#include "controls/uniform_list_view.h"

#include <QAbstractItemDelegate>
#include <QAccessible>
#include <QHoverEvent>
#include <QItemSelection>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace velmora::dataaware {

UniformListView::UniformListView(QWidget* parent) : QListView(parent) { setUniformItemSizes(true); }

void UniformListView::setModel(QAbstractItemModel* model) {
    rows_ = 0;
    QListView::setModel(model);
}

void UniformListView::setRootIndex(const QModelIndex& index) {
    rows_ = 0;
    QListView::setRootIndex(index);
}

void UniformListView::reset() {
    rows_ = 0;
    QListView::reset();
}

void UniformListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    rows_ = 0;
    QListView::rowsInserted(parent, start, end);
}

void UniformListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QListView::rowsAboutToBeRemoved(parent, start, end);
    rows_ = 0;
}

// QListView's layout without its visit of every row: the rows' count and
// the size of one, which the delegate gives for the last row as QListView
// asks it when the sizes are uniform.
void UniformListView::doItemsLayout() {
    const State old = state();
    // Showing the scroll bar resizes the viewport: no layout again for it.
    setState(ExpandingState);
    rows_ = 0;
    const QAbstractItemModel* items = model();
    if (items && items->columnCount(rootIndex()) > 0) {
        rows_ = items->rowCount(rootIndex());
        if (rows_ > 0) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            const QModelIndex last = rowIndex(rows_ - 1);
            const QAbstractItemDelegate* delegate = itemDelegateForIndex(last);
            item_ = delegate ? delegate->sizeHint(option, last) : QSize();
        }
    }
    QAbstractItemView::doItemsLayout();
    setState(old);
}

QModelIndex UniformListView::rowIndex(int row) const {
    return model()->index(row, modelColumn(), rootIndex());
}

bool UniformListView::unavailable(int row) const {
    return !(model()->flags(rowIndex(row)) & Qt::ItemIsEnabled);
}

int UniformListView::contentsWidth() const { return rows_ > 0 ? item_.width() : 0; }

QRect UniformListView::rowRect(int row) const {
    if (row < 0 || row >= rows_) return {};
    const int height = item_.height();
    // As wide as the viewport, never narrower than the item.
    return {0, row * height, std::max(item_.width(), viewport()->width()), height};
}

QRect UniformListView::rectOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn())
        return {};
    const_cast<UniformListView*>(this)->executeDelayedItemsLayout();
    return rowRect(index.row());
}

std::pair<int, int> UniformListView::rowsMeeting(const QRect& area) const {
    const QRect a = area.normalized();
    if (rows_ <= 0 || a.right() < 0 || contentsHeight() < a.top()) return {0, -1};
    const int height = item_.height();
    // The last row whose top is at or above y (the first row when none is).
    const auto rowAt = [&](int y) {
        return height > 0 ? std::min(y / height, rows_ - 1) : rows_ - 1;
    };
    const int first = a.top() < 0 ? 0 : rowAt(a.top());
    const int last = a.bottom() < 0 ? -1 : rowAt(a.bottom());
    return {first, last};
}

int UniformListView::lastRowMeeting(const QRect& area) const {
    const auto [first, last] = rowsMeeting(area);
    return last >= first ? last : -1;
}

QRect UniformListView::visualRect(const QModelIndex& index) const {
    const QRect rect = rectOf(index);
    if (!rect.isValid()) return rect;
    QRect result = rect;
    result.setLeft(0);
    result.setWidth(std::max(rect.width(), std::max(contentsWidth(), viewport()->width())));
    return result.translated(-horizontalOffset(), -verticalOffset());
}

QModelIndex UniformListView::indexAt(const QPoint& point) const {
    const_cast<UniformListView*>(this)->executeDelayedItemsLayout();
    const int row =
        lastRowMeeting(QRect(point.x() + horizontalOffset(), point.y() + verticalOffset(), 1, 1));
    if (row < 0) return {};
    const QModelIndex index = rowIndex(row);
    if (index.isValid() && visualRect(index).contains(point)) return index;
    return {};
}

int UniformListView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int UniformListView::verticalOffset() const {
    const int value = verticalScrollBar()->value();
    if (rows_ <= 0) return value;
    return value > rows_ ? 0 : value * item_.height();
}

// How many rows a page of the scroll bar holds. QListView counts the rows'
// places with the end of the last one: when every row fits, one more than
// the rows.
int UniformListView::pageSteps() const {
    const int length = viewport()->height();
    if (rows_ <= 0) return 0;
    if (contentsHeight() <= length) return rows_ + 1;
    return item_.height() > 0 ? length / item_.height() : 0;
}

void UniformListView::updateGeometries() {
    const QAbstractItemModel* items = model();
    if (geometry().isEmpty() || !items || items->rowCount(rootIndex()) <= 0 ||
        items->columnCount(rootIndex()) <= 0) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    } else {
        QScrollBar* across = horizontalScrollBar();
        across->setSingleStep(item_.width());
        across->setPageStep(viewport()->width());
        across->setRange(0, contentsWidth() - viewport()->width());
        QScrollBar* down = verticalScrollBar();
        const int steps = rows_;
        if (steps > 0) {
            const int page = pageSteps();
            down->setSingleStep(1);
            down->setPageStep(page);
            down->setRange(0, steps - page);
        } else {
            down->setRange(0, 0);
        }
    }
    QAbstractItemView::updateGeometries();
}

void UniformListView::scrollContentsBy(int dx, int dy) {
    scrolledSincePress_ = true;
    if (rows_ > 0) {
        // The scroll bar counts rows.
        const int now = std::clamp(verticalScrollBar()->value(), 0, rows_);
        const int before = std::clamp(now + dy, 0, rows_);
        dy = (before - now) * item_.height();
    }
    scrollDirtyRegion(dx, dy);
    viewport()->scroll(dx, dy);
}

void UniformListView::mousePressEvent(QMouseEvent* event) {
    scrolledSincePress_ = false;
    QListView::mousePressEvent(event);
}

void UniformListView::timerEvent(QTimerEvent* event) {
    inTimer_ = true;
    QListView::timerEvent(event);
    inTimer_ = false;
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The press's delayed scroll, after the view scrolled since.
    if (inTimer_ && scrolledSincePress_ && state() != EditingState) return;
    if (index.parent() != rootIndex() || index.column() != modelColumn()) return;
    const QRect rect = visualRect(index);
    if (!rect.isValid()) return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    const int value = rows_ > 0 ? std::clamp(verticalScrollBar()->value(), 0, rows_) : 0;
    if (hint == EnsureVisible) {
        if (rect.top() < area.top())
            hint = PositionAtTop;
        else if (rect.bottom() > area.bottom())
            hint = PositionAtBottom;
    }
    int target = value;
    const int row = index.row();
    if (hint != EnsureVisible && row >= 0) {
        // The rows that fit with this one at the bottom, at least one.
        const int fit = rect.height() > 0 ? area.height() / rect.height() : row + 1;
        const int count = std::min(row + 1, std::max(1, fit));
        switch (hint) {
            case PositionAtTop:
                target = row;
                break;
            case PositionAtBottom:
                target = row - count + 1;
                break;
            case PositionAtCenter:
                target = row - count / 2;
                break;
            default:
                break;
        }
    }
    verticalScrollBar()->setValue(target);
}

// QListView's choice among rows: the one whose centre is nearest the target's.
int UniformListView::closestRow(const QRect& target, std::pair<int, int> rows) const {
    int shortest = INT_MAX;
    int closest = -1;
    for (int row = rows.first; row <= rows.second; ++row) {
        const QRect r = rowRect(row);
        int distance;
        if ((target.center().x() >= r.x() && target.center().x() < r.right()) ||
            (r.center().x() >= target.x() && r.center().x() < target.right()))
            distance = std::abs(r.center().y() - target.center().y());
        else if ((target.center().y() >= r.y() && target.center().y() < r.bottom()) ||
                 (r.center().y() >= target.y() && r.center().y() < target.bottom()))
            distance = std::abs(r.center().x() - target.center().x());
        else
            distance = (r.center() - target.center()).manhattanLength();
        if (distance < shortest) {
            shortest = distance;
            closest = row;
        }
    }
    return closest;
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int count = model()->rowCount(rootIndex());
    const auto forward = [&](int row) {
        while (row < count && unavailable(row)) ++row;
        return row < count ? row : -1;
    };
    const auto backward = [&](int row) {
        while (row >= 0 && unavailable(row)) --row;
        return row;
    };
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        const int row = forward(0);
        return row < 0 ? QModelIndex() : rowIndex(row);
    }
    if (action == MoveUp || action == MovePrevious) {
        const int row = backward(current.row() - 1);
        return row < 0 ? current : rowIndex(row);
    }
    if (action == MoveDown || action == MoveNext) {
        const int row = forward(current.row() + 1);
        return row < 0 ? current : rowIndex(row);
    }

    const QRect initial = rectOf(current);
    QRect rect = initial;
    if (rect.isEmpty()) return rowIndex(0);
    const int contents = contentsHeight();
    const int viewHeight = viewport()->height();
    switch (action) {
        case MoveLeft:
        case MoveRight:
            // One column: nothing beside the row.
            return current;
        case MovePageUp: {
            if (rect.height() >= viewHeight) return moveCursor(MoveUp, modifiers);
            rect.moveTop(rect.top() - viewHeight + 1);
            if (rect.top() < rect.height()) {
                rect.setTop(0);
                rect.setBottom(1);
            }
            int found = current.row();
            bool none = true;
            const int limit = initial.bottom() - viewport()->rect().height();
            while (none || rowRect(found).top() <= limit || rect.top() <= 0) {
                rect.translate(0, 1);
                if (rect.bottom() <= 0) return current;
                const auto rows = rowsMeeting(rect);
                none = rows.second < rows.first;
                found = closestRow(initial, rows);
            }
            return rowIndex(found);
        }
        case MovePageDown: {
            if (rect.height() >= viewHeight) return moveCursor(MoveDown, modifiers);
            rect.moveTop(rect.top() + viewHeight - 1);
            if (rect.bottom() > contents - rect.height()) {
                rect.setTop(contents - 1);
                rect.setBottom(contents);
            }
            int found = current.row();
            bool none = true;
            const int limit = initial.top() + viewport()->rect().height();
            while (none || rowRect(found).bottom() >= limit || rect.bottom() > contents) {
                rect.translate(0, -1);
                if (rect.top() >= contents) return current;
                const auto rows = rowsMeeting(rect);
                none = rows.second < rows.first;
                found = closestRow(initial, rows);
            }
            return rowIndex(found);
        }
        case MoveHome:
            return rowIndex(0);
        case MoveEnd:
            return rowIndex(rows_ - 1);
        default:
            break;
    }
    return current;
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel()) return;
    executeDelayedItemsLayout();
    QItemSelection selection;
    const auto range = [&](int first, int last) {
        if (first <= last)
            selection.merge(QItemSelection(rowIndex(first), rowIndex(last)),
                            QItemSelectionModel::Select);
    };
    const int dx = horizontalOffset();
    const int dy = verticalOffset();
    if (rect.width() == 1 && rect.height() == 1) {
        const int row = lastRowMeeting(rect.translated(dx, dy));
        if (row >= 0 && !unavailable(row)) selection.select(rowIndex(row), rowIndex(row));
    } else if (state() == DragSelectingState) {
        const auto [first, last] = rowsMeeting(rect.translated(dx, dy));
        if (first <= last) selection.select(rowIndex(first), rowIndex(last));
    } else {
        int top = lastRowMeeting(QRect(rect.left() + dx, rect.top() + dy, 1, 1));
        int bottom = lastRowMeeting(QRect(rect.right() + dx, rect.bottom() + dy, 1, 1));
        if (top >= 0 && bottom >= 0 && !unavailable(top) && !unavailable(bottom)) {
            if (bottom < top) std::swap(top, bottom);
            // The first row, those between, the last, as QListView merges them.
            range(top, top);
            range(top + 1, bottom - 1);
            if (bottom != top) range(bottom, bottom);
        }
    }
    selectionModel()->select(selection, command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const QRect viewportRect = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.topLeft().parent() != rootIndex()) continue;
        const QRect rect(
            visualRect(model()->index(range.top(), modelColumn(), rootIndex())).topLeft(),
            visualRect(model()->index(range.bottom(), modelColumn(), rootIndex())).bottomRight());
        if (viewportRect.intersects(rect)) region += rect;
    }
    return region;
}

void UniformListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(rectOf(current).isValid() ? current.row() : -1);
        QAccessible::updateAccessibility(&event);
    }
#endif
    QAbstractItemView::currentChanged(current, previous);
}

void UniformListView::selectionChanged(const QItemSelection& selected,
                                       const QItemSelection& deselected) {
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        const auto tell = [this](const QModelIndex& index, QAccessible::Event kind) {
            if (!index.isValid()) return;
            QAccessibleEvent event(this, kind);
            event.setChild(rectOf(index).isValid() ? index.row() : -1);
            QAccessible::updateAccessibility(&event);
        };
        tell(selected.indexes().value(0), QAccessible::SelectionAdd);
        tell(deselected.indexes().value(0), QAccessible::SelectionRemove);
    }
#endif
    QAbstractItemView::selectionChanged(selected, deselected);
}

bool UniformListView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverMove:
        case QEvent::HoverEnter:
            hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
            break;
        case QEvent::HoverLeave:
        case QEvent::Leave:
            hover_ = QPersistentModelIndex();
            break;
        default:
            break;
    }
    return QListView::viewportEvent(event);
}

// QListView's painting of the rows that meet the area, each through its
// delegate with the states QListView gives it.
void UniformListView::paintEvent(QPaintEvent* event) {
    if (!itemDelegate()) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const auto [first, last] =
        rowsMeeting(event->rect().translated(horizontalOffset(), verticalOffset()));
    const QModelIndex current = currentIndex();
    const QItemSelectionModel* selections = selectionModel();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const bool alternate = alternatingRowColors();
    bool alternateBase = false;
    int previousRow = -2;
    const int maxSize = std::max(viewport()->width(), contentsWidth());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = rowIndex(row);
        if (!index.isValid()) continue;
        option.rect = visualRect(index);
        option.rect.setWidth(std::min(maxSize, option.rect.width()));
        option.state = state;
        if (selections && selections->isSelected(index)) option.state |= QStyle::State_Selected;
        if (enabled) {
            QPalette::ColorGroup group = QPalette::Normal;
            if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
                option.state &= ~QStyle::State_Enabled;
                group = QPalette::Disabled;
            }
            option.palette.setCurrentColorGroup(group);
        }
        if (focus && current == index) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState) option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == hover_);
        if (alternate) {
            if (row != previousRow + 1) alternateBase = (row & 1) != 0;
            option.features.setFlag(QStyleOptionViewItem::Alternate, alternateBase);
            const QStyle::State kept = option.state;
            option.state &= ~QStyle::State_MouseOver;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            option.state = kept;
            alternateBase = !alternateBase;
            previousRow = row;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

}  // namespace velmora::dataaware
