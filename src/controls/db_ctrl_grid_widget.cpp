#include "controls/db_ctrl_grid_widget.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/view_cursor_sync.h"

namespace velmora::dataaware {

class PanelDelegate : public QStyledItemDelegate {
public:
    explicit PanelDelegate(DbCtrlGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return grid_->panelSize_;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        p->save();
        const QRect panel = option.rect;
        // The highlight is the cursor's record, whatever the view selects.
        const bool current = index.row() == grid_->model_.currentRow();
        p->fillRect(panel, current ? grid_->selectedColor_ : grid_->panelColor_);
        p->setPen(QColor(128, 128, 128));
        p->drawLine(panel.bottomLeft(), panel.bottomRight());
        for (const PanelItem& item : grid_->items_) {
            const QRect r = item.rect.translated(panel.topLeft());
            if (item.background.isValid()) p->fillRect(r, item.background);
            QFont f = option.font;
            f.setBold(item.bold);
            p->setFont(f);
            p->setPen(item.color);
            const QString text =
                item.field.isEmpty() ? item.text : grid_->model_.rowText(index.row(), item.field);
            p->drawText(r, static_cast<int>(item.alignment), text);
        }
        p->restore();
    }

private:
    DbCtrlGrid* grid_;
};

DbCtrlGrid::DbCtrlGrid(QWidget* parent) : QListView(parent) {
    setModel(&model_);
    setItemDelegate(new PanelDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    sync_ = new ViewCursorSync(this, &model_);
    // The highlight follows the cursor: repaint when it moves.
    connect(&model_, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
}

void DbCtrlGrid::bind(store::Dataset* dataset, const QList<PanelItem>& items,
                      const QSize& panelSize) {
    QList<GridColumn> columns;
    for (const PanelItem& item : items)
        if (!item.field.isEmpty()) columns.append(GridColumn{item.field, {}, 0});
    items_ = items;
    panelSize_ = panelSize;
    model_.setDataset(dataset, columns);
    sync_->attach();
    updateGeometry();
}

void DbCtrlGrid::setVisiblePanels(int count) {
    visiblePanels_ = std::max(1, count);
    updateGeometry();
}

void DbCtrlGrid::setPanelColor(const QColor& color) {
    panelColor_ = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
    viewport()->update();
}

void DbCtrlGrid::setSelectedColor(const QColor& color) {
    selectedColor_ = color;
    viewport()->update();
}

QSize DbCtrlGrid::sizeHint() const {
    const int frame = 2 * frameWidth();
    return {panelSize_.width() + frame, panelSize_.height() * visiblePanels_ + frame};
}

}  // namespace velmora::dataaware
