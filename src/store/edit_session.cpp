#include "store/edit_session.h"

#include "store/store_texts.h"

namespace velmora::store {

EditSession::EditSession(Dataset& table, Kind kind) : table_(table), kind_(kind) {
    if (!table_.isOpen()) throw Error(texts::Closed().arg(table_.schema().fileName));
    if (table_.isEditing()) throw Error(texts::SessionOpen().arg(table_.schema().fileName));
    if (kind_ == Kind::Batch) table_.disableControls();
    try {
        table_.setReadOnly(false);
        if (kind_ == Kind::Append)
            table_.append();
        else if (kind_ == Kind::Edit)
            table_.edit();
    } catch (...) {
        table_.setReadOnly(true);
        if (kind_ == Kind::Batch) table_.enableControls();
        throw;
    }
    open_ = true;
}

EditSession::~EditSession() { end(); }

void EditSession::commit() {
    if (!open_) throw Error(texts::SessionEnded().arg(table_.schema().fileName));
    if (kind_ == Kind::Batch) {
        end();  // every batch call has reached the disk already
        return;
    }
    if (kind_ == Kind::Delete) {
        table_.deleteRecord();
    } else {
        // Ended behind our back (a read-only switch, a close): what was typed
        // never reached the disk, and saying so is the least we owe the user.
        if (!table_.isEditing()) {
            end();
            throw Error(texts::SessionEnded().arg(table_.schema().fileName));
        }
        table_.post();  // throws with the record still open when a value is refused
    }
    open_ = false;
    table_.setReadOnly(true);
}

void EditSession::cancel() { end(); }

void EditSession::end() noexcept {
    const bool wasOpen = open_;
    open_ = false;
    if (!wasOpen) return;
    // Bound controls answer the notifications; a failure of theirs must not
    // leave the table writable nor escape a destructor.
    try {
        if (table_.isEditing()) table_.cancel();
    } catch (...) {
    }
    try {
        table_.setReadOnly(true);
    } catch (...) {
    }
    if (kind_ == Kind::Batch) {
        try {
            table_.enableControls();
        } catch (...) {
        }
    }
}

}  // namespace velmora::store
