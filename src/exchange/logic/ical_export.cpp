#include "exchange/logic/ical_export.h"

#include <libical/ical.h>

#include <QCryptographicHash>
#include <QHash>
#include <QStringList>
#include <memory>

#include "calendar/annotation_scans.h"
#include "calendar/day_annotations.h"
#include "calendar/public_holidays.h"
#include "common/error.h"
#include "exchange/logic/exchange_texts.h"
#include "platform/files/atomic_file.h"
#include "store/database.h"
#include "store/hour_text.h"
#include "tasks/logic/planning.h"

namespace velmora::exchange {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

QByteArray Utf8(const QString& text) { return text.toUtf8(); }

icaltimetype DayValue(QDate date) {
    icaltimetype t = icaltime_null_date();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    return t;
}

icaltimetype LocalValue(QDate date, int hour, int minute) {
    // 24h00 is midnight at the end of the day.
    if (hour >= 24) {
        date = date.addDays(1);
        hour -= 24;
    }
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = hour;
    t.minute = minute;
    return t;
}

icalproperty* WithZone(icalproperty* property) {
    icalproperty_add_parameter(property, icalparameter_new_tzid(kAgendaTimeZone));
    return property;
}

icaltimetype UtcValue(const QDateTime& when) {
    const QDateTime utc = when.toUTC();
    icaltimetype t = icaltime_null_time();
    t.year = utc.date().year();
    t.month = utc.date().month();
    t.day = utc.date().day();
    t.hour = utc.time().hour();
    t.minute = utc.time().minute();
    t.second = utc.time().second();
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

// Hands out UIDs, numbering the records whose keys are the same.
class UidMaker {
public:
    QString make(QStringView table, const QStringList& key) {
        const QString joined = table.toString() + QChar(0x1f) + key.join(QChar(0x1f));
        return StableUid(table, key, ++seen_[joined]);
    }

private:
    QHash<QString, int> seen_;
};

class Builder {
public:
    Builder(const QDateTime& stamp) : calendar_(icalcomponent_new_vcalendar()), stamp_(stamp) {
        icalcomponent_add_property(calendar_.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar_.get(), icalproperty_new_prodid(texts::ProductId));
        icalcomponent_add_property(calendar_.get(), icalproperty_new_calscale("GREGORIAN"));
        icaltimezone* zone = icaltimezone_get_builtin_timezone(kAgendaTimeZone);
        if (zone == nullptr || icaltimezone_get_component(zone) == nullptr)
            throw Error(texts::NoTimeZoneData());
        icalcomponent* vtimezone = icalcomponent_new_clone(icaltimezone_get_component(zone));
        // Its history from 1970 on is enough for every time the planner holds.
        icaltimetype from = icaltime_null_time();
        from.year = 1970;
        from.month = 1;
        from.day = 1;
        from.zone = icaltimezone_get_utc_timezone();
        icaltimezone_truncate_vtimezone(vtimezone, from, icaltime_null_time(), 1);
        // The builtin zone carries libical's own TZID prefix; the times name the
        // zone by its plain name.
        icalproperty* tzid = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
        if (tzid != nullptr) icalproperty_set_tzid(tzid, kAgendaTimeZone);
        icalcomponent_add_component(calendar_.get(), vtimezone);
    }

    icalcomponent* add(icalcomponent_kind kind, const QString& uid, const QString& summary) {
        icalcomponent* c = icalcomponent_new(kind);
        icalcomponent_add_property(c, icalproperty_new_uid(Utf8(uid).constData()));
        icalcomponent_add_property(c, icalproperty_new_dtstamp(UtcValue(stamp_)));
        icalcomponent_add_property(c, icalproperty_new_summary(Utf8(summary).constData()));
        icalcomponent_add_component(calendar_.get(), c);
        return c;
    }

    QByteArray text() const {
        char* text = icalcomponent_as_ical_string_r(calendar_.get());
        QByteArray out(text);
        icalmemory_free_buffer(text);
        return out;
    }

private:
    Component calendar_;
    QDateTime stamp_;
};

void AddAllDay(icalcomponent* event, QDate first, QDate last) {
    icalcomponent_add_property(event, icalproperty_new_dtstart(DayValue(first)));
    // The end of an all-day event is the day after its last day.
    icalcomponent_add_property(event, icalproperty_new_dtend(DayValue(last.addDays(1))));
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
}

icalrecurrencetype EmptyRule(icalrecurrencetype_frequency frequency) {
    icalrecurrencetype rule;
    icalrecurrencetype_clear(&rule);
    rule.freq = frequency;
    return rule;
}

void AddTasks(Builder& out, UidMaker& uids, const store::Dataset& task) {
    tasks::Planning planning;
    planning.load(task);
    for (const tasks::PlanningTask& row : planning.rows()) {
        if (!row.holdsTask()) continue;
        const tasks::TaskTexts texts = planning.textsOf(row);
        const QString uid = uids.make(
            u"task", {row.date.toString(Qt::ISODate), texts.startText.trimmed(), texts.text});
        const bool done = row.priority == tasks::Priority::Done;
        const bool timed =
            row.start && !(row.start->hour == 0 && row.start->minute == 0 &&
                           (!row.end || (row.end->hour == 0 && row.end->minute == 0)));
        if (timed && !done) {
            icalcomponent* event = out.add(ICAL_VEVENT_COMPONENT, uid, texts.text);
            icalcomponent_add_property(event, WithZone(icalproperty_new_dtstart(LocalValue(
                                                  row.date, row.start->hour, row.start->minute))));
            const int startMinutes = row.start->hour * 60 + row.start->minute;
            if (row.end && row.end->hour * 60 + row.end->minute > startMinutes)
                icalcomponent_add_property(event, WithZone(icalproperty_new_dtend(LocalValue(
                                                      row.date, row.end->hour, row.end->minute))));
            if (row.priority) {
                switch (*row.priority) {
                    case tasks::Priority::Urgent:
                        icalcomponent_add_property(event, icalproperty_new_priority(1));
                        break;
                    case tasks::Priority::Minor:
                        icalcomponent_add_property(event, icalproperty_new_priority(9));
                        break;
                    default:
                        icalcomponent_add_property(event, icalproperty_new_priority(5));
                        break;
                }
            }
            if (row.priority == tasks::Priority::Alarm) {
                icalcomponent* alarm = icalcomponent_new_valarm();
                icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
                icalcomponent_add_property(
                    alarm, icalproperty_new_description(Utf8(texts.text).constData()));
                icaltriggertype trigger;
                trigger.time = icaltime_null_time();
                trigger.duration = icaldurationtype_from_int(-15 * 60);
                icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
                icalcomponent_add_component(event, alarm);
            }
            continue;
        }
        icalcomponent* todo = out.add(ICAL_VTODO_COMPONENT, uid, texts.text);
        icalcomponent_add_property(todo, icalproperty_new_due(DayValue(row.date)));
        if (done) {
            icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_COMPLETED));
            icalcomponent_add_property(todo, icalproperty_new_percentcomplete(100));
        } else if (row.priority) {
            const int level = *row.priority == tasks::Priority::Urgent  ? 1
                              : *row.priority == tasks::Priority::Minor ? 9
                                                                        : 5;
            icalcomponent_add_property(todo, icalproperty_new_priority(level));
        }
    }
}

void AddLessons(Builder& out, UidMaker& uids, const store::Dataset& horaires,
                const std::vector<calendar::SchoolHolidayPeriod>& periods,
                const calendar::HolidayCalendar& holidays, const SchoolYear& year) {
    static const icalrecurrencetype_weekday kDays[] = {
        ICAL_MONDAY_WEEKDAY,   ICAL_TUESDAY_WEEKDAY, ICAL_WEDNESDAY_WEEKDAY,
        ICAL_THURSDAY_WEEKDAY, ICAL_FRIDAY_WEEKDAY,  ICAL_SATURDAY_WEEKDAY};
    horaires.forEach([&](const store::RecordView& record) {
        const QString day = record.text(u"JOUR").trimmed();
        const int weekday = day.size() == 1 ? day.at(0).digitValue() : -1;
        const auto start = store::ParseHourText(record.text(u"DEBUT"));
        const auto end = store::ParseHourText(record.text(u"FIN"));
        if (weekday < 1 || weekday > 6 || !start) return;
        QDate first = year.first;
        while (first.dayOfWeek() != weekday) first = first.addDays(1);
        const QString subject = record.text(u"MATIERE");
        const QString uid = uids.make(u"horaires", {year.first.toString(Qt::ISODate), day,
                                                    record.text(u"DEBUT").trimmed(), subject});
        icalcomponent* event = out.add(ICAL_VEVENT_COMPONENT, uid, subject);
        icalcomponent_add_property(
            event,
            WithZone(icalproperty_new_dtstart(LocalValue(first, start->hour, start->minute))));
        if (end && end->hour * 60 + end->minute > start->hour * 60 + start->minute)
            icalcomponent_add_property(
                event, WithZone(icalproperty_new_dtend(LocalValue(first, end->hour, end->minute))));
        icalrecurrencetype rule = EmptyRule(ICAL_WEEKLY_RECURRENCE);
        rule.by_day[0] = static_cast<short>(kDays[weekday - 1]);
        rule.by_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        // UNTIL of a zoned series is given in UTC: the end of the last day.
        rule.until = UtcValue(QDateTime(year.last, QTime(23, 59, 59), calendar::FrenchTimeZone()));
        icalcomponent_add_property(event, icalproperty_new_rrule(rule));
        for (QDate d = first; d <= year.last; d = d.addDays(7)) {
            if (calendar::LessonsHeldOn(periods, holidays, d)) continue;
            icalcomponent_add_property(
                event,
                WithZone(icalproperty_new_exdate(LocalValue(d, start->hour, start->minute))));
        }
    });
}

void AddFeasts(Builder& out, UidMaker& uids, const store::Dataset& fetes, QDate today) {
    for (const calendar::FeastItem& feast : calendar::ReadFeasts(fetes)) {
        const QString uid = uids.make(
            u"fetes", {QString::number(feast.day), QString::number(feast.month),
                       feast.flag ? QString::number(feast.fixedYear) : QString(), feast.label});
        if (feast.flag) {
            const QDate date = feast.dateIn(feast.fixedYear);
            if (!date.isValid()) continue;
            AddAllDay(out.add(ICAL_VEVENT_COMPONENT, uid, feast.label), date, date);
            continue;
        }
        // The first date from this year's on that the feast can have.
        QDate date;
        for (int y = today.year(); y < today.year() + 8 && !date.isValid(); ++y)
            date = feast.dateIn(y);
        if (!date.isValid()) continue;
        icalcomponent* event = out.add(ICAL_VEVENT_COMPONENT, uid, feast.label);
        AddAllDay(event, date, date);
        icalrecurrencetype rule = EmptyRule(ICAL_YEARLY_RECURRENCE);
        rule.by_month[0] = static_cast<short>(feast.month);
        rule.by_month[1] = ICAL_RECURRENCE_ARRAY_MAX;
        // A 29 February without a year shows on the 28th in common years:
        // the last day of February.
        rule.by_month_day[0] =
            static_cast<short>(feast.month == 2 && feast.day == 29 ? -1 : feast.day);
        rule.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        icalcomponent_add_property(event, icalproperty_new_rrule(rule));
    }
}

void AddPeriodic(Builder& out, UidMaker& uids, const store::Dataset& periodic,
                 const calendar::HolidayCalendar& holidays, QDate today) {
    using calendar::PeriodicRule;
    for (const calendar::PeriodicItem& item : calendar::ReadPeriodic(periodic)) {
        if (item.rule == PeriodicRule::Unknown) continue;
        std::optional<icalrecurrencetype> rule;
        if (calendar::IsWeeklyRule(item.rule)) {
            static const icalrecurrencetype_weekday kDays[] = {
                ICAL_MONDAY_WEEKDAY,   ICAL_TUESDAY_WEEKDAY, ICAL_WEDNESDAY_WEEKDAY,
                ICAL_THURSDAY_WEEKDAY, ICAL_FRIDAY_WEEKDAY,  ICAL_SATURDAY_WEEKDAY,
                ICAL_SUNDAY_WEEKDAY};
            rule = EmptyRule(ICAL_WEEKLY_RECURRENCE);
            rule->by_day[0] = static_cast<short>(kDays[static_cast<int>(item.rule)]);
            rule->by_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        } else if (item.rule == PeriodicRule::FirstDayOfMonth ||
                   item.rule == PeriodicRule::LastDayOfMonth) {
            rule = EmptyRule(ICAL_MONTHLY_RECURRENCE);
            rule->by_month_day[0] = item.rule == PeriodicRule::FirstDayOfMonth ? 1 : -1;
            rule->by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        } else if (item.rule == PeriodicRule::NthDayOfMonth) {
            // The n-th day, or the month's last where it has fewer days:
            // the last of the days 28..n that the month has.
            const int n = qBound(1, item.nieme, 31);
            rule = EmptyRule(ICAL_MONTHLY_RECURRENCE);
            int i = 0;
            for (int d = n <= 28 ? n : 28; d <= n; ++d)
                rule->by_month_day[i++] = static_cast<short>(d);
            rule->by_month_day[i] = ICAL_RECURRENCE_ARRAY_MAX;
            if (n > 28) {
                rule->by_set_pos[0] = -1;
                rule->by_set_pos[1] = ICAL_RECURRENCE_ARRAY_MAX;
            }
        }
        if (rule) {
            const QString uid = uids.make(u"periodic", {calendar::PeriodicRuleText(item.rule),
                                                        QString::number(item.nieme), item.label});
            QDate first = today;
            while (!item.fallsOn(holidays, first)) first = first.addDays(1);
            icalcomponent* event = out.add(ICAL_VEVENT_COMPONENT, uid, item.label);
            AddAllDay(event, first, first);
            icalcomponent_add_property(event, icalproperty_new_rrule(*rule));
            continue;
        }
        // The working days depend on the public holidays: one dated event a
        // time, for a year from today.
        for (QDate d = today; d < today.addYears(1); d = d.addDays(1)) {
            if (!item.fallsOn(holidays, d)) continue;
            icalcomponent* event =
                out.add(ICAL_VEVENT_COMPONENT,
                        uids.make(u"periodic", {calendar::PeriodicRuleText(item.rule), item.label,
                                                d.toString(Qt::ISODate)}),
                        item.label);
            AddAllDay(event, d, d);
        }
    }
}

void AddSchoolHolidays(Builder& out, UidMaker& uids,
                       const std::vector<calendar::SchoolHolidayPeriod>& periods) {
    for (const calendar::SchoolHolidayPeriod& period : periods) {
        if (!period.first.isValid() || !period.last.isValid() || period.last < period.first)
            continue;
        const QString uid = uids.make(
            u"holidays", {period.first.toString(Qt::ISODate), period.last.toString(Qt::ISODate)});
        const QString summary =
            period.label.isEmpty() ? texts::SchoolHolidaysSummary() : period.label;
        AddAllDay(out.add(ICAL_VEVENT_COMPONENT, uid, summary), period.first, period.last);
    }
}

}  // namespace

SchoolYear SchoolYearOf(QDate today) {
    const int year = today.month() >= 8 ? today.year() : today.year() - 1;
    return {QDate(year, 9, 1), QDate(year + 1, 8, 31)};
}

QString StableUid(QStringView table, const QStringList& keyParts, int occurrence) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(table.toUtf8());
    for (const QString& part : keyParts) {
        hash.addData(QByteArrayView("\x1f", 1));
        hash.addData(part.toUtf8());
    }
    QString uid = table.toString() + u'-' + QString::fromLatin1(hash.result().toHex().left(20));
    if (occurrence > 1) uid += u'-' + QString::number(occurrence);
    return uid + u"@velmora";
}

QByteArray ExportAgenda(store::Database& db, const calendar::HolidayCalendar& holidays, QDate today,
                        const QDateTime& stamp) {
    using store::TableId;
    for (TableId id :
         {TableId::Task, TableId::Horaires, TableId::Holidays, TableId::Fetes, TableId::Periodic})
        db.ensureOpen(id);
    Builder out(stamp);
    UidMaker uids;
    const auto periods = calendar::ReadSchoolHolidays(db.holidays());
    AddTasks(out, uids, db.task());
    AddLessons(out, uids, db.horaires(), periods, holidays, SchoolYearOf(today));
    AddFeasts(out, uids, db.fetes(), today);
    AddPeriodic(out, uids, db.periodic(), holidays, today);
    AddSchoolHolidays(out, uids, periods);
    return out.text();
}

void ExportAgendaToFile(store::Database& db, const calendar::HolidayCalendar& holidays, QDate today,
                        const QDateTime& stamp, const QString& path) {
    files::WriteFileAtomically(path, ExportAgenda(db, holidays, today, stamp));
}

}  // namespace velmora::exchange
