#include "controls/dataset_table_model.h"

#include <algorithm>

#include "common/error.h"
#include "controls/field_input.h"
#include "store/field_value.h"
#include "store/filter.h"
#include "store/store_texts.h"

namespace velmora::dataaware {

DatasetTableModel::DatasetTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int DatasetTableModel::fieldIndex(const QString& field) const {
    if (!dataset_) return -1;
    const auto& fields = dataset_->schema().fields;
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void DatasetTableModel::setDataset(store::Dataset* dataset, const QList<GridColumn>& columns) {
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    beginResetModel();
    dataset_ = dataset;
    columns_.clear();
    columnField_.clear();
    rows_.clear();
    inserting_ = false;
    if (dataset_) {
        for (const GridColumn& c : columns) {
            const int i = fieldIndex(c.field);
            if (i < 0) {
                dataset_ = nullptr;
                endResetModel();
                throw Error(store::texts::UnknownField().arg(c.field, dataset->schema().fileName));
            }
            columns_.append(c);
            columnField_.append(i);
        }
        // A session's start or end, or the read-only switch, rereads nothing
        // unless the rows changed.
        connections_ << connect(dataset_, &store::Dataset::stateChanged, this,
                                &DatasetTableModel::onRecordChanged)
                     << connect(dataset_, &store::Dataset::contentChanged, this,
                                &DatasetTableModel::refresh)
                     << connect(dataset_, &store::Dataset::recordChanged, this,
                                &DatasetTableModel::onRecordChanged)
                     << connect(dataset_, &store::Dataset::fieldChanged, this,
                                &DatasetTableModel::onFieldChanged);
    }
    endResetModel();
    refresh();
}

void DatasetTableModel::refresh() {
    std::vector<Row> rows;
    bool inserting = false;
    if (dataset_ && dataset_->isOpen()) {
        const auto& fields = dataset_->schema().fields;
        // The same test as the dataset's own filter, so the rows are the ones
        // its cursor walks through.
        const auto filter = store::ParseFilter(dataset_->filter());
        const int filterField = filter && !filter->field.isEmpty() ? fieldIndex(filter->field) : -1;
        dataset_->forEach([&](const store::RecordView& rv) {
            if (filterField >= 0 &&
                !store::SameValue(fields.at(filterField), rv.value(fields.at(filterField).name),
                                  filter->value, false))
                return;
            Row row{rv.physical(), rv.number(), {}};
            // Only the shown fields: a memo column nobody shows is not copied.
            row.values.resize(fields.size());
            for (const int f : columnField_) row.values[f] = rv.value(fields.at(f).name);
            rows.push_back(std::move(row));
        });
        inserting = dataset_->state() == store::DatasetState::Inserting;
        filter_ = dataset_->filter();
        liveCount_ = dataset_->liveCount();
        visibleCount_ = dataset_->recordCount();
    } else {
        filter_.clear();
        liveCount_ = visibleCount_ = -1;
    }
    const bool sameRows =
        inserting == inserting_ && rows.size() == rows_.size() &&
        std::equal(rows.begin(), rows.end(), rows_.begin(),
                   [](const Row& a, const Row& b) { return a.physical == b.physical; });
    if (sameRows) {
        rows_ = std::move(rows);
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    inserting_ = inserting;
    endResetModel();
}

void DatasetTableModel::onRecordChanged() {
    if (!dataset_ || !dataset_->isOpen()) {
        if (liveCount_ != -1 || !rows_.empty() || inserting_) refresh();
        return;
    }
    // A filter change or a change made while the controls were suspended
    // comes as a record change alone.
    if (dataset_->filter() != filter_ || dataset_->liveCount() != liveCount_ ||
        dataset_->recordCount() != visibleCount_ ||
        (dataset_->state() == store::DatasetState::Inserting) != inserting_) {
        refresh();
        return;
    }
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DatasetTableModel::onFieldChanged(const QString&) {
    const int row = currentRow();
    if (row >= 0 && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(rows_.size()) + (inserting_ ? 1 : 0);
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int DatasetTableModel::currentRow() const {
    if (!dataset_ || !dataset_->isOpen()) return -1;
    if (inserting_ && dataset_->state() == store::DatasetState::Inserting)
        return static_cast<int>(rows_.size());
    const int phys = dataset_->currentPhysical();
    if (phys < 0) return -1;
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), phys,
                                     [](const Row& r, int p) { return r.physical < p; });
    if (it == rows_.end() || it->physical != phys) return -1;
    return static_cast<int>(it - rows_.begin());
}

bool DatasetTableModel::isBufferRow(int row) const {
    return dataset_ && dataset_->isOpen() && dataset_->isEditing() && row == currentRow();
}

bool DatasetTableModel::moveToRow(int row) {
    if (!dataset_ || !dataset_->isOpen() || dataset_->isEditing()) return false;
    if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
    if (row == currentRow()) return true;
    return dataset_->moveToRecNo(rows_[row].number);
}

int DatasetTableModel::recordNumber(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
    return rows_[row].number;
}

QVariant DatasetTableModel::rowValue(int row, const QString& field) const {
    const int f = fieldIndex(field);
    if (f < 0 || !columnField_.contains(f) || row < 0 || row >= rowCount()) return {};
    if (isBufferRow(row)) return dataset_->value(dataset_->schema().fields.at(f).name);
    if (row >= static_cast<int>(rows_.size())) return {};
    return rows_[row].values.value(f);
}

QString DatasetTableModel::rowText(int row, const QString& field) const {
    const int f = fieldIndex(field);
    if (f < 0) return {};
    return DisplayText(dataset_->schema().fields.at(f), rowValue(row, field));
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columns_.size()) return {};
    const GridColumn& column = columns_.at(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return rowText(index.row(), column.field);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment);
        default:
            return {};
    }
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    if (role == Qt::DisplayRole) return columns_.at(section).title;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_.at(section).alignment);
    return {};
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable_ && dataset_ && dataset_->isOpen() && !dataset_->isReadOnly() &&
        (!dataset_->isEditing() || isBufferRow(index.row())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int f = columnField_.at(index.column());
    const dbf::FieldSpec& spec = dataset_->schema().fields.at(f);
    const QDate today = today_ ? today_() : QDate::currentDate();
    const InputValue input = ValueFromInput(spec, value.toString(), today);
    if (!input.error.isEmpty()) {
        emit refused(input.error);
        return false;
    }
    if (dataset_->isEditing()) {  // the page's own session: write into it only
        try {
            dataset_->setValue(spec.name, input.value);
        } catch (const ValueRefused& e) {
            emit refused(e.message());
            return false;
        }
        return true;
    }
    if (index.row() < static_cast<int>(rows_.size()) &&
        store::SameValue(spec, rows_[index.row()].values.value(f), input.value, false))
        return true;  // unchanged: no session, nothing written
    if (!moveToRow(index.row())) return false;
    try {
        dataset_->edit();
        dataset_->setValue(spec.name, input.value);
        dataset_->post();
    } catch (const ValueRefused& e) {
        dataset_->cancel();
        emit refused(e.message());
        return false;
    } catch (...) {
        dataset_->cancel();  // a failed write leaves no session open behind the grid
        throw;
    }
    return true;
}

}  // namespace velmora::dataaware
