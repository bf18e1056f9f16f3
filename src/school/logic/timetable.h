#pragma once

// The weekly timetable: classes of a day, the overlap rule, the hour texts
// of the editing boxes and the table's order by start time.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "store/dataset.h"

namespace velmora::school {

inline constexpr int kClassesPerDay = 12;
inline constexpr int kSchoolDays = 6;  // JOUR "1" (Monday) to "6" (Saturday)

// The day filter of a day 1..6: JOUR='3' for Wednesday.
QString DayFilter(int day);

// A class of a day as times of day in minutes since midnight. A row whose
// hour texts cannot be read is listed but not used: it takes no part in the
// overlap check (it still counts towards the day's classes).
struct DayInterval {
    int recNo = 0;
    int start = 0;
    int end = 0;
    bool used = false;
};

// Every class of the day (JOUR "1".."6") in table order, whatever filter the
// table has, leaving out the record numbered exceptRecNo (the class being
// modified; 0 for none).
std::vector<DayInterval> DayIntervals(const store::Dataset& horaires, int day, int exceptRecNo);
int ClassCount(const store::Dataset& horaires, int day);
// Whether the day may take one more class (at most 12 a day).
bool CanAddClass(const store::Dataset& horaires, int day);

// A class from ns to ne conflicts with one from s to e when ns lies in
// [s, e), ne in (s, e], or it covers [s, e]; a class from a time to the same
// time always conflicts. Touching classes (one ends at 09h00, the other
// starts then) do not.
bool Conflicts(const std::vector<DayInterval>& day, int ns, int ne);

// The editing boxes: hours and minutes, each empty when the box is.
struct ClassTimes {
    std::optional<int> startHour, startMinute, endHour, endMinute;
};
// The checks of the times on "Valider", in order: every box filled, the end
// after the start, no overlap. Empty when the times are accepted.
QString TimesRefusal(const std::vector<DayInterval>& day, const ClassTimes& times);

// Rewrites the table in ascending text order of DEBUT (rows of equal DEBUT
// keep their order) as one replacement of the whole file. Needs the table
// open; leaves it read-only.
void SortTimetable(store::Dataset& horaires);

// The day grid (0 for Monday .. 5 for Saturday) to colour when today lies in
// a school-holiday period, both days included; nothing on a Sunday or
// outside every period.
std::optional<int> HolidayGridOfToday(const store::Dataset& holidays, const QDate& today);

}  // namespace velmora::school
