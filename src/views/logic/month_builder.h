#pragma once

// The month page's contents: the title and one row of three cells per day.
// Column 2 starts with the day's status character, never shown.

#include <QColor>
#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace velmora::store {
class Database;
}
namespace velmora::calendar {
class HolidayCalendar;
}

namespace velmora::views {

struct CalendarData;

using MonthRow = std::array<QString, 3>;

struct MonthView {
    QDate first;                 // first day of the month shown
    QString title;               // "Mars 2026"
    std::vector<MonthRow> days;  // row d - 1 for day d
};

// The month holding `reference`; `clockToday` is marked "3". Opens the groups
// 2, 3 and 1 when closed. Weekly periodic events are left out.
MonthView BuildMonth(store::Database& db, const calendar::HolidayCalendar& holidays,
                     QDate reference, QDate clockToday);
MonthView BuildMonth(const CalendarData& data, const calendar::HolidayCalendar& holidays,
                     QDate reference, QDate clockToday);

// Status characters of column 2.
inline constexpr char16_t kMonthWorkday = u'0';
inline constexpr char16_t kMonthWeekend = u'1';
inline constexpr char16_t kMonthHoliday = u'2';
inline constexpr char16_t kMonthToday = u'3';
// The background of a whole day row by its status character.
QColor MonthRowColor(QChar status);
QColor MonthTitleColor();  // aqua
QColor MonthTextColor();   // maroon

}  // namespace velmora::views
