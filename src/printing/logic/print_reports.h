#pragma once

// The print menu's reports: which table each one tests, its template and
// its message when empty, and the preparation of each report with its data
// set and callbacks. No widgets: the menu and the preview window show what
// these functions give.

#include <QString>
#include <optional>
#include <vector>

#include "platform/report/prepared_report.h"
#include "views/logic/today_builder.h"

namespace velmora::store {
class Database;
}

namespace velmora::printing {

enum class PrintItem {
    Subjects,   // Matieresscolaires1
    Results,    // Resultatsscolairesprint
    Timetable,  // Horairesscolairesprint
    Book,       // Carnetdadressesprint
    Purchases,  // AchatsPrint
    Loans,      // PretsPrint
    Feasts,     // fetesprint
    Periodic,   // PeriodPrint
    Planning,   // PlanningPrint
    Today,      // AujourdhuiPrint
};

struct PrintItemRow {
    PrintItem item;
    QString objectName;
    QString caption;
    QString templateFile;  // in the data folder; empty for the last two
    QString emptyMessage;
    int image = -1;  // of the image list, -1 for none
};

// The ten items in menu order.
const std::vector<PrintItemRow>& PrintItems();
const PrintItemRow& RowOf(PrintItem item);

struct ReportFolders {
    QString program;  // with a trailing separator
    QString photos;
};

// Data folder + template file, found without regard to case.
QString TemplatePath(const ReportFolders& folders, const QString& templateFile);

// A table report (the first eight items): makes its table ready, counts it,
// loads the template and prepares it. Gives nullopt when the table is empty
// (the item's message is then to be shown). Throws velmora::Error when the
// template cannot be read or the preparation fails.
std::optional<report::PreparedReport> PrepareTableReport(store::Database& db,
                                                         const ReportFolders& folders,
                                                         PrintItem item);

// The day report: one band per hour from firstHour to lastHour (0..23,
// first <= last), the quarters of `slots`, "today" the date caption.
report::PreparedReport PrepareDayReport(const ReportFolders& folders,
                                        const views::DaySlots& daySlots, int firstHour,
                                        int lastHour, const QString& todayCaption);

}  // namespace velmora::printing
