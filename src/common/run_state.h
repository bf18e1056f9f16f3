#pragma once

// State shared between pages for the whole run, owned by the main window and
// handed to pages by reference: dates, modes and the task editor's range.
// Never stored. What the builders make of the tables (the planning, the week
// lists, the day slot table) is kept by whoever built it, not here.

#include <QDateTime>
#include <QString>

namespace velmora {

enum class LateListMode { Date, Days };

struct RunState {
    QDateTime today;          // read once at start; does not move at midnight
    QDateTime referenceDate;  // week and month pages
    QDateTime shownDay;       // Today time line
    int timelinePosition = 28;
    LateListMode lateListMode = LateListMode::Date;
    QString programFolder;  // with a trailing separator
    QString photosFolder;
    int selectorStart = -1;  // task editor's quarter range, -1 when none
    int selectorEnd = -1;
};

}  // namespace velmora
