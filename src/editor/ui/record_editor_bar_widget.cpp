#include "editor/ui/record_editor_bar_widget.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "common/error.h"

namespace velmora::editor {

RecordEditorBar::RecordEditorBar(RecordEditor& editor, const ButtonNames& names,
                                 const ButtonPlacement& placement, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName(names.add + QStringLiteral("Bar"));
    const QString* given[] = {&names.add, &names.modify, &names.remove, &names.quit};
    // Made in the order of their places, which is the order tab takes them in.
    int x = 0;
    for (EditorButton which : placement.order) {
        const int i = static_cast<int>(which);
        if (buttons_[i]) continue;
        auto* b = new QPushButton(this);
        b->setObjectName(*given[i]);
        b->setGeometry(x, 0, placement.size.width(), placement.size.height());
        b->setAutoDefault(false);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (handler_)
                handler_(b);
            else
                press(b);
        });
        buttons_[i] = b;
        x += placement.pitch;
    }
    for (QPushButton* b : buttons_)
        if (!b) throw Error(QStringLiteral("RecordEditorBar : un bouton n'a pas de place."));
    resize(qMax(0, x - placement.pitch) + placement.size.width(), placement.size.height());
    connect(&editor_, &RecordEditor::layoutChanged, this, &RecordEditorBar::applyLayout);
    applyLayout();
}

bool RecordEditorBar::eventFilter(QObject* watched, QEvent* event) {
    // The double-click event stands for the second press; without it the
    // release that follows makes no click.
    if (event->type() == QEvent::MouseButtonDblClick && buttonOf(watched)) return true;
    return QWidget::eventFilter(watched, event);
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
