#pragma once

// The monthly planning: every day of whole months, one line per task, on
// portrait pages. Read from the typed planning rows: each task's own date,
// tasks without a date left out.

#include <QDate>
#include <array>
#include <span>
#include <vector>

#include "platform/report/prepared_report.h"
#include "printing/logic/planning_geometry.h"

namespace velmora::calendar {
class HolidayCalendar;
}
namespace velmora::tasks {
struct PlanningTask;
class TaskTextSource;
}  // namespace velmora::tasks

namespace velmora::printing {

// X0..X7: the edges of the seven columns (week, day, day name, hours,
// project, state, label), measured with the body font.
std::array<int, 8> MonthlyColumns(const PlanningGeometry& geometry);

struct MonthlyRequest {
    QDate start;  // the first day of a month
    QDate end;    // the last day of a month, not before start
    QDate today;  // the date the footer names
};

// The pages, in order. `tasks` is the planning in date order (rows without
// a date are skipped wherever they are), their texts read from `texts`.
std::vector<report::PreparedPage> BuildMonthlyPages(const PlanningGeometry& geometry,
                                                    std::span<const tasks::PlanningTask> tasks,
                                                    const tasks::TaskTextSource& texts,
                                                    const calendar::HolidayCalendar& holidays,
                                                    const MonthlyRequest& request);

}  // namespace velmora::printing
