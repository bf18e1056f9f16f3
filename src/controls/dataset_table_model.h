#pragma once

// A table model over a dataset: one row per record that passes its filter,
// in table order, and while a record is appended one more row for it at the
// end. The row of the current record follows the cursor; the current row of
// an edit session shows the edit buffer.

#include <QAbstractTableModel>
#include <QDate>
#include <QPointer>
#include <functional>
#include <vector>

#include "store/dataset.h"

namespace velmora::dataaware {

struct GridColumn {
    QString field;
    QString title;
    int width = 0;  // pixels; 0 leaves it to the view
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetTableModel(QObject* parent = nullptr);

    // Throws Error when a column names a field the table does not have.
    void setDataset(store::Dataset* dataset, const QList<GridColumn>& columns);
    store::Dataset* dataset() const { return dataset_; }
    const QList<GridColumn>& columns() const { return columns_; }

    // Cells become editable: a change is one session of its own (edit, set,
    // post), refused while the table is read-only.
    void setEditable(bool editable) { editable_ = editable; }
    bool isEditable() const { return editable_; }
    // The day "14/07" means in a date cell.
    void setTodayProvider(std::function<QDate()> today) { today_ = std::move(today); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The row of the dataset's current record (the appended row while
    // inserting); -1 when none.
    int currentRow() const;
    // Moves the dataset's cursor to the row's record. False (nothing moves)
    // during an edit session, for the appended row, or out of range.
    bool moveToRow(int row);
    // 1-based record number of a row; 0 for the appended row.
    int recordNumber(int row) const;
    // A row's stored value of a field shown in a column (the buffer for the
    // current row of a session); invalid for other fields.
    QVariant rowValue(int row, const QString& field) const;
    QString rowText(int row, const QString& field) const;

    // Rereads the table (the dataset's signals call it).
    void refresh();

signals:
    // A cell change was refused; the message says why. Nothing was written.
    void refused(const QString& message);

private:
    struct Row {
        int physical;
        int number;
        QVariantList values;  // in schema order; only the columns' fields are read
    };
    int fieldIndex(const QString& field) const;
    bool isBufferRow(int row) const;
    void onRecordChanged();
    void onFieldChanged(const QString& field);

    QPointer<store::Dataset> dataset_;
    QList<GridColumn> columns_;
    QList<int> columnField_;  // index in the schema of each column's field
    std::vector<Row> rows_;
    bool inserting_ = false;
    QString filter_;
    int liveCount_ = -1;
    int visibleCount_ = -1;
    bool editable_ = false;
    std::function<QDate()> today_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace velmora::dataaware
