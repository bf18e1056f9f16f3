#pragma once

// Keeps a view's current row and a dataset's cursor together: the cursor
// moves when the user picks a row, the row follows when the cursor moves.
// During an edit session the row stays on the record being edited.

#include <QAbstractItemView>
#include <QObject>

#include "controls/dataset_table_model.h"

namespace velmora::dataaware {

class ViewCursorSync : public QObject {
    Q_OBJECT
public:
    ViewCursorSync(QAbstractItemView* view, DatasetTableModel* model);
    // Call after the model got its dataset (its slots must run first).
    void attach();
    void syncToCursor();

private:
    void onCurrentChanged(const QModelIndex& current);

    QAbstractItemView* view_;
    DatasetTableModel* model_;
    bool syncing_ = false;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace velmora::dataaware
