#pragma once

// The record editor of the data pages: Ajouter, Modifier, Supprimer and
// Abandonner over one table.
//
// Browsing: the table is read-only. Ajouter begins an addition (a blank record
// appended), Modifier a modification of the current record; Supprimer asks
// the page's question and, on "Oui", deletes the current record.
// Adding / Modifying: one EditSession holds the record and the navigation
// lock is on. Valider runs the page's checks in order; the first that refuses
// leaves everything as it was and its message is refusal(); when all pass the
// record is posted and the editor is Browsing again. Abandonner drops the
// record. A post or a deletion is followed by the page's follow-up and then by
// the calendar refresh, when the page's table shows on the calendar.
//
// The state is an enum; the captions and the visibility of the four buttons
// and of the editing panel follow from it (layout()), they never hold it.
// A page plugs in with one RecordEditor and its RecordEditorPage callbacks;
// every callback may be left empty.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/open_edit.h"

namespace velmora {
class Shell;
namespace store {
class Dataset;
class EditSession;
}  // namespace store
}  // namespace velmora

namespace velmora::editor {

enum class EditorState { Browsing, Adding, Modifying };
enum class EditorButton { Add, Modify, Delete, Quit };
// What an action is about, for the callbacks shared by the three.
enum class Change { Add, Modify, Delete };

// What a state shows.
struct EditorLayout {
    QString addCaption;     // "Ajouter", "Valider" while Adding
    QString modifyCaption;  // "Modifier", "Valider" while Modifying
    QString deleteCaption;  // "Supprimer"
    QString quitCaption;    // "Abandonner"
    bool addShown = false;
    bool modifyShown = false;
    bool deleteShown = false;
    bool quitShown = false;
    bool panelShown = false;  // the page's editing panel
    bool navigationLocked = false;
};

// `hasRecord`: there is a current record to modify (on most pages: the table
// holds a record); `canDelete`: it may be deleted too (by default the same).
EditorLayout LayoutOf(EditorState state, bool hasRecord, bool canDelete);
inline EditorLayout LayoutOf(EditorState state, bool hasRecord) {
    return LayoutOf(state, hasRecord, hasRecord);
}

// A check that refuses. An empty message refuses without a word.
struct Refusal {
    QString message;
};
using Check = std::function<std::optional<Refusal>()>;

struct RecordEditorPage {
    // Before anything changes, in Browsing: the page's preparations. False
    // leaves the editor as it was (nothing to modify, a notice shown ...).
    std::function<bool(Change)> prepare;
    // The record is open (Add, Modify) and the panel shown: presets of a new
    // record, the focus.
    std::function<void(Change)> started;
    // Valider: in order; the first refusal ends the click.
    std::vector<Check> checks;
    // All checks passed, the record is still open: last values written.
    std::function<void(Change)> beforePost;
    // The record is on disk and the editor Browsing: cascades, list fills.
    std::function<void(Change)> posted;
    std::function<void()> abandoned;
    // Supprimer: the question asked in the alert window.
    std::function<QString()> deleteQuestion;
    // After "Oui", with the table writable, before the current record is
    // deleted: a cascade over other tables, or finding the record again.
    // False deletes nothing.
    std::function<bool()> cascade;
    // After the question, whatever the answer; `deleted` says what happened.
    std::function<void(bool deleted)> afterDelete;
    // Default: the table holds a record.
    std::function<bool()> hasRecord;
    // Default: hasRecord (the address book keeps its last contact).
    std::function<bool()> canDelete;
    // A dialog that is modal has nothing to lock and leaves the refresh to
    // its caller.
    bool locksNavigation = true;
    bool refreshAfterPost = true;
    bool refreshAfterDelete = true;
};

class RecordEditor : public QObject, public OpenEdit {
    Q_OBJECT
public:
    RecordEditor(store::Dataset& table, Shell& shell, RecordEditorPage page,
                 QObject* parent = nullptr);
    // An open record is dropped; the shell is not called (it may be gone).
    ~RecordEditor() override;

    store::Dataset& table() const { return table_; }
    EditorState state() const { return state_; }
    bool isEditing() const { return state_ != EditorState::Browsing; }
    EditorLayout layout() const;
    // The message of the last refused Valider; cleared by the next press.
    QString refusal() const { return refusal_; }

    // The one click handler of the four buttons: what the pressed button does
    // in the present state (Ajouter/Modifier begin or validate by state,
    // Supprimer only while Browsing, Abandonner only while editing). Ignored
    // while an action of the editor is still running (its question is open).
    void press(EditorButton button);

    void beginAdd();
    void beginModify();
    void validate();
    void abandon();
    void deleteCurrent();

    // The current record or the page's selection changed: the layout is
    // announced again.
    void update();

    // A refusal met outside Valider (a keystroke the field cannot hold),
    // shown where the page shows the editor's refusals.
    void refuse(const QString& message) { setRefusal(message); }

    // OpenEdit, for the end of the program: Valider through the checks, and
    // Abandonner.
    bool saveOpenEdit() override;
    void abandonOpenEdit() override { abandon(); }

signals:
    void layoutChanged();

private:
    void begin(Change change);
    void backToBrowsing();
    void setRefusal(const QString& message);

    store::Dataset& table_;
    Shell& shell_;
    RecordEditorPage page_;
    EditorState state_ = EditorState::Browsing;
    std::unique_ptr<store::EditSession> session_;
    QString refusal_;
    bool busy_ = false;
};

}  // namespace velmora::editor
