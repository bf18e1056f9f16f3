#include "views/today_builder.h"

#include "calendar/annotation_scans.h"
#include "calendar/day_annotations.h"
#include "calendar/public_holidays.h"
#include "store/database.h"
#include "store/french.h"
#include "store/hour_text.h"
#include "views/item_codes.h"
#include "views/views_texts.h"

namespace velmora::views {

namespace {

QString TwoBlanksBelowTen(int n) { return n < 10 ? QStringLiteral("  ") : QString(); }

}  // namespace

TodayLists BuildTodayLists(store::Database& db, const calendar::HolidayCalendar& holidays,
                           QDate today, LateListMode mode) {
    TodayLists lists;
    if (!today.isValid()) return lists;

    db.EnsureTablesOpen(2);
    // The items point into these snapshots: keep them alive over the loops.
    const auto feasts = calendar::ReadFeasts(db.fetes());
    for (const auto* feast : calendar::FeastsOn(feasts, today))
        lists.todo << ItemCode(u'1', u'5', feast->number) + feast->label;

    // The notice carries its own code; at most one of the two applies to a day.
    const QString notice = calendar::DaylightSavingNotice(today);
    if (!notice.isEmpty()) lists.todo << notice;

    db.EnsureTablesOpen(3);
    const auto events = calendar::ReadPeriodic(db.periodic());
    for (const auto* event : calendar::PeriodicOn(events, holidays, today))
        lists.todo << ItemCode(u'2', u'9', event->number) + event->label;

    db.EnsureTablesOpen(1);
    const qint64 todayDay = today.toJulianDay();
    db.task().forEach([&](const store::RecordView& task) {
        const QDate date = task.date(u"DATE");
        if (!date.isValid()) return;
        const qint64 late = todayDay - date.toJulianDay();
        if (late < 0) return;
        const QString priorite = task.text(u"PRIORITE");
        const QChar priority = PriorityChar(priorite);
        if (late == 0) {
            QString item = ItemCode(u'4', priority, task.number());
            const QString debut = task.text(u"DEBUT");
            if (!debut.trimmed().isEmpty())
                item += calendar::TaskTimeText(debut, task.text(u"FIN"));
            lists.todo << item + task.text(u"LIBELLE");
            return;
        }
        if (priority == u'4') return;  // done
        QString item = ItemCode(u'3', priority, task.number());
        if (mode == LateListMode::Days) {
            item += TwoBlanksBelowTen(late < 10 ? 0 : 10) + QString::number(late) +
                    texts::DaysLate();
        } else {
            item += TwoBlanksBelowTen(date.day()) +
                    store::FormatDate(date, QStringLiteral("d MMM")) + u' ';
        }
        lists.later << item + task.text(u"LIBELLE");
    });
    return lists;
}

DaySlots BuildDaySlots(store::Database& db, const calendar::HolidayCalendar& holidays, QDate day) {
    DaySlots quarters;
    if (!day.isValid()) return quarters;

    auto place = [&quarters](const store::QuarterSpan& span, const QString& kind, const QString& text) {
        for (int q = span.first; q <= span.last && q < kQuarterCount; ++q) {
            if (q < 0) continue;
            quarters[size_t(q)] = (q == span.first ? u'0' : u'1') + kind + text;
        }
    };

    db.EnsureTablesOpen(4);
    // The timetable page's weekday filter does not apply here: forEach sees
    // every record.
    const auto periods = calendar::ReadSchoolHolidays(db.holidays());
    // Sunday has no lessons, as on the week page.
    if (day.dayOfWeek() != 7 && calendar::LessonsHeldOn(periods, holidays, day)) {
        const QString weekday = QString::number(day.dayOfWeek());
        db.horaires().forEach([&](const store::RecordView& lesson) {
            if (lesson.text(u"JOUR").trimmed() != weekday) return;
            const QString debut = lesson.text(u"DEBUT");
            const QString fin = lesson.text(u"FIN");
            if (const auto span = store::SpanOf(debut, fin))
                place(*span, QStringLiteral("19"),
                      debut + u'-' + fin + u' ' + lesson.text(u"MATIERE"));
        });
    }

    db.EnsureTablesOpen(1);
    db.task().forEach([&](const store::RecordView& task) {
        if (task.date(u"DATE") != day) return;
        const QString debut = task.text(u"DEBUT");
        if (debut.trimmed().isEmpty()) return;
        if (const auto span = store::SpanOf(debut, task.text(u"FIN")))
            place(*span, QString(u'0') + PriorityChar(task.text(u"PRIORITE")),
                  task.text(u"LIBELLE"));
    });
    return quarters;
}

}  // namespace velmora::views
