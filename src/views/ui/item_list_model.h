#pragma once

// The rows of an owner-drawn list of item strings, read-only: what a
// QListWidget filled with addItems() would hold, without an item object per
// row. A refill is one reset of the model.

#include <QAbstractListModel>
#include <QStringList>

namespace velmora::views {

class ItemListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setTexts(QStringList texts) {
        beginResetModel();
        texts_ = std::move(texts);
        endResetModel();
    }
    const QStringList& texts() const { return texts_; }

    // The view lays out every row of a reset model, asking for each one's
    // index: without the checks of the base, which ask for the row and
    // column counts each time.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        if (parent.isValid() || column != 0 || row < 0 || row >= rowCount()) return {};
        return createIndex(row, 0);
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(texts_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        return texts_.at(index.row());
    }
    // The flags of a list widget's items.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled |
               Qt::ItemIsDragEnabled;
    }

private:
    QStringList texts_;
};

}  // namespace velmora::views
