#pragma once

// Lookup controls: the list shows a field of one table, the choice stores
// that record's key into a field of another (task.CODE from projects.CODE,
// horaires.MATIERE from matieres.NOM).

#include <QComboBox>
#include <QListView>

#include "controls/lookup_binding.h"

namespace velmora::dataaware {

class DbLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DbLookupComboBox(QWidget* parent = nullptr);
    void bind(store::Dataset* data, const QString& dataField, store::Dataset* list,
              const QString& keyField, const QString& listField = {});
    LookupBinding& binding() { return binding_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Delete clears the choice

private:
    void load();
    void onActivated(int row);

    LookupBinding binding_;
    bool loading_ = false;
};

class DbLookupListBox : public QListView {
    Q_OBJECT
public:
    explicit DbLookupListBox(QWidget* parent = nullptr);
    void bind(store::Dataset* data, const QString& dataField, store::Dataset* list,
              const QString& keyField, const QString& listField = {});
    LookupBinding& binding() { return binding_; }

private:
    void load();
    void onCurrentChanged(const QModelIndex& current);

    LookupBinding binding_;
    bool loading_ = false;
};

}  // namespace velmora::dataaware
