#include "views/logic/month_builder.h"

#include "calendar/annotation_scans.h"
#include "calendar/date_helpers.h"
#include "calendar/day_annotations.h"
#include "calendar/public_holidays.h"
#include "store/database.h"
#include "store/french.h"
#include "views/logic/calendar_data.h"

namespace velmora::views {

QColor MonthRowColor(QChar status) {
    switch (status.unicode()) {
        case kMonthWeekend:
            return QColor(255, 255, 224);
        case kMonthHoliday:
            return QColor(224, 244, 255);
        case kMonthToday:
            return QColor(224, 255, 240);
        default:
            return QColor(255, 255, 255);
    }
}

QColor MonthTitleColor() { return QColor(0, 255, 255); }
QColor MonthTextColor() { return QColor(128, 0, 0); }

MonthView BuildMonth(store::Database& db, const calendar::HolidayCalendar& holidays,
                     QDate reference, QDate clockToday) {
    return BuildMonth(ReadCalendarData(db), holidays, reference, clockToday);
}

MonthView BuildMonth(const CalendarData& data, const calendar::HolidayCalendar& holidays,
                     QDate reference, QDate clockToday) {
    MonthView month;
    if (!reference.isValid()) return month;
    month.first = calendar::FirstDayOfMonth(reference);
    const int length = calendar::DaysInMonth(reference);
    month.title = store::FormatDate(month.first, QStringLiteral("MMMM yyyy"));
    if (!month.title.isEmpty()) month.title[0] = month.title.at(0).toUpper();

    month.days.resize(size_t(length));
    for (int d = 1; d <= length; ++d) {
        const QDate day = month.first.addDays(d - 1);
        MonthRow& row = month.days[size_t(d - 1)];
        row[0] = QString::number(d);
        row[1] = store::FormatDate(day, QStringLiteral("ddd")).left(1).toUpper();
        QString status(calendar::WeekdayNumber(day) >= 6 ? kMonthWeekend : kMonthWorkday);
        if (holidays.IsPublicHoliday(day))
            status = QChar(kMonthHoliday) + holidays.HolidayNamesOn(day);
        if (day == clockToday) status[0] = kMonthToday;
        row[2] = status + u' ';
    }

    std::vector<calendar::PeriodicItem> events;
    for (const calendar::PeriodicItem& e : data.periodic)
        if (!calendar::IsWeeklyRule(e.rule)) events.push_back(e);
    for (int d = 1; d <= length; ++d) {
        const QDate day = month.first.addDays(d - 1);
        QString& text = month.days[size_t(d - 1)][2];
        for (const auto* feast : calendar::FeastsOn(data.feasts, day)) text += u' ' + feast->label;
        for (const auto* event : calendar::PeriodicOn(events, holidays, day))
            text += u' ' + event->label;
    }

    const qint64 first = month.first.toJulianDay();
    for (const TaskEntry& task : data.tasks) {
        const qint64 i = task.day - first;
        if (i < 0 || i >= length) continue;
        month.days[size_t(i)][2] += u' ' + task.record.text(data.taskFields.libelle);
    }
    return month;
}

}  // namespace velmora::views
