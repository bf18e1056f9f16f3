#include "views/logic/today_builder.h"

#include <array>

#include "calendar/day_annotations.h"
#include "calendar/public_holidays.h"
#include "store/database.h"
#include "store/french.h"
#include "store/hour_text.h"
#include "views/logic/calendar_data.h"
#include "views/logic/item_codes.h"
#include "views/logic/views_texts.h"

namespace velmora::views {

namespace {

QString TwoBlanksBelowTen(qint64 n) { return n < 10 ? QStringLiteral("  ") : QString(); }

}  // namespace

QString LateList::text(qsizetype row) const {
    const TaskEntry& task = tasks[size_t(row)];
    return text(task, task.record.text(libelle));
}

QString LateList::text(const TaskEntry& task, const QString& label) const {
    QString since;
    if (mode == LateListMode::Days) {
        const qint64 late = today.toJulianDay() - task.day;
        since = TwoBlanksBelowTen(late) + QString::number(late) + texts::DaysLate();
    } else {
        int year = 0, month = 0, day = 0;
        QDate::fromJulianDay(task.day).getDate(&year, &month, &day);
        since = TwoBlanksBelowTen(day) + QString::number(day) + u' ' +
                store::ShortMonthName(month) + u' ';
    }
    return ItemCode(u'3', task.priority, task.number()) + since + label;
}

QStringList LateList::texts() const {
    QStringList out;
    out.reserve(size());
    for (qsizetype row = 0; row < size(); ++row) out << text(row);
    return out;
}

TodayLists BuildTodayLists(store::Database& db, const calendar::HolidayCalendar& holidays,
                           QDate today, LateListMode mode) {
    return BuildTodayLists(ReadCalendarData(db), holidays, today, mode);
}

TodayLists BuildTodayLists(const CalendarData& data, const calendar::HolidayCalendar& holidays,
                           QDate today, LateListMode mode) {
    TodayLists lists;
    if (!today.isValid()) return lists;

    for (const auto* feast : calendar::FeastsOn(data.feasts, today))
        lists.todo << ItemCode(u'1', u'5', feast->number) + feast->label;

    // The notice carries its own code; at most one of the two applies to a day.
    const QString notice = calendar::DaylightSavingNotice(today);
    if (!notice.isEmpty()) lists.todo << notice;

    for (const auto* event : calendar::PeriodicOn(data.periodic, holidays, today))
        lists.todo << ItemCode(u'2', u'9', event->number) + event->label;

    lists.later.libelle = data.taskFields.libelle;
    lists.later.today = today;
    lists.later.mode = mode;
    const qint64 todayDay = today.toJulianDay();
    // Room for every task at once: grown by doubling, the late list of
    // 100 000 tasks would fill about three times its size of fresh memory
    // (copy after copy), each page a fault; room left unused is never touched.
    lists.later.tasks.reserve(data.tasks.size());
    for (const TaskEntry& task : data.tasks) {
        const qint64 late = todayDay - task.day;
        if (late < 0) continue;
        if (late == 0) {
            const store::RecordView& record = task.record;
            QString item = ItemCode(u'4', task.priority, task.number());
            const QString debut = record.text(data.taskFields.debut);
            if (!debut.trimmed().isEmpty())
                item += calendar::TaskTimeText(debut, record.text(data.taskFields.fin));
            lists.todo << item + record.text(data.taskFields.libelle);
            continue;
        }
        if (task.priority == u'4') continue;  // done
        lists.later.tasks.push_back(task);
    }
    return lists;
}

DaySlots BuildDaySlots(store::Database& db, const calendar::HolidayCalendar& holidays, QDate day) {
    return BuildDaySlots(ReadCalendarData(db), holidays, day);
}

DaySlots BuildDaySlots(const CalendarData& data, const calendar::HolidayCalendar& holidays,
                       QDate day) {
    DaySlots quarters;
    if (!day.isValid()) return quarters;

    auto place = [&quarters](const store::QuarterSpan& span, const QString& kind,
                             const QString& text) {
        for (int q = qMax(0, span.first); q <= span.last && q < kQuarterCount; ++q)
            quarters[size_t(q)] = (q == span.first ? u'0' : u'1') + kind + text;
    };

    // Sunday has no lessons, as on the week page.
    const int weekday = day.dayOfWeek();
    if (weekday != 7 && calendar::LessonsHeldOn(data.schoolHolidays, holidays, day)) {
        for (const LessonEntry& lesson : data.lessons) {
            if (lesson.jour != weekday) continue;
            if (const auto span = store::SpanOf(lesson.debut, lesson.fin))
                place(*span, QStringLiteral("19"),
                      lesson.debut + u'-' + lesson.fin + u' ' + lesson.matiere);
        }
    }

    const qint64 julian = day.toJulianDay();
    for (const TaskEntry& task : data.tasks) {
        if (task.day != julian) continue;
        const QString debut = task.record.text(data.taskFields.debut);
        if (debut.trimmed().isEmpty()) continue;
        if (const auto span = store::SpanOf(debut, task.record.text(data.taskFields.fin)))
            place(*span, QString(u'0') + task.priority, task.record.text(data.taskFields.libelle));
    }
    return quarters;
}

}  // namespace velmora::views
