#include "printing/logic/planning_period.h"

#include <algorithm>

#include "calendar/date_helpers.h"
#include "printing/logic/planning_texts.h"
#include "store/french.h"
#include "tasks/logic/planning.h"

namespace velmora::printing {

namespace t = planning_texts;
using namespace calendar;

void PlanningPeriod::refresh() {
    if (!start.isValid()) return;
    if (kind == PlanningKind::Monthly) {
        count = std::clamp(count, 1, kMaxMonths);
        start = FirstDayOfMonth(start);
        end = LastDayOfMonth(AddMonths(count - 1, start));
    } else {
        count = 2;
        start = MondayOnOrBefore(start);
        end = SundayOnOrAfter(AddWeeks(1, start));
    }
}

QStringList PlanningPeriod::lines() const {
    QStringList out;
    if (!start.isValid() || !end.isValid()) return out;
    if (kind == PlanningKind::Monthly) {
        for (QDate month = start; month <= end; month = AddMonths(1, month))
            out << t::MonthLinePrefix() + store::FormatDate(month, QStringLiteral("MMMM yyyy"));
    } else {
        for (QDate day : {start, end}) {
            const QDate monday = MondayOnOrBefore(day);
            out << t::Week() + QString::number(WeekNumber(monday)) + t::From() +
                       store::ShortDate(monday) + t::To() + store::ShortDate(monday.addDays(6));
        }
    }
    return out;
}

bool PlanningPeriod::earliestRed() const {
    if (!earliest.isValid() || !start.isValid()) return false;
    return start <
           (kind == PlanningKind::Monthly ? FirstDayOfMonth(earliest) : MondayOnOrBefore(earliest));
}

bool PlanningPeriod::latestRed() const {
    if (!latest.isValid() || !end.isValid()) return false;
    return (kind == PlanningKind::Monthly ? LastDayOfMonth(latest) : SundayOnOrAfter(latest)) < end;
}

void PlanningPeriod::activate(std::span<const tasks::PlanningTask> rows, QDate clockToday) {
    earliest = latest = QDate();
    for (const tasks::PlanningTask& row : rows) {
        if (!row.holdsTask()) continue;
        if (!earliest.isValid()) earliest = row.date;
        latest = row.date;
    }
    if (kind != PlanningKind::Monthly) selectKind(PlanningKind::Monthly, clockToday);
    count = 1;
    start = FirstDayOfMonth(clockToday);
    refresh();
}

void PlanningPeriod::selectKind(PlanningKind newKind, QDate clockToday) {
    kind = newKind;
    start = end = clockToday;
    refresh();
}

void PlanningPeriod::later() {
    start = kind == PlanningKind::Monthly ? AddMonths(1, start) : AddDays(7, start);
    refresh();
}

void PlanningPeriod::earlier() {
    start = kind == PlanningKind::Monthly ? AddMonths(-1, start) : AddDays(-7, start);
    refresh();
}

void PlanningPeriod::moreMonths() {
    ++count;
    refresh();
}

void PlanningPeriod::fewerMonths() {
    count = kind == PlanningKind::Monthly ? count - 1 : 2;
    refresh();
}

}  // namespace velmora::printing
