#include "controls/db_check_box_widget.h"

#include "controls/refusal.h"

namespace velmora::dataaware {

DbCheckBox::DbCheckBox(QWidget* parent) : QCheckBox(parent) {
    setEnabled(false);
    connect(&link_, &FieldLink::reload, this, &DbCheckBox::load);
    connect(&link_, &FieldLink::writableChanged, this, &QWidget::setEnabled);
    connect(this, &QCheckBox::toggled, this, &DbCheckBox::onToggled);
}

void DbCheckBox::bind(store::Dataset* dataset, const QString& field) {
    link_.bind(dataset, field);
    load();
}

void DbCheckBox::load() {
    loading_ = true;
    const QVariant v = link_.value();
    setChecked(v.isValid() && v.toBool());
    loading_ = false;
}

void DbCheckBox::onToggled(bool checked) {
    if (loading_ || !link_.isBound()) return;
    if (!link_.canWrite()) {
        load();
        return;
    }
    if (const auto refused = link_.write(checked)) {
        load();
        ShowRefusal(this, *refused);
    }
}

}  // namespace velmora::dataaware
