#include "controls/view_cursor_sync.h"

namespace velmora::dataaware {

ViewCursorSync::ViewCursorSync(QAbstractItemView* view, DatasetTableModel* model)
    : QObject(view), view_(view), model_(model) {
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ViewCursorSync::onCurrentChanged);
    connect(model_, &QAbstractItemModel::modelReset, this, &ViewCursorSync::syncToCursor);
}

void ViewCursorSync::attach() {
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    store::Dataset* ds = model_->dataset();
    if (ds) {
        connections_ << connect(ds, &store::Dataset::recordChanged, this,
                                &ViewCursorSync::syncToCursor)
                     << connect(ds, &store::Dataset::stateChanged, this,
                                &ViewCursorSync::syncToCursor);
    }
    syncToCursor();
}

void ViewCursorSync::syncToCursor() {
    syncing_ = true;
    const int row = model_->currentRow();
    QItemSelectionModel* sel = view_->selectionModel();
    if (row < 0) {
        sel->clear();
    } else {
        const QModelIndex i = model_->index(row, std::max(0, view_->currentIndex().column()));
        const auto rows = view_->selectionBehavior() == QAbstractItemView::SelectRows
                              ? QItemSelectionModel::Rows
                              : QItemSelectionModel::NoUpdate;
        if (sel->currentIndex().row() != row || !sel->isRowSelected(row))
            sel->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | rows);
        view_->scrollTo(i);
    }
    view_->viewport()->update();
    syncing_ = false;
}

void ViewCursorSync::onCurrentChanged(const QModelIndex& current) {
    if (syncing_ || !current.isValid()) return;
    if (current.row() == model_->currentRow()) return;
    if (!model_->moveToRow(current.row())) {
        // Not now (an edit session): back to the record, once the view has
        // finished its own handling of the click.
        QMetaObject::invokeMethod(this, &ViewCursorSync::syncToCursor, Qt::QueuedConnection);
    }
}

}  // namespace velmora::dataaware
