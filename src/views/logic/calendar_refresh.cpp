#include "views/logic/calendar_refresh.h"

#include "views/logic/calendar_data.h"

namespace velmora::views {

void CalendarRefresh::run() {
    const CalendarData data = ReadCalendarData(db_);
    for (CalendarView* view : views_) {
        if (view) view->refresh(data);
    }
}

}  // namespace velmora::views
