#pragma once

// The month page PMonth: the grid GridMois1, one row per day under the
// title row "<<" / ">>".

#include <QWidget>

#include "common/app_context.h"
#include "common/page.h"
#include "views/logic/calendar_refresh.h"

class QTableWidget;

namespace velmora::views {

struct CalendarData;

class MonthPage : public QWidget, public Page, public CalendarView {
    Q_OBJECT
public:
    explicit MonthPage(AppContext& context, QWidget* parent = nullptr);

    // Fills the grid for the month of the reference date.
    void RefreshMonth();
    void RefreshMonth(const CalendarData& data);  // on the tables read for a refresh

    // Opening the page refills it.
    void enter(int) override { RefreshMonth(); }
    void refresh(const CalendarData& data) override { RefreshMonth(data); }
    bool affectedBy(std::span<const qint64> taskDays) const override;
    // The refresh whose reading the page's own rebuilds share.
    void setCalendar(CalendarRefresh* calendar) { calendar_ = calendar; }

    // Handler of a press at (x, y) of the grid.
    void GridMois1MouseDown(QPoint position);
    QTableWidget* grid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& ctx_;
    QTableWidget* grid_ = nullptr;
    CalendarRefresh* calendar_ = nullptr;
    QDate builtFirst_;     // the month of the last build
    QDate builtClockDay_;  // the clock's day then
};

}  // namespace velmora::views
