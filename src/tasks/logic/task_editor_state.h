#pragma once

// The task editor's states and what each shows. The captions and the
// visibility of the controls follow the state; they never hold it.

#include <QString>

namespace velmora::tasks {

enum class EditorState { Browsing, Adding, Modifying };

struct EditorLayout {
    QString addCaption;     // BtnAddTask
    QString modifyCaption;  // BtnModifTask
    bool addShown = false;
    bool modifyShown = false;
    bool deleteShown = false;
    bool quitShown = false;
    bool panelShown = false;
    // BtnProject and BtnEpurTask. Hidden during a modification too: the purge
    // and a code carried over to the tasks move the task table's cursor,
    // which would end the task's edit session behind the editor's back.
    bool toolsShown = false;
    bool navigationLocked = false;
};

// `rowHoldsTask`: the grid's selected row holds a task (its date cell is not
// empty).
EditorLayout LayoutFor(EditorState state, bool rowHoldsTask);

}  // namespace velmora::tasks
