#pragma once

// Tableau: the planning grid. Its rows are RunState::planning (grid rows 1
// to n) and one empty row after them; the header is the grid's row 0. The
// texts are copies rebuilt by every reload, never edited in place.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "common/run_state.h"

namespace velmora::tasks {

class PlanningModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PlanningModel(const std::vector<PlanningRow>& rows, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The rows were rebuilt.
    void reset();
    // The task row behind a view row; nullptr for a row that holds no task.
    const PlanningRow* taskAt(int viewRow) const;

private:
    const std::vector<PlanningRow>& rows_;
};

// TableauDrawCell.
class PlanningCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class TPlanningGrid : public QTableView {
    Q_OBJECT
public:
    TPlanningGrid(const std::vector<PlanningRow>& rows, QWidget* parent = nullptr);
    PlanningModel& planningModel() { return model_; }
    // Rebuilds the view from the rows and selects row 1.
    void reload();
    // The selected task; nullptr when the selected row holds none.
    const PlanningRow* selectedTask() const;
    int selectedRow() const;  // 0-based index into the rows; -1 when none
    void selectRow0Based(int row);

private:
    PlanningModel model_;
};

}  // namespace velmora::tasks
