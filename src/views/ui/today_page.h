#pragma once

// The Today page PToday: the picture ImageToday with the month, the day and
// the saint over it, the three list buttons and the group box of the lists,
// the purchases grid, the date bar and the painted time line of the shown
// day.

#include <QWidget>

#include "common/app_context.h"
#include "views/logic/calendar_refresh.h"
#include "views/logic/today_builder.h"

class QGroupBox;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace velmora::dataaware {
class DbGrid;
}

namespace velmora::views {

struct CalendarData;
class TodayListModel;

class TodayPage : public QWidget {
    Q_OBJECT
public:
    // Sized to the notebook page it is put on.
    TodayPage(AppContext& context, QWidget* pToday);

    // The two steps of the calendar refresh this page takes: the lists
    // (with the saint label) and the time line.
    CalendarView& listsView() { return listsView_; }
    CalendarView& timelineView() { return timelineView_; }

    // What each activation of the main window sets.
    void showShownDay();                      // Labeltoday
    void setPicture(const QPixmap& picture);  // ImageToday
    // LabelTodayMois, LabelTodayDay and TodaySaint for today, each centred
    // over the picture.
    void RefreshTodayHeader();

    // Calendar refresh steps, on the tables read once for the refresh, or
    // read afresh.
    void RefreshTodayLists(const CalendarData& data);  // for today, the start day
    void RefreshTodayLists();
    void RefreshTimeline(const CalendarData& data);  // for the shown day
    void RefreshTimeline();
    // The refresh whose reading the page's own rebuilds share.
    void setCalendar(CalendarRefresh* calendar) { calendar_ = calendar; }
    // The saint label follows the saints table (and is centred again).
    void RefreshTodaySaint();
    // The scroll bar := the timeline position (activation).
    void setTimelinePosition(int position);
    // The day slot table of the shown day, as last built (the day report
    // reads it).
    const DaySlots& daySlots() const { return daySlots_; }

    // MemoToBuy, the purchases grid BtnToBuy shows: made the first time
    // it is asked for, the first frame never showing it.
    dataaware::DbGrid* toBuyGrid();

    // Handlers.
    void BtnTodoClick(QPushButton* sender);
    void GroupBoxTodoClick();
    void ListBoxTodoClick(QListView* list, const QModelIndex& item);
    void ScrollBartodayScroll(int position);
    void SpeedButtontodayleftClick(QToolButton* sender);
    void SpeedButtontodaytodayClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ListsView : public CalendarView {
    public:
        explicit ListsView(TodayPage& page) : page_(page) {}
        void refresh(const CalendarData& data) override;
        bool affectedBy(std::span<const qint64> taskDays) const override;

    private:
        TodayPage& page_;
    };
    class TimelineView : public CalendarView {
    public:
        explicit TimelineView(TodayPage& page) : page_(page) {}
        void refresh(const CalendarData& data) override { page_.RefreshTimeline(data); }
        bool affectedBy(std::span<const qint64> taskDays) const override;

    private:
        TodayPage& page_;
    };

    enum class Shown { Todo, Later, ToBuy };
    void buildHeader();
    void centre(QLabel* label);
    void showList(Shown which);
    void setShownDay(const QDateTime& day);
    QString laterCaption() const;

    AppContext& ctx_;
    CalendarRefresh* calendar_ = nullptr;
    // What the lists and the time line were last built for.
    QDate listsBuiltFor_;
    LateListMode listsBuiltMode_ = LateListMode::Date;
    QDate timelineBuiltFor_;
    ListsView listsView_{*this};
    TimelineView timelineView_{*this};
    QLabel* labelToday_ = nullptr;
    QLabel* imageToday_ = nullptr;
    QLabel* labelTodayMois_ = nullptr;
    QLabel* labelTodayDay_ = nullptr;
    QLabel* todaySaint_ = nullptr;
    QPushButton* btnTodo_ = nullptr;
    QPushButton* btnLater_ = nullptr;
    QPushButton* btnToBuy_ = nullptr;
    QGroupBox* groupBoxTodo_ = nullptr;
    QListView* listBoxTodo_ = nullptr;
    QListView* listBoxLater_ = nullptr;
    TodayListModel* todoItems_ = nullptr;
    TodayListModel* laterItems_ = nullptr;
    dataaware::DbGrid* memoToBuy_ = nullptr;
    QToolButton* speedToday_ = nullptr;
    QToolButton* speedLeft_ = nullptr;
    QToolButton* speedRight_ = nullptr;
    QWidget* paintBox_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    Shown shown_ = Shown::Later;
    bool toBuyBound_ = false;
    DaySlots daySlots_;
};

}  // namespace velmora::views
