#include "controls/db_grid_widget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "controls/refusal.h"
#include "controls/view_cursor_sync.h"

namespace velmora::dataaware {

namespace {

// Cells are edited as text no longer than their field.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(DatasetTableModel* model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        const store::Dataset* ds = model_->dataset();
        const QString field = model_->columns().value(index.column()).field;
        for (const auto& f : ds->schema().fields)
            if (f.name.compare(field, Qt::CaseInsensitive) == 0 && f.type != dbf::FieldType::Memo &&
                f.width > 0)
                edit->setMaxLength(f.type == dbf::FieldType::Date ? 10 : f.width);
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

    // The editor is always open on an in-place grid, so the grid's own
    // Ctrl+Suppr would never arrive: the line edit takes it as "delete word".
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Delete && key->modifiers().testFlag(Qt::ControlModifier)) {
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    if (auto* grid = qobject_cast<DbGrid*>(parent())) emit grid->deleteRequested();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    DatasetTableModel* model_;
};

}  // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent) {
    setModel(&model_);
    setItemDelegate(new CellDelegate(&model_, this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    sync_ = new ViewCursorSync(this, &model_);
    connect(&model_, &DatasetTableModel::refused, this,
            [this](const QString& message) { ShowRefusal(this, message); });
}

void DbGrid::bind(store::Dataset* dataset, const QList<GridColumn>& columns) {
    model_.setDataset(dataset, columns);
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).width > 0) setColumnWidth(c, columns.at(c).width);
    sync_->attach();
}

void DbGrid::setTitleColor(const QColor& background) {
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(background.name()));
}

void DbGrid::setInPlaceEditing(bool on) {
    inPlace_ = on;
    model_.setEditable(on);
    setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setEditTriggers(on ? QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
    sync_->syncToCursor();
}

void DbGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers().testFlag(Qt::ControlModifier)) {
        if (model_.currentRow() >= 0) emit deleteRequested();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace velmora::dataaware
