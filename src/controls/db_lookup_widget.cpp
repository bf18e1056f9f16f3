#include "controls/db_lookup_widget.h"

#include <QKeyEvent>

#include "controls/refusal.h"

namespace velmora::dataaware {

DbLookupComboBox::DbLookupComboBox(QWidget* parent) : QComboBox(parent) {
    setEnabled(false);
    setModel(&binding_.listModel());
    setModelColumn(0);
    // After the combo box's own handling of a reset, which drops its index.
    connect(&binding_.listModel(), &QAbstractItemModel::modelReset, this, &DbLookupComboBox::load);
    connect(&binding_, &LookupBinding::reload, this, &DbLookupComboBox::load);
    connect(&binding_.link(), &FieldLink::writableChanged, this, &QWidget::setEnabled);
    connect(this, &QComboBox::activated, this, &DbLookupComboBox::onActivated);
}

void DbLookupComboBox::bind(store::Dataset* data, const QString& dataField, store::Dataset* list,
                            const QString& keyField, const QString& listField) {
    binding_.bind(data, dataField, list, keyField, listField);
    setEnabled(binding_.link().canWrite());
    load();
}

void DbLookupComboBox::load() {
    loading_ = true;
    setCurrentIndex(binding_.currentRow());
    loading_ = false;
}

void DbLookupComboBox::onActivated(int row) {
    if (loading_) return;
    if (!binding_.link().canWrite()) {
        load();
        return;
    }
    if (const auto refused = binding_.choose(row)) {
        load();
        ShowRefusal(this, *refused);
    }
}

void DbLookupComboBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        binding_.link().canWrite()) {
        onActivated(-1);
        load();
        return;
    }
    QComboBox::keyPressEvent(event);
}

DbLookupListBox::DbLookupListBox(QWidget* parent) : QListView(parent) {
    setEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(&binding_.listModel());
    setModelColumn(0);
    connect(&binding_.listModel(), &QAbstractItemModel::modelReset, this, &DbLookupListBox::load);
    connect(&binding_, &LookupBinding::reload, this, &DbLookupListBox::load);
    connect(&binding_.link(), &FieldLink::writableChanged, this, &QWidget::setEnabled);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DbLookupListBox::onCurrentChanged);
}

void DbLookupListBox::bind(store::Dataset* data, const QString& dataField, store::Dataset* list,
                           const QString& keyField, const QString& listField) {
    binding_.bind(data, dataField, list, keyField, listField);
    setEnabled(binding_.link().canWrite());
    load();
}

void DbLookupListBox::load() {
    loading_ = true;
    const int row = binding_.currentRow();
    if (row < 0) {
        selectionModel()->clear();
    } else {
        const QModelIndex i = model()->index(row, 0);
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        scrollTo(i);
    }
    loading_ = false;
}

void DbLookupListBox::onCurrentChanged(const QModelIndex& current) {
    if (loading_ || !current.isValid()) return;
    if (!binding_.link().canWrite()) {
        QMetaObject::invokeMethod(this, &DbLookupListBox::load, Qt::QueuedConnection);
        return;
    }
    if (const auto refused = binding_.choose(current.row())) {
        QMetaObject::invokeMethod(this, &DbLookupListBox::load, Qt::QueuedConnection);
        ShowRefusal(this, *refused);
    }
}

}  // namespace velmora::dataaware
