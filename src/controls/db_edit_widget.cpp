#include "controls/db_edit_widget.h"

#include <QApplication>
#include <QDate>
#include <QMetaMethod>
#include <QToolTip>

#include "controls/dataaware_texts.h"
#include "controls/field_input.h"
#include "controls/refusal.h"
#include "platform/dbf/dbf_texts.h"

namespace velmora::dataaware {

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    connect(&link_, &FieldLink::reload, this, &DbEdit::load);
    connect(&link_, &FieldLink::writableChanged, this, &DbEdit::onWritable);
    connect(this, &QLineEdit::textChanged, this, &DbEdit::onTextChanged);
    connect(this, &QLineEdit::editingFinished, this, &DbEdit::onEditingFinished);
    connect(this, &QLineEdit::inputRejected, this, &DbEdit::onInputRejected);
}

void DbEdit::bind(store::Dataset* dataset, const QString& field) {
    link_.bind(dataset, field);
    const auto type = link_.spec().type;
    setMaxLength(type == dbf::FieldType::Memo || link_.spec().width <= 0 ? 32767
                                                                         : link_.spec().width);
    load();
}

bool DbEdit::writesAsTyped() const {
    const auto type = link_.spec().type;
    return type == dbf::FieldType::Character || type == dbf::FieldType::Memo;
}

void DbEdit::load() {
    loading_ = true;
    const QString shown = DisplayText(link_.spec(), link_.value());
    if (text() != shown) setText(shown);
    accepted_ = shown;
    loading_ = false;
}

void DbEdit::onWritable(bool writable) { setReadOnly(!writable); }

void DbEdit::onTextChanged(const QString& typed) {
    if (loading_ || !link_.isBound() || !writesAsTyped()) return;
    if (!link_.canWrite()) {  // set from code outside a session
        load();
        return;
    }
    if (const auto refused = link_.write(typed)) {
        // Back to the text before the keystroke, as typed (not as stored,
        // which would drop a trailing blank).
        const int cursor = cursorPosition() - int(typed.size() - accepted_.size());
        loading_ = true;
        setText(accepted_);
        setCursorPosition(qBound(0, cursor, int(accepted_.size())));
        loading_ = false;
        report(*refused);
        return;
    }
    accepted_ = typed;
}

void DbEdit::onInputRejected() {
    if (!link_.isBound() || !link_.canWrite() || text().size() < maxLength()) return;
    const dbf::texts::FieldNoun noun{
        link_.spec().name, link_.dataset()
                               ? store::FieldCaption(link_.dataset()->id(), link_.spec().name)
                               : QString()};
    report(texts::FieldFull()
               .arg(dbf::texts::Capitalised(dbf::texts::TextWords(noun)))
               .arg(maxLength()));
}

void DbEdit::report(const QString& message) {
    QApplication::beep();
    if (isSignalConnected(QMetaMethod::fromSignal(&DbEdit::refused))) {
        emit refused(message);
        return;
    }
    QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
}

void DbEdit::onEditingFinished() {
    if (!link_.isBound() || writesAsTyped() || !link_.canWrite()) return;
    const InputValue input = ValueFromInput(link_.spec(), text(), QDate());
    std::optional<QString> refused = input.error;
    if (input.error.isEmpty()) refused = link_.write(input.value);
    load();
    if (refused) ShowRefusal(this, *refused);
}

DbText::DbText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);  // a field holds text as typed, never markup
    connect(&link_, &FieldLink::reload, this, &DbText::load);
}

void DbText::bind(store::Dataset* dataset, const QString& field) {
    link_.bind(dataset, field);
    load();
}

void DbText::load() { setText(DisplayText(link_.spec(), link_.value())); }

}  // namespace velmora::dataaware
