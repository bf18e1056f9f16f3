#pragma once

// The four buttons of a record editor, bound to it: their captions and
// visibility follow the editor's state, and so do the page's editing panel
// and error label when the page hands them over.
//
// The buttons carry the names the page gives them. A click goes to the page's
// click handler with the pressed button as its sender (one handler for the
// four, as the pages have it); the handler calls press(sender). Without a
// handler a click presses the editor directly.

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "editor/logic/record_editor.h"

class QLabel;
class QPushButton;

namespace velmora::editor {

struct ButtonNames {
    QString add;
    QString modify;
    QString remove;
    QString quit;
};

// The buttons left to right, `pitch` pixels apart; tab goes the same way.
struct ButtonPlacement {
    std::vector<EditorButton> order = {EditorButton::Add, EditorButton::Modify,
                                       EditorButton::Delete, EditorButton::Quit};
    QSize size = QSize(96, 24);
    int pitch = 102;
};

class RecordEditorBar : public QWidget {
    Q_OBJECT
public:
    // The bar is sized to hold its buttons.
    RecordEditorBar(RecordEditor& editor, const ButtonNames& names,
                    const ButtonPlacement& placement = {}, QWidget* parent = nullptr);

    QPushButton* button(EditorButton which) const;
    std::optional<EditorButton> buttonOf(const QObject* sender) const;

    void setClickHandler(std::function<void(QObject* sender)> handler);
    // What the page's click handler calls: presses the editor with the
    // button `sender` is; anything else is ignored.
    void press(QObject* sender);

    // Shown while a record is open, hidden otherwise.
    void setPanel(QWidget* panel);
    // Shows the editor's refusal while there is one.
    void setRefusalLabel(QLabel* label);

    RecordEditor& editor() const { return editor_; }

protected:
    // The second click of a double click is dropped: a double click on
    // "Valider" must not go on to "Ajouter" a new record.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLayout();

    RecordEditor& editor_;
    QPushButton* buttons_[4] = {};
    std::function<void(QObject*)> handler_;
    QWidget* panel_ = nullptr;
    QLabel* refusalLabel_ = nullptr;
};

}  // namespace velmora::editor
