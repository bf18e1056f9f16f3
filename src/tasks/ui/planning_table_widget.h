#pragma once

// Tableau: the planning grid. Its rows are the planning's (grid rows 1 to
// n) and one empty row after them; the header is the grid's row 0. The
// cells are formatted from the typed rows and follow every reload of the
// planning; they are never edited in place. A cell's text is read from the
// task's record when the cell is drawn: only the rows in view are decoded.

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

#include "tasks/logic/planning.h"

namespace velmora::tasks {

// The grid's cells keep this margin clear on either side of a project code.
inline constexpr int kCodeMargin = 2;
// The grid's face, made smaller (to 7 pixels at the least) until `code`
// fits `width`.
QFont PlanningCodeFont(const QFont& base, const QString& code, int width);

enum PlanningColumn {
    ColDate = 0,
    ColDebut = 1,
    ColFin = 2,
    ColProjet = 3,
    ColEtat = 4,
    ColLibelle = 5
};

// The six headers, leading blanks kept.
const QStringList& PlanningHeaders();

// The text of one cell: the date in the short date format (empty for a row
// that holds no task), the hours and the code as stored, the priority code,
// the text. Only the cell's own text is read from the row's record.
QString PlanningCellText(const Planning& planning, const PlanningTask& row, int column);

class PlanningModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PlanningModel(const Planning& planning, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The rows were rebuilt.
    void reset();
    // The task row behind a view row; nullptr for a row that holds no task.
    const PlanningTask* taskAt(int viewRow) const;
    const Planning& planning() const { return planning_; }

private:
    const Planning& planning_;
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
    // Follows the planning: each reload rebuilds the view and selects row 1.
    explicit TPlanningGrid(const Planning& planning, QWidget* parent = nullptr);
    PlanningModel& planningModel() { return model_; }
    // Rebuilds the view from the rows and selects row 1.
    void reload();
    // The selected task; nullptr when the selected row holds none.
    const PlanningTask* selectedTask() const;
    int selectedRow() const;  // 0-based index into the rows; -1 when none
    void selectRow0Based(int row);

private:
    PlanningModel model_;
};

}  // namespace velmora::tasks
