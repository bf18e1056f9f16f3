#include "controls/db_memo_widget.h"

#include "controls/refusal.h"

namespace velmora::dataaware {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    connect(&link_, &FieldLink::reload, this, &DbMemo::load);
    connect(&link_, &FieldLink::writableChanged, this,
            [this](bool writable) { setReadOnly(!writable); });
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::onTextChanged);
}

void DbMemo::bind(store::Dataset* dataset, const QString& field) {
    link_.bind(dataset, field);
    load();
}

void DbMemo::load() {
    loading_ = true;
    const QString stored = link_.text();
    if (toPlainText() != stored) setPlainText(stored);
    loading_ = false;
}

void DbMemo::onTextChanged() {
    if (loading_ || !link_.isBound()) return;
    // The document is still inside its change: put the old text back after it.
    if (!link_.canWrite()) {
        QMetaObject::invokeMethod(this, &DbMemo::load, Qt::QueuedConnection);
        return;
    }
    if (const auto refused = link_.write(toPlainText())) {
        QMetaObject::invokeMethod(
            this,
            [this, message = *refused] {
                load();
                ShowRefusal(this, message);
            },
            Qt::QueuedConnection);
    }
}

}  // namespace velmora::dataaware
