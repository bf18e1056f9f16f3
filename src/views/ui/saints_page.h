#pragma once

// The saints page PSaints: the heading "Calendrier", the grid
// DBGridSaintCalend editing the saints table in place, and its line.

#include <QWidget>

#include "common/app_context.h"
#include "common/page.h"

class QLabel;

namespace velmora::dataaware {
class DbGrid;
}

namespace velmora::views {

class SaintsPage : public QWidget, public Page {
    Q_OBJECT
public:
    explicit SaintsPage(AppContext& context, QWidget* parent = nullptr);

    // Binds the grid once the table is open (the activation opens it).
    void ensureBound();
    void enter(int) override { ensureBound(); }
    // Ctrl+Delete on the grid: asks in the alert window, then deletes.
    void DeleteSaint();
    dataaware::DbGrid* grid() const { return grid_; }

private:
    AppContext& ctx_;
    dataaware::DbGrid* grid_ = nullptr;
    bool bound_ = false;
};

}  // namespace velmora::views
