#pragma once

#include <QComboBox>

#include "controls/field_link.h"
#include "controls/stored_values.h"

namespace velmora::dataaware {

// A drop-down list bound to a text field, with items shown and values
// stored (item i stores value i; items past the values store a blank).
class DbComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DbComboBox(QWidget* parent = nullptr);
    void bind(store::Dataset* dataset, const QString& field);
    FieldLink& link() { return link_; }

    void setItemsAndValues(const QStringList& items, const QStringList& values);
    const StoredValues& storedValues() const { return map_; }

private:
    void load();
    void onIndexChanged(int index);

    FieldLink link_;
    StoredValues map_;
    bool loading_ = false;
};

}  // namespace velmora::dataaware
