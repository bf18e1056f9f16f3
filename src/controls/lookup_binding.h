#pragma once

// A lookup: the list shows a field of one table (the list table) and the
// choice stores that record's key into a field of another (the data table).
// The list table's cursor follows the choice, so controls bound to it show
// the chosen record.

#include <QObject>
#include <optional>

#include "controls/dataset_table_model.h"
#include "controls/field_link.h"

namespace velmora::dataaware {

class LookupBinding : public QObject {
    Q_OBJECT
public:
    explicit LookupBinding(QObject* parent = nullptr);

    // listField defaults to keyField. Throws Error on an unknown field.
    void bind(store::Dataset* data, const QString& dataField, store::Dataset* list,
              const QString& keyField, const QString& listField = {});

    FieldLink& link() { return link_; }
    const FieldLink& link() const { return link_; }
    // One column: the list field.
    DatasetTableModel& listModel() { return model_; }
    // Whether the list table's cursor follows the choice (the default). A
    // page whose list table is another page's current record turns it off,
    // so that a scan of the data table never moves that record.
    void setListFollows(bool follows) { follows_ = follows; }

    // The list row whose key equals the data field's value; -1 when none.
    int currentRow() const;
    int rowOfKey(const QString& key) const;
    // Stores the row's key (a blank for -1) and moves the list table there.
    // Returns the store's refusal, nothing written.
    std::optional<QString> choose(int row);

signals:
    // The control must show currentRow() again.
    void reload();

private:
    void followKey();

    FieldLink link_;
    DatasetTableModel model_;
    QString keyField_;
    bool follows_ = true;
};

}  // namespace velmora::dataaware
