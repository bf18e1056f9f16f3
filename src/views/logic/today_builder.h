#pragma once

// The Today page's contents as item strings: the to-do list and the late
// list for today, and the day slot table of the time line for the shown day.

#include <QDate>
#include <QStringList>
#include <array>
#include <vector>

#include "common/run_state.h"
#include "views/logic/calendar_data.h"

namespace velmora::store {
class Database;
}
namespace velmora::calendar {
class HolidayCalendar;
}

namespace velmora::views {

// ListBoxLater: the tasks before today that are not done, in table order.
// The list may hold tens of thousands of tasks of which a screenful shows:
// it keeps their entries, and an item's text is made when it is asked for,
// from the task record the entry points to.
struct LateList {
    std::vector<TaskEntry> tasks;
    int libelle = -1;  // field index of LIBELLE in the task table
    QDate today;
    LateListMode mode = LateListMode::Date;

    qsizetype size() const { return qsizetype(tasks.size()); }
    bool isEmpty() const { return tasks.empty(); }
    // "3" + priority + record number, the days late ("  1 j. ") or the date
    // ("  8 avr. "), then the label: of the entry's record, or `label`.
    QString text(qsizetype row) const;
    QString text(const TaskEntry& task, const QString& label) const;
    QStringList texts() const;  // every item, for tests and prints
};

struct TodayLists {
    QStringList todo;  // ListBoxTodo: feasts, notices, periodic events, today's tasks
    LateList later;
};

// Opens the groups 2, 3 and 1 when closed. Tasks are compared with `today`
// by whole days.
TodayLists BuildTodayLists(store::Database& db, const calendar::HolidayCalendar& holidays,
                           QDate today, LateListMode mode);
TodayLists BuildTodayLists(const CalendarData& data, const calendar::HolidayCalendar& holidays,
                           QDate today, LateListMode mode);

inline constexpr int kQuarterCount = 97;
using DaySlots = std::array<QString, kQuarterCount>;

// The 97 quarters of `day`: "019"/"119" + lesson text, "00p"/"10p" + task
// text (p its priority); tasks overwrite lessons, later tasks earlier ones.
DaySlots BuildDaySlots(store::Database& db, const calendar::HolidayCalendar& holidays, QDate day);
DaySlots BuildDaySlots(const CalendarData& data, const calendar::HolidayCalendar& holidays,
                       QDate day);

// Slot code: first quarter of an entry, task or lesson, and the priority.
inline bool SlotStartsEntry(const QString& slot) { return slot.startsWith(u'0'); }
inline bool SlotIsLesson(const QString& slot) { return slot.size() > 1 && slot.at(1) == u'1'; }
inline bool SlotIsTask(const QString& slot) { return slot.size() > 1 && slot.at(1) == u'0'; }
inline QString SlotText(const QString& slot) { return slot.mid(3); }

}  // namespace velmora::views
