#include "views/logic/today_builder.h"

#include <QHash>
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

// "d mmm" without a locale call per item: the late list may hold thousands.
class DayMonthFormat {
public:
    DayMonthFormat() {
        for (int m = 1; m <= 12; ++m) months_[size_t(m - 1)] = u' ' + store::ShortMonthName(m);
    }
    // Two blanks before a day below 10, then "d mmm".
    QString operator()(QDate date) const {
        int year = 0, month = 0, day = 0;
        date.getDate(&year, &month, &day);
        return TwoBlanksBelowTen(day) + QString::number(day) + months_[size_t(month - 1)];
    }

private:
    std::array<QString, 12> months_;
};

}  // namespace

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

    const DayMonthFormat dayMonth;
    // The text between code and label depends on the day only; many late
    // tasks share a day.
    QHash<qint64, QString> lateTexts;
    const qint64 todayDay = today.toJulianDay();
    for (const TaskEntry& task : data.tasks) {
        const qint64 late = todayDay - task.day;
        if (late < 0) continue;
        const store::RecordView& record = task.record;
        const QChar priority = task.priority;
        if (late == 0) {
            QString item = ItemCode(u'4', priority, task.number());
            const QString debut = record.text(data.taskFields.debut);
            if (!debut.trimmed().isEmpty())
                item += calendar::TaskTimeText(debut, record.text(data.taskFields.fin));
            lists.todo << item + record.text(data.taskFields.libelle);
            continue;
        }
        if (priority == u'4') continue;  // done
        auto since = lateTexts.constFind(task.day);
        if (since == lateTexts.cend()) {
            const QString text =
                mode == LateListMode::Days
                    ? QString(TwoBlanksBelowTen(late) + QString::number(late) + texts::DaysLate())
                    : QString(dayMonth(QDate::fromJulianDay(task.day)) + u' ');
            since = lateTexts.insert(task.day, text);
        }
        lists.later << ItemCode(u'3', priority, task.number()) + *since +
                           record.text(data.taskFields.libelle);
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
