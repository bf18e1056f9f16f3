#pragma once

// The fortnight planning: two weeks from Monday on one landscape page, in
// four columns of days, filled from the week page's lists.

#include <QDate>
#include <QString>
#include <array>
#include <vector>

#include "platform/report/prepared_report.h"
#include "printing/logic/planning_geometry.h"

namespace velmora::views {
struct WeekView;
}

namespace velmora::printing {

inline constexpr int kFortnightColumns = 4;
inline constexpr int kFortnightRows = 36;
inline constexpr int kFortnightCellChars = 80;
inline constexpr int kFortnightSplitAt = 44;  // longest item kept on one row
inline constexpr int kFortnightSplitFrom = 20;

// Texts of the cells, each with its six-character item code in front.
using FortnightCells = std::array<std::array<QString, kFortnightRows>, kFortnightColumns>;

// One item as the rows it takes: itself, or two rows when it is longer than
// 44 characters (cut after the last space at positions 20 to 44, counted
// from 1 with the code, or at 44; the second row gets the code again).
std::vector<QString> SplitFortnightItem(const QString& item);

// The two weeks' lists placed into the matrix: Monday to Wednesday in the
// first column, Thursday to Sunday in the second (the second week in the
// third and fourth). Done tasks are left out. A day keeps to its own rows
// (twelve, six on Saturday and Sunday); when its items need more, the last
// row says how many were left out.
FortnightCells FillFortnightCells(const views::WeekView& first, const views::WeekView& second);

struct FortnightRequest {
    QDate start;  // a Monday
    QDate today;  // the date the footer names
};

report::PreparedPage BuildFortnightPage(const PlanningGeometry& geometry,
                                        const FortnightCells& cells,
                                        const FortnightRequest& request);

}  // namespace velmora::printing
