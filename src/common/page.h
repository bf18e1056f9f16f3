#pragma once

// A page of the main notebook as the main window drives it. The main window
// opens the page's tables (its row in app/ui/pages.cpp names them), turns
// the notebook, then enters the page.

namespace velmora {

class Page {
public:
    virtual ~Page() = default;
    // Turned to by its button or menu entry; subPage is -1 for a page
    // without sub-pages.
    virtual void enter(int subPage) = 0;
    // Turned to from another page, on one of its items: a task's record
    // number on the planning, a weekday 1..6 on the timetable. Unless the
    // page says otherwise, the same as entering it.
    virtual void enterAt(int item) {
        (void)item;
        enter(-1);
    }
};

}  // namespace velmora
