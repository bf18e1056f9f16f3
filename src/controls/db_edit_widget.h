#pragma once

// Bound text edit and bound label.

#include <QLabel>
#include <QLineEdit>

#include "controls/field_link.h"

namespace velmora::dataaware {

// A one-line edit of a field; at most the field's width. Text fields are
// written at each change, other types when the edit is left.
class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    void bind(store::Dataset* dataset, const QString& field);
    FieldLink& link() { return link_; }

private:
    void load();
    void onWritable(bool writable);
    void onTextChanged(const QString& text);
    void onEditingFinished();
    bool writesAsTyped() const;

    FieldLink link_;
    bool loading_ = false;
};

// A label showing a field of the current record.
class DbText : public QLabel {
    Q_OBJECT
public:
    explicit DbText(QWidget* parent = nullptr);
    void bind(store::Dataset* dataset, const QString& field);
    FieldLink& link() { return link_; }

private:
    void load();
    FieldLink link_;
};

}  // namespace velmora::dataaware
