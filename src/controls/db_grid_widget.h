#pragma once

// A data grid over a table: column titles, widths and alignments, whole-row
// selection, the current row tied to the cursor. With in-place editing each
// changed cell is stored at once (the saints calendar).

#include <QTableView>

#include "controls/dataset_table_model.h"

namespace velmora::dataaware {

class ViewCursorSync;

class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);
    // Throws Error on an unknown field.
    void bind(store::Dataset* dataset, const QList<GridColumn>& columns);
    DatasetTableModel& tableModel() { return model_; }

    void setTitleColor(const QColor& background);
    void setInPlaceEditing(bool on);
    bool inPlaceEditing() const { return inPlace_; }

signals:
    // Ctrl+Delete on a row: the page asks and deletes.
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DatasetTableModel model_;
    ViewCursorSync* sync_ = nullptr;
    bool inPlace_ = false;
};

}  // namespace velmora::dataaware
