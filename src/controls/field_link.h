#pragma once

// The link between one bound control and one field of a dataset: tells the
// control when to show the record again and whether it may write, and writes
// the control's value into the edit buffer.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/dbf/dbf_table.h"
#include "store/dataset.h"

namespace velmora::dataaware {

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr);

    // Throws Error when the table has no such field: a misnamed binding shows
    // at once, not as a blank control.
    void bind(store::Dataset* dataset, const QString& field);
    void unbind();

    bool isBound() const { return dataset_ != nullptr; }
    store::Dataset* dataset() const { return dataset_; }
    const QString& field() const { return field_; }
    const dbf::FieldSpec& spec() const { return spec_; }

    // What the control shows: the edit buffer during a session, the current
    // record otherwise, a blank when the table is closed or has no record.
    QVariant value() const;
    QString text() const;

    // True only inside an edit session of a writable table.
    bool canWrite() const;

    // Writes into the edit buffer. Returns the store's refusal (nothing
    // written, the buffer keeps its old value), or nullopt when written.
    // Outside a session the refusal says so. Other errors propagate.
    std::optional<QString> write(const QVariant& value);

signals:
    // The control must show value() again: the cursor moved, a session began
    // or ended (a cancel brings the old values back), or another writer
    // changed this field of the buffer.
    void reload();
    // canWrite() may have changed.
    void writableChanged(bool writable);

private:
    void onState();
    void onField(const QString& field);

    QPointer<store::Dataset> dataset_;
    QString field_;
    dbf::FieldSpec spec_;
    bool writing_ = false;
    bool lastWritable_ = false;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace velmora::dataaware
