#include "tasks/logic/task_editor_state.h"

#include "tasks/logic/tasks_texts.h"

namespace velmora::tasks {

EditorLayout LayoutFor(EditorState state, bool rowHoldsTask) {
    EditorLayout l;
    l.addCaption = state == EditorState::Adding ? texts::Validate() : texts::Add();
    l.modifyCaption = state == EditorState::Modifying ? texts::Validate() : texts::Modify();
    switch (state) {
        case EditorState::Browsing:
            l.addShown = true;
            l.modifyShown = l.deleteShown = rowHoldsTask;
            l.toolsShown = true;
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

}  // namespace velmora::tasks
