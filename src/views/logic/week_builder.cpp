#include "views/logic/week_builder.h"

#include "calendar/annotation_scans.h"
#include "calendar/date_helpers.h"
#include "calendar/day_annotations.h"
#include "calendar/public_holidays.h"
#include "store/database.h"
#include "store/french.h"
#include "views/logic/calendar_data.h"
#include "views/logic/item_codes.h"
#include "views/logic/views_texts.h"

namespace velmora::views {

QColor WeekWorkdayColor() { return QColor(255, 255, 255); }
QColor WeekWeekendColor() { return QColor(255, 255, 232); }
QColor WeekHolidayColor() { return QColor(216, 244, 255); }
QColor WeekTodayColor() { return QColor(227, 247, 225); }

WeekView BuildWeek(store::Database& db, const calendar::HolidayCalendar& holidays, QDate reference,
                   QDate clockToday) {
    return BuildWeek(ReadCalendarData(db), holidays, reference, clockToday);
}

WeekView BuildWeek(const CalendarData& data, const calendar::HolidayCalendar& holidays,
                   QDate reference, QDate clockToday) {
    WeekView week;
    if (!reference.isValid()) return week;
    const QDate monday = calendar::MondayOnOrBefore(reference);
    const QDate sunday = monday.addDays(6);
    week.monday = monday;
    week.heading = texts::WeekHeadingStart() + QString::number(calendar::WeekNumber(monday)) +
                   texts::WeekHeadingDash() + texts::WeekHeadingFrom() + store::LongDate(monday) +
                   texts::WeekHeadingTo() + store::LongDate(sunday);

    std::array<QDate, 7> days;
    for (int i = 0; i < 7; ++i) {
        const QDate date = monday.addDays(i);
        days[size_t(i)] = date;
        QString suffix;
        QColor background = i < 5 ? WeekWorkdayColor() : WeekWeekendColor();
        if (holidays.IsPublicHoliday(date)) {
            // Every name when two holidays share the day, as the saint label does.
            suffix = texts::HolidaySuffix() + holidays.HolidayNamesOn(date);
            background = WeekHolidayColor();
        }
        if (date == clockToday) {
            suffix += texts::TodaySuffix();
            background = WeekTodayColor();
        }
        QString heading = store::FormatDate(date, QStringLiteral("dddd d MMMM"));
        if (!heading.isEmpty()) heading[0] = heading.at(0).toUpper();
        week.items[size_t(i)] << ItemCode(u'0', u'9', 0) + heading + suffix;
        week.backgrounds[size_t(i)] = background;
    }

    std::array<int, 7> held{};  // -1 unknown, 0 no, 1 yes: asked once per day
    held.fill(-1);
    for (const LessonEntry& lesson : data.lessons) {
        if (lesson.jour < 1 || lesson.jour > 6) continue;  // no lessons on Sunday
        const size_t i = size_t(lesson.jour - 1);
        if (held[i] < 0)
            held[i] = calendar::LessonsHeldOn(data.schoolHolidays, holidays, days[i]) ? 1 : 0;
        if (held[i] == 0) continue;
        week.items[i] << ItemCode(u'6', u'9', 0) + lesson.debut + u'-' + lesson.fin + u' ' +
                             lesson.matiere;
    }

    for (size_t i = 0; i < 7; ++i) {
        for (const auto* feast : calendar::FeastsOn(data.feasts, days[i]))
            week.items[i] << ItemCode(u'1', u'5', feast->number) + u' ' + feast->label;
    }
    for (size_t i = 0; i < 7; ++i) {
        for (const auto* event : calendar::PeriodicOn(data.periodic, holidays, days[i]))
            week.items[i] << ItemCode(u'2', u'9', event->number) + event->label;
    }

    const qint64 first = monday.toJulianDay();
    for (const TaskEntry& task : data.tasks) {
        const qint64 i = task.day - first;
        if (i < 0 || i > 6) continue;
        const store::RecordView& record = task.record;
        const QString time = calendar::TaskTimeText(record.text(data.taskFields.debut),
                                                    record.text(data.taskFields.fin));
        week.items[size_t(i)] << ItemCode(time.isEmpty() ? u'3' : u'5', task.priority,
                                          task.number()) +
                                     time + record.text(data.taskFields.libelle);
    }
    return week;
}

}  // namespace velmora::views
