#include "tasks/ui/planning_table_widget.h"

#include <QHeaderView>
#include <QPainter>

#include "editor/ui/form_face.h"
#include "platform/images/image_list.h"
#include "store/french.h"

namespace velmora::tasks {

namespace {
constexpr int kWidths[6] = {59, 40, 38, 37, 25, 443};
constexpr int kRowHeight = 20;
const QColor kSelectedBack(230, 230, 230);
const QColor kSelectedText(128, 0, 0);
const QColor kUrgentBack(243, 243, 240);
const QColor kText(55, 86, 50);
}  // namespace

const QStringList& PlanningHeaders() {
    static const QStringList headers = {QStringLiteral("Date"), QStringLiteral("Début"),
                                        QStringLiteral(" Fin"), QStringLiteral("Projet"),
                                        QStringLiteral("Etat"), QStringLiteral(" Libellé")};
    return headers;
}

QString PlanningCellText(const Planning& planning, const PlanningTask& row, int column) {
    switch (column) {
        case ColDate:
            return row.holdsTask() ? store::ShortDate(row.date) : QString();
        case ColDebut:
            return planning.textOf(row, TaskText::Start);
        case ColFin:
            return planning.textOf(row, TaskText::End);
        case ColProjet:
            return planning.textOf(row, TaskText::Project);
        case ColEtat:
            return row.priority ? CodeOfPriority(*row.priority) : QString();
        case ColLibelle:
            return planning.textOf(row, TaskText::Label);
        default:
            return {};
    }
}

PlanningModel::PlanningModel(const Planning& planning, QObject* parent)
    : QAbstractTableModel(parent), planning_(planning) {}

int PlanningModel::rowCount(const QModelIndex& parent) const {
    // n + 2 grid rows with the header: the last row stays empty.
    return parent.isValid() ? 0 : int(planning_.rows().size()) + 1;
}

int PlanningModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant PlanningModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const auto& rows = planning_.rows();
    if (index.row() >= int(rows.size())) return QString();
    return PlanningCellText(planning_, rows[size_t(index.row())], index.column());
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

const PlanningTask* PlanningModel::taskAt(int viewRow) const { return planning_.taskAt(viewRow); }

void PlanningCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto* model = qobject_cast<const PlanningModel*>(index.model());
    const PlanningTask* task = model ? model->taskAt(index.row()) : nullptr;
    const QRect r = option.rect;
    p->save();
    if (!task) {
        p->fillRect(r, Qt::white);
        p->restore();
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    p->fillRect(r, selected
                       ? kSelectedBack
                       : (task->priority == Priority::Urgent ? kUrgentBack : QColor(Qt::white)));
    p->setPen(selected ? kSelectedText : kText);
    p->setFont(option.font);
    const Planning& planning = model->planning();
    const QString text = PlanningCellText(planning, *task, index.column());
    switch (index.column()) {
        case ColLibelle:
            p->drawText(r.adjusted(4, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
            break;
        case ColEtat:
            if (task->priority)
                PaintImageListIcon(*p, QRectF(r.left() + 4, r.top() + 2, 16, 16),
                                   kImgPriorityFirst + static_cast<int>(*task->priority));
            break;
        case ColProjet:
            // Five wide letters do not fit 37 pixels in the grid's face.
            p->setFont(PlanningCodeFont(option.font, text, r.width() - 2 * kCodeMargin));
            p->drawText(r.adjusted(kCodeMargin, 1, -kCodeMargin, 0),
                        Qt::AlignHCenter | Qt::AlignTop, text);
            break;
        case ColFin:
            // No hours, or an empty range.
            if (text == planning.textOf(*task, TaskText::Start)) break;
            [[fallthrough]];
        default:
            p->drawText(r.adjusted(0, 1, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    p->restore();
}

QFont PlanningCodeFont(const QFont& base, const QString& code, int width) {
    QFont font = base;
    while (QFontMetrics(font).horizontalAdvance(code) > width && font.pixelSize() > 7)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

TPlanningGrid::TPlanningGrid(const Planning& planning, QWidget* parent)
    : QTableView(parent), model_(planning, this) {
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
    const QFont small = editor::FormFont();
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
    connect(&planning, &Planning::changed, this, &TPlanningGrid::reload);
}

void TPlanningGrid::reload() {
    model_.reset();
    selectRow0Based(0);
}

int TPlanningGrid::selectedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

const PlanningTask* TPlanningGrid::selectedTask() const { return model_.taskAt(selectedRow()); }

void TPlanningGrid::selectRow0Based(int row) {
    if (row < 0 || row >= model_.rowCount()) return;
    const QModelIndex index = model_.index(row, 0);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

}  // namespace velmora::tasks
