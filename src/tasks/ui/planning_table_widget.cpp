#include "tasks/ui/planning_table_widget.h"

#include <QHeaderView>
#include <QPainter>

#include "platform/images/image_list.h"
#include "tasks/logic/planning_grid.h"

namespace velmora::tasks {

namespace {
constexpr int kWidths[6] = {59, 40, 38, 37, 25, 443};
constexpr int kRowHeight = 20;
const QColor kSelectedBack(230, 230, 230);
const QColor kSelectedText(128, 0, 0);
const QColor kUrgentBack(243, 243, 240);
const QColor kText(55, 86, 50);
}  // namespace

PlanningModel::PlanningModel(const std::vector<PlanningRow>& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

int PlanningModel::rowCount(const QModelIndex& parent) const {
    // n + 2 grid rows with the header: the last row stays empty.
    return parent.isValid() ? 0 : int(rows_.size()) + 1;
}

int PlanningModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant PlanningModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    if (index.row() >= int(rows_.size())) return QString();
    return rows_[size_t(index.row())].cells[size_t(index.column())];
}

QVariant PlanningModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6)
        return PlanningHeaders().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void PlanningModel::reset() {
    beginResetModel();
    endResetModel();
}

const PlanningRow* PlanningModel::taskAt(int viewRow) const {
    if (viewRow < 0 || viewRow >= int(rows_.size())) return nullptr;
    const PlanningRow& row = rows_[size_t(viewRow)];
    return RowHoldsTask(row) ? &row : nullptr;
}

void PlanningCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto* model = qobject_cast<const PlanningModel*>(index.model());
    const PlanningRow* task = model ? model->taskAt(index.row()) : nullptr;
    const QRect r = option.rect;
    p->save();
    if (!task) {
        p->fillRect(r, Qt::white);
        p->restore();
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const QString& code = task->cells[ColEtat];
    p->fillRect(r, selected ? kSelectedBack
                            : (code == QLatin1String("0") ? kUrgentBack : QColor(Qt::white)));
    p->setPen(selected ? kSelectedText : kText);
    p->setFont(option.font);
    const QString& text = task->cells[size_t(index.column())];
    switch (index.column()) {
        case ColLibelle:
            p->drawText(r.adjusted(4, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
            break;
        case ColEtat: {
            bool ok = false;
            const int priority = code.toInt(&ok);
            if (ok && code.size() == 1 && priority >= 0 && priority <= 4)
                PaintImageListIcon(*p, QRectF(r.left() + 4, r.top() + 2, 16, 16),
                                   kImgPriorityFirst + priority);
            break;
        }
        case ColFin:
            if (text == task->cells[ColDebut]) break;  // no hours, or an empty range
            [[fallthrough]];
        default:
            p->drawText(r.adjusted(0, 1, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    p->restore();
}

TPlanningGrid::TPlanningGrid(const std::vector<PlanningRow>& rows, QWidget* parent)
    : QTableView(parent), model_(rows, this) {
    setObjectName(QStringLiteral("Tableau"));
    setModel(&model_);
    setItemDelegate(new PlanningCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setCursor(Qt::PointingHandCursor);
    viewport()->setCursor(Qt::PointingHandCursor);
    setWordWrap(false);
    // The form face of the fixed column widths (a wider default face cuts
    // the date short).
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setPixelSize(11);
    setFont(small);
    horizontalHeader()->setFont(small);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setFixedHeight(kRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < 6; ++c) setColumnWidth(c, kWidths[c]);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: yellow; color: black;"
                       " border: 1px solid rgb(160, 160, 160); padding: 0px 2px; }"));
    setStyleSheet(QStringLiteral("QTableView { background: white; gridline-color: silver; }"));
}

void TPlanningGrid::reload() {
    model_.reset();
    selectRow0Based(0);
}

int TPlanningGrid::selectedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

const PlanningRow* TPlanningGrid::selectedTask() const { return model_.taskAt(selectedRow()); }

void TPlanningGrid::selectRow0Based(int row) {
    if (row < 0 || row >= model_.rowCount()) return;
    const QModelIndex index = model_.index(row, 0);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

}  // namespace velmora::tasks
