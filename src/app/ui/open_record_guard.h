#pragma once

// What stands between the end of the program and the record an editor holds
// open: the page that holds it (the saints button leads back to it while the
// navigation is locked), the question asked when the program is closed
// (Oui saves through the page's checks, Non abandons, closing the question
// keeps the program), the cells typed in grids, and the end on a signal.

#include <QObject>
#include <functional>

#include "common/open_edit.h"

class QStackedWidget;
class QWidget;

namespace velmora {
namespace reminders {
class TAvertissement;
}

class OpenRecordGuard : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget& window;
        QStackedWidget& notebook;
        std::function<reminders::TAvertissement*()> alert;
        std::function<void()> showWindow;  // from the tray or the task bar
        std::function<void()> endProgram;  // tables closed, the loop left
    };
    explicit OpenRecordGuard(Parts parts, QObject* parent = nullptr);

    void setOpenEdit(OpenEdit* edit) { openEdit_ = edit; }
    OpenEdit* openEdit() const { return openEdit_; }
    // The navigation lock: the page in front when it goes on holds the record.
    void setLocked(bool on);
    bool isLocked() const { return locked_; }
    // Back to the page of the open record; false when there is none.
    bool turnBack();

    // Before a close: grid cells committed, then the question when a record
    // is open. True when the program may end.
    bool mayClose();
    // A cell typed in a grid and not confirmed is stored, as leaving the page
    // stores it.
    void commitOpenCellEditors();
    // SIGTERM and the like: open boxes answer "Non"; once their loops are
    // left, the open record is dropped and the program ends.
    void endOnSignal();
    bool isTerminating() const { return terminating_; }

private:
    bool settleOpenEdit();

    Parts parts_;
    OpenEdit* openEdit_ = nullptr;
    bool locked_ = false;
    int lockedPage_ = -1;
    bool terminating_ = false;
};

}  // namespace velmora
