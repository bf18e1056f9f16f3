#pragma once

// The Today page PToday: around the picture and labels the main window put
// there, the three list buttons and the group box of the lists, the
// purchases grid, the date bar and the painted time line of the shown day.

#include <QWidget>

#include "common/app_context.h"
#include "views/logic/today_builder.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace velmora::dataaware {
class DbGrid;
}

namespace velmora::views {

struct CalendarData;

class TodayPage : public QWidget {
    Q_OBJECT
public:
    // Built on the main window's PToday, beneath its picture and labels.
    TodayPage(AppContext& context, QWidget* pToday);

    // Calendar refresh steps, on the tables read once for the refresh, or
    // read afresh.
    void RefreshTodayLists(const CalendarData& data);  // for today, the start day
    void RefreshTodayLists();
    void RefreshTimeline(const CalendarData& data);  // for the shown day
    void RefreshTimeline();
    // The saint label follows the saints table (and is centred again).
    void RefreshTodaySaint();
    // The scroll bar := the timeline position (activation).
    void setTimelinePosition(int position);
    // The day slot table of the shown day, as last built (the day report
    // reads it).
    const DaySlots& daySlots() const { return daySlots_; }

    // Handlers.
    void BtnTodoClick(QPushButton* sender);
    void GroupBoxTodoClick();
    void ListBoxTodoClick(QListWidget* list, QListWidgetItem* item);
    void ScrollBartodayScroll(int position);
    void SpeedButtontodayleftClick(QToolButton* sender);
    void SpeedButtontodaytodayClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Shown { Todo, Later, ToBuy };
    void showList(Shown which);
    void setShownDay(const QDateTime& day);
    QString laterCaption() const;

    AppContext& ctx_;
    QLabel* labelToday_ = nullptr;
    QLabel* imageToday_ = nullptr;
    QLabel* todaySaint_ = nullptr;
    QPushButton* btnTodo_ = nullptr;
    QPushButton* btnLater_ = nullptr;
    QPushButton* btnToBuy_ = nullptr;
    QGroupBox* groupBoxTodo_ = nullptr;
    QListWidget* listBoxTodo_ = nullptr;
    QListWidget* listBoxLater_ = nullptr;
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
