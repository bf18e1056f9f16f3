#pragma once

// The week page's contents: the heading and, for Monday to Sunday, the item
// strings of LB1..LB7 with their background colours. The fortnight print
// builds its weeks with the same function.

#include <QColor>
#include <QDate>
#include <QStringList>
#include <array>

namespace velmora::store {
class Database;
}
namespace velmora::calendar {
class HolidayCalendar;
}

namespace velmora::views {

struct CalendarData;

struct WeekView {
    QDate monday;
    QString heading;  // "Semaine n°1 -  du lundi 29 décembre 2008 au dimanche 4 janvier 2009"
    std::array<QStringList, 7> items;
    std::array<QColor, 7> backgrounds;
};

// The Monday-to-Sunday week holding `reference`; `clockToday` is the day
// marked "- Aujourd'hui" (the running clock's date). Opens the groups 4, 2,
// 3 and 1 when closed.
WeekView BuildWeek(store::Database& db, const calendar::HolidayCalendar& holidays, QDate reference,
                   QDate clockToday);
WeekView BuildWeek(const CalendarData& data, const calendar::HolidayCalendar& holidays,
                   QDate reference, QDate clockToday);

// Backgrounds of a day's list.
QColor WeekWorkdayColor();
QColor WeekWeekendColor();
QColor WeekHolidayColor();
QColor WeekTodayColor();

}  // namespace velmora::views
