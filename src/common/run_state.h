#pragma once

// State shared between pages for the whole run, owned by the main window and
// handed to pages by reference. Never stored.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace velmora {

enum class LateListMode { Date, Days };

// One row of the planning grid (row 1..n of the grid; the header and the
// trailing empty row are not kept here).
struct PlanningRow {
    std::array<QString, 6> cells;  // Date, Début, Fin, Projet, Etat, Libellé
    int recordNumber = 0;          // the task's record number (1-based)
};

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
    std::vector<PlanningRow> planning;     // date-sorted tasks
    std::array<QStringList, 7> weekLists;  // LB1..LB7 items
    std::array<QString, 97> daySlots;      // Today time line
};

}  // namespace velmora
