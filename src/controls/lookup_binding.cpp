#include "controls/lookup_binding.h"

#include <algorithm>

#include "store/field_value.h"

namespace velmora::dataaware {

LookupBinding::LookupBinding(QObject* parent) : QObject(parent) {
    connect(&link_, &FieldLink::reload, this, [this] {
        followKey();
        emit reload();
    });
    connect(&model_, &QAbstractItemModel::modelReset, this, &LookupBinding::reload);
}

void LookupBinding::bind(store::Dataset* data, const QString& dataField, store::Dataset* list,
                         const QString& keyField, const QString& listField) {
    keyField_ = keyField;
    // Column 0 is shown; column 1 holds the key (and checks it exists).
    model_.setDataset(list, {GridColumn{listField.isEmpty() ? keyField : listField, {}, 0},
                             GridColumn{keyField, {}, 0}});
    link_.bind(data, dataField);
}

int LookupBinding::rowOfKey(const QString& key) const {
    const store::Dataset* list = model_.dataset();
    if (!list) return -1;
    const QString k = key.trimmed();
    if (k.isEmpty()) return -1;
    const auto& fields = list->schema().fields;
    const auto spec = std::find_if(fields.begin(), fields.end(), [&](const auto& f) {
        return f.name.compare(keyField_, Qt::CaseInsensitive) == 0;
    });
    for (int r = 0, n = model_.rowCount(); r < n; ++r)
        if (store::TextOf(*spec, model_.rowValue(r, keyField_)).trimmed() == k) return r;
    return -1;
}

int LookupBinding::currentRow() const { return rowOfKey(link_.text()); }

std::optional<QString> LookupBinding::choose(int row) {
    const QVariant key = row >= 0 ? model_.rowValue(row, keyField_) : QVariant(QString());
    if (auto refused = link_.write(key)) return refused;
    followKey();
    return std::nullopt;
}

void LookupBinding::followKey() {
    store::Dataset* list = model_.dataset();
    if (!follows_ || !list || !list->isOpen() || list->isEditing()) return;
    const int row = currentRow();
    if (row >= 0) model_.moveToRow(row);
}

}  // namespace velmora::dataaware
