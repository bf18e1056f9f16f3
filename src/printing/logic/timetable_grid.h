#pragma once

// The timetable report's grid: one row per distinct start or end time of
// the week's classes, in ascending order, and six day columns (Monday to
// Saturday). A class is written at the row of its start and at the first
// row strictly inside it; a later class in table order replaces an earlier
// one in the same cell. Any number of classes.

#include <QString>
#include <array>
#include <vector>

#include "store/dataset.h"

namespace velmora::printing {

struct TimetableGrid {
    std::vector<int> times;  // minutes since midnight, one per row
    std::vector<std::array<QString, 6>> rows;
};

// Every class of the week, whatever day filter the timetable page has set;
// the table's cursor and filter are left alone. A class whose hour texts
// cannot be read, or whose day is not "1".."6", is left out. Without any
// class the grid has one empty row.
TimetableGrid BuildTimetableGrid(const store::Dataset& horaires);

// "08h30-09h30 Mathématiques".
QString ClassText(const QString& start, const QString& end, const QString& subject);

}  // namespace velmora::printing
