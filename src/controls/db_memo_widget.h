#pragma once

#include <QPlainTextEdit>

#include "controls/field_link.h"

namespace velmora::dataaware {

// A plain multi-line edit of a text or memo field, written at each change.
class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    void bind(store::Dataset* dataset, const QString& field);
    FieldLink& link() { return link_; }

private:
    void load();
    void onTextChanged();

    FieldLink link_;
    bool loading_ = false;
};

}  // namespace velmora::dataaware
