#pragma once

// The week page PWeek: the red heading band with its arrows and the seven
// owner-drawn lists LB1 (Monday) to LB7 (Sunday), list views over the
// week builder's item strings.

#include <QWidget>
#include <array>

#include "common/app_context.h"
#include "common/page.h"
#include "views/logic/calendar_refresh.h"
#include "views/logic/week_builder.h"

class QLabel;
class QListView;
class QToolButton;

namespace velmora::views {

struct CalendarData;
class ItemListModel;

class WeekPage : public QWidget, public Page, public CalendarView {
    Q_OBJECT
public:
    explicit WeekPage(AppContext& context, QWidget* parent = nullptr);

    // The week builder's result shown, for the reference date (calendar
    // refresh, arrows, a day chosen in the month).
    void RefreshWeek();
    void RefreshWeek(const CalendarData& data);  // on the tables read for a refresh

    // Opening the page shows the lists as they are; a day chosen in the
    // month rebuilds them for the reference date.
    void enter(int) override {}
    void enterAt(int) override { RefreshWeek(); }
    void refresh(const CalendarData& data) override { RefreshWeek(data); }
    bool affectedBy(std::span<const qint64> taskDays) const override;
    // The refresh whose reading the page's own rebuilds share.
    void setCalendar(CalendarRefresh* calendar) { calendar_ = calendar; }

    // Handlers.
    void BtnWeekRightClick(QToolButton* sender);
    void LB1Click(QListView* list);

    QListView* list(int index) const { return lists_[size_t(index)]; }
    // The week last built, as shown (the fortnight print builds its own).
    const WeekView& week() const { return week_; }

private:
    AppContext& ctx_;
    QWidget* header_ = nullptr;
    QLabel* headerText_ = nullptr;
    QToolButton* btnLeft_ = nullptr;
    QToolButton* btnRight_ = nullptr;
    std::array<QListView*, 7> lists_{};
    std::array<ItemListModel*, 7> items_{};
    WeekView week_;
    CalendarRefresh* calendar_ = nullptr;
    QDate builtClockDay_;  // the clock's day at the last build
};

}  // namespace velmora::views
