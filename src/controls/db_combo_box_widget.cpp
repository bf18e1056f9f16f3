#include "controls/db_combo_box_widget.h"

#include "controls/refusal.h"

namespace velmora::dataaware {

DbComboBox::DbComboBox(QWidget* parent) : QComboBox(parent) {
    setEnabled(false);
    connect(&link_, &FieldLink::reload, this, &DbComboBox::load);
    connect(&link_, &FieldLink::writableChanged, this, &QWidget::setEnabled);
    connect(this, &QComboBox::currentIndexChanged, this, &DbComboBox::onIndexChanged);
}

void DbComboBox::bind(store::Dataset* dataset, const QString& field) {
    link_.bind(dataset, field);
    setEnabled(link_.canWrite());
    load();
}

void DbComboBox::setItemsAndValues(const QStringList& items, const QStringList& values) {
    loading_ = true;
    map_ = {items, values};
    clear();
    addItems(items);
    loading_ = false;
    load();
}

void DbComboBox::load() {
    loading_ = true;
    setCurrentIndex(map_.indexOfValue(link_.text()));
    loading_ = false;
}

void DbComboBox::onIndexChanged(int index) {
    if (loading_ || !link_.isBound()) return;
    if (!link_.canWrite()) {
        load();
        return;
    }
    if (const auto refused = link_.write(map_.valueOf(index))) {
        load();
        ShowRefusal(this, *refused);
    }
}

}  // namespace velmora::dataaware
