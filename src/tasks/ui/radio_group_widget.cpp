#include "tasks/ui/radio_group_widget.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace velmora::tasks {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    // Rows a few pixels apart: touching marks read as one column of marks.
    layout->setContentsMargins(6, 1, 6, 3);
    layout->setVerticalSpacing(4);
    const int perColumn = (int(items.size()) + columns - 1) / std::max(columns, 1);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        buttons_ << b;
        group_->addButton(b, i);
        layout->addWidget(b, i % perColumn, i / perColumn);
    }
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == index_) return;
        index_ = id;
        emit clicked();
    });
}

void TRadioGroup::setItemIndex(int index, bool notify) {
    if (index < -1 || index >= buttons_.size()) index = -1;
    const bool changed = index != index_;
    index_ = index;
    if (index < 0) {
        group_->setExclusive(false);
        for (auto* b : buttons_) b->setChecked(false);
        group_->setExclusive(true);
    } else {
        buttons_.at(index)->setChecked(true);
    }
    if (changed && notify) emit clicked();
}

QRadioButton* TRadioGroup::item(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_.at(index) : nullptr;
}

}  // namespace velmora::tasks
