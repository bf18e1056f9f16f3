#include "editor/ui/record_editor_bar_widget.h"

#include <QLabel>
#include <QPushButton>

namespace velmora::editor {

RecordEditorBar::RecordEditorBar(RecordEditor& editor, const ButtonNames& names, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName(names.add + QStringLiteral("Bar"));
    const QString* given[] = {&names.add, &names.modify, &names.remove, &names.quit};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(*given[i]);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (handler_)
                handler_(b);
            else
                press(b);
        });
        buttons_[i] = b;
    }
    placeButtons(
        {EditorButton::Add, EditorButton::Modify, EditorButton::Delete, EditorButton::Quit},
        QSize(96, 24), 102);
    connect(&editor_, &RecordEditor::layoutChanged, this, &RecordEditorBar::applyLayout);
    applyLayout();
}

void RecordEditorBar::placeButtons(const std::vector<EditorButton>& order, QSize size, int pitch) {
    int x = 0;
    for (EditorButton which : order) {
        button(which)->setGeometry(x, 0, size.width(), size.height());
        x += pitch;
    }
    resize(qMax(0, x - pitch) + size.width(), size.height());
}

QPushButton* RecordEditorBar::button(EditorButton which) const {
    return buttons_[static_cast<int>(which)];
}

std::optional<EditorButton> RecordEditorBar::buttonOf(const QObject* sender) const {
    for (int i = 0; i < 4; ++i)
        if (sender && sender == buttons_[i]) return static_cast<EditorButton>(i);
    return std::nullopt;
}

void RecordEditorBar::setClickHandler(std::function<void(QObject*)> handler) {
    handler_ = std::move(handler);
}

void RecordEditorBar::press(QObject* sender) {
    if (const auto which = buttonOf(sender)) editor_.press(*which);
}

void RecordEditorBar::setPanel(QWidget* panel) {
    panel_ = panel;
    applyLayout();
}

void RecordEditorBar::setRefusalLabel(QLabel* label) {
    refusalLabel_ = label;
    applyLayout();
}

void RecordEditorBar::applyLayout() {
    const EditorLayout l = editor_.layout();
    const struct {
        EditorButton which;
        const QString& caption;
        bool shown;
    } rows[] = {{EditorButton::Add, l.addCaption, l.addShown},
                {EditorButton::Modify, l.modifyCaption, l.modifyShown},
                {EditorButton::Delete, l.deleteCaption, l.deleteShown},
                {EditorButton::Quit, l.quitCaption, l.quitShown}};
    for (const auto& r : rows) {
        QPushButton* b = button(r.which);
        b->setText(r.caption);
        b->setVisible(r.shown);
    }
    if (panel_) panel_->setVisible(l.panelShown);
    if (refusalLabel_) {
        refusalLabel_->setText(editor_.refusal());
        refusalLabel_->setVisible(!editor_.refusal().isEmpty());
    }
}

}  // namespace velmora::editor
