#pragma once

// Bound text edit and bound label.

#include <QLabel>
#include <QLineEdit>

#include "controls/field_link.h"

namespace velmora::dataaware {

// A one-line edit of a field; at most the field's width. Text fields are
// written at each change, other types when the edit is left.
//
// A keystroke the field cannot take (past its width, a character outside its
// code page) is refused in the edit itself: the text stays as it was, and
// the edit says why through refused(), or, when nobody listens, in a tip
// beside it. Nothing modal comes up, so keys typed on land in the edit.
class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    void bind(store::Dataset* dataset, const QString& field);
    FieldLink& link() { return link_; }

signals:
    void refused(const QString& message);

private:
    void load();
    void onWritable(bool writable);
    void onTextChanged(const QString& text);
    void onEditingFinished();
    void onInputRejected();
    bool writesAsTyped() const;
    void report(const QString& message);

    FieldLink link_;
    bool loading_ = false;
    QString accepted_;  // the text as last written or shown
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
