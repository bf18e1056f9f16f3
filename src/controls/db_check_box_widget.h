#pragma once

#include <QCheckBox>

#include "controls/field_link.h"

namespace velmora::dataaware {

// A check box on a logical field; greyed outside edit sessions.
class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget* parent = nullptr);
    void bind(store::Dataset* dataset, const QString& field);
    FieldLink& link() { return link_; }

private:
    void load();
    void onToggled(bool checked);

    FieldLink link_;
    bool loading_ = false;
};

}  // namespace velmora::dataaware
