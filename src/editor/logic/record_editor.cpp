#include "editor/logic/record_editor.h"

#include "common/shell.h"
#include "editor/logic/editor_texts.h"
#include "store/dataset.h"
#include "store/edit_session.h"

namespace velmora::editor {

EditorLayout LayoutOf(EditorState state, bool hasRecord, bool canDelete) {
    EditorLayout l;
    l.addCaption = state == EditorState::Adding ? texts::Validate() : texts::Add();
    l.modifyCaption = state == EditorState::Modifying ? texts::Validate() : texts::Modify();
    l.deleteCaption = texts::Delete();
    l.quitCaption = texts::Quit();
    switch (state) {
        case EditorState::Browsing:
            l.addShown = true;
            l.modifyShown = hasRecord;
            l.deleteShown = hasRecord && canDelete;
            break;
        case EditorState::Adding:
            l.addShown = true;
            l.quitShown = l.panelShown = l.navigationLocked = true;
            break;
        case EditorState::Modifying:
            l.modifyShown = true;
            l.quitShown = l.panelShown = l.navigationLocked = true;
            break;
    }
    return l;
}

namespace {
// Marks the editor busy for the length of an action, exceptions included.
struct Busy {
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    ~Busy() { flag_ = false; }
    bool& flag_;
};
}  // namespace

RecordEditor::RecordEditor(store::Dataset& table, Shell& shell, RecordEditorPage page,
                           QObject* parent)
    : QObject(parent), table_(table), shell_(shell), page_(std::move(page)) {}

RecordEditor::~RecordEditor() = default;

EditorLayout RecordEditor::layout() const {
    const bool hasRecord =
        page_.hasRecord ? page_.hasRecord() : table_.isOpen() && !table_.isEmpty();
    const bool canDelete = page_.canDelete ? page_.canDelete() : hasRecord;
    return LayoutOf(state_, hasRecord, canDelete);
}

void RecordEditor::press(EditorButton button) {
    if (busy_) return;  // a question of the editor is still open
    const Busy busy(busy_);
    setRefusal(QString());
    switch (button) {
        case EditorButton::Add:
            if (state_ == EditorState::Browsing)
                beginAdd();
            else if (state_ == EditorState::Adding)
                validate();
            break;
        case EditorButton::Modify:
            if (state_ == EditorState::Browsing)
                beginModify();
            else if (state_ == EditorState::Modifying)
                validate();
            break;
        case EditorButton::Delete:
            deleteCurrent();
            break;
        case EditorButton::Quit:
            abandon();
            break;
    }
}

void RecordEditor::beginAdd() { begin(Change::Add); }

void RecordEditor::beginModify() {
    if (!layout().modifyShown) return;  // nothing to modify
    begin(Change::Modify);
}

void RecordEditor::begin(Change change) {
    if (state_ != EditorState::Browsing) return;
    if (page_.prepare && !page_.prepare(change)) return;
    session_ = std::make_unique<store::EditSession>(table_, change == Change::Add
                                                                ? store::EditSession::Kind::Append
                                                                : store::EditSession::Kind::Edit);
    state_ = change == Change::Add ? EditorState::Adding : EditorState::Modifying;
    emit layoutChanged();
    if (page_.locksNavigation) {
        shell_.setNavigationLock(true);
        shell_.setOpenEdit(this);
    }
    if (page_.started) page_.started(change);
}

void RecordEditor::validate() {
    if (state_ == EditorState::Browsing || !session_) return;
    for (const Check& check : page_.checks) {
        if (const std::optional<Refusal> refused = check()) {
            setRefusal(refused->message);
            return;
        }
    }
    const Change change = state_ == EditorState::Adding ? Change::Add : Change::Modify;
    if (page_.beforePost) page_.beforePost(change);
    session_->commit();  // a refused value throws with the record still open
    backToBrowsing();
    if (page_.posted) page_.posted(change);
    if (page_.refreshAfterPost) shell_.calendarRefresh();
}

void RecordEditor::abandon() {
    if (state_ == EditorState::Browsing) return;
    backToBrowsing();
    if (page_.abandoned) page_.abandoned();
}

void RecordEditor::backToBrowsing() {
    session_.reset();  // read-only again; an uncommitted record is dropped
    state_ = EditorState::Browsing;
    emit layoutChanged();
    if (page_.locksNavigation) {
        shell_.setOpenEdit(nullptr);
        shell_.setNavigationLock(false);
    }
}

bool RecordEditor::saveOpenEdit() {
    if (!isEditing()) return true;
    if (busy_) return false;  // a question of the editor is still open
    const Busy busy(busy_);
    setRefusal(QString());
    validate();
    return !isEditing();
}

void RecordEditor::deleteCurrent() {
    if (state_ != EditorState::Browsing || !layout().deleteShown) return;
    if (page_.prepare && !page_.prepare(Change::Delete)) return;
    const QString question = page_.deleteQuestion ? page_.deleteQuestion() : texts::DeleteAsk();
    bool deleted = false;
    if (shell_.askQuestion(question)) {
        store::EditSession session(table_, store::EditSession::Kind::Delete);
        if (!page_.cascade || page_.cascade()) {
            session.commit();
            deleted = true;
        }
    }
    if (page_.afterDelete) page_.afterDelete(deleted);
    if (deleted && page_.refreshAfterDelete) shell_.calendarRefresh();
    emit layoutChanged();  // the table may be empty now
}

void RecordEditor::update() { emit layoutChanged(); }

void RecordEditor::setRefusal(const QString& message) {
    if (refusal_ == message) return;
    refusal_ = message;
    emit layoutChanged();
}

}  // namespace velmora::editor
