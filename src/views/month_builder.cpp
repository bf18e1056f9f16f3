#include "views/month_builder.h"

#include "calendar/annotation_scans.h"
#include "calendar/date_helpers.h"
#include "calendar/day_annotations.h"
#include "calendar/public_holidays.h"
#include "store/database.h"
#include "store/french.h"

namespace velmora::views {

QColor MonthRowColor(QChar status) {
    switch (status.unicode()) {
        case kMonthWeekend: return QColor(255, 255, 224);
        case kMonthHoliday: return QColor(224, 244, 255);
        case kMonthToday: return QColor(224, 255, 240);
        default: return QColor(255, 255, 255);
    }
}

QColor MonthTitleColor() { return QColor(0, 255, 255); }
QColor MonthTextColor() { return QColor(128, 0, 0); }

MonthView BuildMonth(store::Database& db, const calendar::HolidayCalendar& holidays,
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
        const QString shortName = store::FormatDate(day, QStringLiteral("ddd"));
        row[1] = shortName.left(1).toUpper();
        QString status(calendar::WeekdayNumber(day) >= 6 ? kMonthWeekend : kMonthWorkday);
        if (holidays.IsPublicHoliday(day))
            status = QChar(kMonthHoliday) + holidays.HolidayNamesOn(day);
        if (day == clockToday) status[0] = kMonthToday;
        row[2] = status + u' ';
    }

    db.EnsureTablesOpen(2);
    const auto feasts = calendar::ReadFeasts(db.fetes());
    db.EnsureTablesOpen(3);
    auto events = calendar::ReadPeriodic(db.periodic());
    std::erase_if(events, [](const calendar::PeriodicItem& e) { return calendar::IsWeeklyRule(e.rule); });
    for (int d = 1; d <= length; ++d) {
        const QDate day = month.first.addDays(d - 1);
        QString& text = month.days[size_t(d - 1)][2];
        for (const auto* feast : calendar::FeastsOn(feasts, day)) text += u' ' + feast->label;
        for (const auto* event : calendar::PeriodicOn(events, holidays, day))
            text += u' ' + event->label;
    }

    db.EnsureTablesOpen(1);
    const qint64 first = month.first.toJulianDay();
    db.task().forEach([&](const store::RecordView& task) {
        const QDate date = task.date(u"DATE");
        if (!date.isValid()) return;
        const qint64 i = date.toJulianDay() - first;
        if (i < 0 || i >= length) return;
        month.days[size_t(i)][2] += u' ' + task.text(u"LIBELLE");
    });
    return month;
}

}  // namespace velmora::views
