#pragma once

// The planning print dialog's state and its refresh: the kind, the period
// (start, end, number of months), the lines of the period list and whether
// the earliest and latest task dates are shown in red.

#include <QDate>
#include <QStringList>
#include <span>

#include "printing/logic/planning_geometry.h"

namespace velmora::tasks {
struct PlanningTask;
}

namespace velmora::printing {

inline constexpr int kMaxMonths = 12;

struct PlanningPeriod {
    PlanningKind kind = PlanningKind::Monthly;
    QDate start;
    QDate end;
    int count = 1;
    QDate earliest;  // the first and last task dates of the planning
    QDate latest;

    // Clamps the count and puts start and end on whole months or weeks.
    void refresh();
    // The lines of ListBox1.
    QStringList lines() const;
    // Label5 and Label6 turn red when the period begins before the month
    // (week) of the earliest task, or ends after that of the latest.
    bool earliestRed() const;
    bool latestRed() const;

    // The dialog's handlers, each followed by refresh().
    void activate(std::span<const tasks::PlanningTask> rows, QDate clockToday);
    void selectKind(PlanningKind newKind, QDate clockToday);
    void later();    // SpinButton1 down
    void earlier();  // SpinButton1 up
    void moreMonths();
    void fewerMonths();
};

}  // namespace velmora::printing
