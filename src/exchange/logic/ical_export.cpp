#include "exchange/logic/ical_export.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringList>
#include <vector>

#include "calendar/annotation_scans.h"
#include "calendar/day_annotations.h"
#include "calendar/public_holidays.h"
#include "common/error.h"
#include "exchange/logic/exchange_texts.h"
#include "exchange/logic/ical_codec.h"
#include "exchange/logic/ical_module.h"
#include "platform/files/atomic_file.h"
#include "store/database.h"
#include "store/hour_text.h"
#include "tasks/logic/planning.h"

namespace velmora::exchange {

namespace {

using ical::Item;
using ical::Rule;
using ical::Time;

Time DayValue(QDate date) { return {Time::Kind::Day, date}; }

Time LocalValue(QDate date, int hour, int minute) {
    // 24h00 is midnight at the end of the day.
    if (hour >= 24) {
        date = date.addDays(1);
        hour -= 24;
    }
    return {Time::Kind::Zoned, date, hour, minute};
}

Time UtcValue(const QDateTime& when) {
    const QDateTime utc = when.toUTC();
    return {Time::Kind::Utc, utc.date(), utc.time().hour(), utc.time().minute(),
            utc.time().second()};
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

// The calendar's items in order; the module writes them (ical_codec.h).
class Builder {
public:
    Item& add(Item::Kind kind, const QString& uid, const QString& summary) {
        Item& item = items_.emplace_back();
        item.kind = kind;
        item.uid = uid;
        item.summary = summary;
        return item;
    }
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

void AddAllDay(Item& event, QDate first, QDate last) {
    event.start = DayValue(first);
    // The end of an all-day event is the day after its last day.
    event.end = DayValue(last.addDays(1));
    event.transparent = true;
}

Rule EmptyRule(Rule::Frequency frequency) {
    Rule rule;
    rule.frequency = frequency;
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
            Item& event = out.add(Item::Kind::Event, uid, texts.text);
            event.start = LocalValue(row.date, row.start->hour, row.start->minute);
            const int startMinutes = row.start->hour * 60 + row.start->minute;
            if (row.end && row.end->hour * 60 + row.end->minute > startMinutes)
                event.end = LocalValue(row.date, row.end->hour, row.end->minute);
            if (row.priority) {
                switch (*row.priority) {
                    case tasks::Priority::Urgent:
                        event.priority = 1;
                        break;
                    case tasks::Priority::Minor:
                        event.priority = 9;
                        break;
                    default:
                        event.priority = 5;
                        break;
                }
            }
            if (row.priority == tasks::Priority::Alarm) event.alarmMinutesBefore = 15;
            continue;
        }
        Item& todo = out.add(Item::Kind::Todo, uid, texts.text);
        todo.due = DayValue(row.date);
        if (done) {
            todo.completed = true;
        } else if (row.priority) {
            todo.priority = *row.priority == tasks::Priority::Urgent  ? 1
                            : *row.priority == tasks::Priority::Minor ? 9
                                                                      : 5;
        }
    }
}

void AddLessons(Builder& out, UidMaker& uids, const store::Dataset& horaires,
                const std::vector<calendar::SchoolHolidayPeriod>& periods,
                const calendar::HolidayCalendar& holidays, const SchoolYear& year) {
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
        Item& event = out.add(Item::Kind::Event, uid, subject);
        event.start = LocalValue(first, start->hour, start->minute);
        if (end && end->hour * 60 + end->minute > start->hour * 60 + start->minute)
            event.end = LocalValue(first, end->hour, end->minute);
        Rule rule = EmptyRule(Rule::Frequency::Weekly);
        rule.byDay = {weekday};
        // UNTIL of a zoned series is given in UTC: the end of the last day.
        rule.until = UtcValue(QDateTime(year.last, QTime(23, 59, 59), calendar::FrenchTimeZone()));
        event.rule = rule;
        for (QDate d = first; d <= year.last; d = d.addDays(7)) {
            if (calendar::LessonsHeldOn(periods, holidays, d)) continue;
            event.exceptions.push_back(LocalValue(d, start->hour, start->minute));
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
            AddAllDay(out.add(Item::Kind::Event, uid, feast.label), date, date);
            continue;
        }
        // The first date from this year's on that the feast can have.
        QDate date;
        for (int y = today.year(); y < today.year() + 8 && !date.isValid(); ++y)
            date = feast.dateIn(y);
        if (!date.isValid()) continue;
        Item& event = out.add(Item::Kind::Event, uid, feast.label);
        AddAllDay(event, date, date);
        Rule rule = EmptyRule(Rule::Frequency::Yearly);
        rule.byMonth = {feast.month};
        // A 29 February without a year shows on the 28th in common years:
        // the last day of February.
        rule.byMonthDay = {feast.month == 2 && feast.day == 29 ? -1 : feast.day};
        event.rule = rule;
    }
}

void AddPeriodic(Builder& out, UidMaker& uids, const store::Dataset& periodic,
                 const calendar::HolidayCalendar& holidays, QDate today) {
    using calendar::PeriodicRule;
    for (const calendar::PeriodicItem& item : calendar::ReadPeriodic(periodic)) {
        if (item.rule == PeriodicRule::Unknown) continue;
        std::optional<Rule> rule;
        if (calendar::IsWeeklyRule(item.rule)) {
            // The weekly rules run from Monday (0) to Sunday (6).
            rule = EmptyRule(Rule::Frequency::Weekly);
            rule->byDay = {static_cast<int>(item.rule) + 1};
        } else if (item.rule == PeriodicRule::FirstDayOfMonth ||
                   item.rule == PeriodicRule::LastDayOfMonth) {
            rule = EmptyRule(Rule::Frequency::Monthly);
            rule->byMonthDay = {item.rule == PeriodicRule::FirstDayOfMonth ? 1 : -1};
        } else if (item.rule == PeriodicRule::NthDayOfMonth) {
            // The n-th day, or the month's last where it has fewer days:
            // the last of the days 28..n that the month has.
            const int n = qBound(1, item.nieme, 31);
            rule = EmptyRule(Rule::Frequency::Monthly);
            for (int d = n <= 28 ? n : 28; d <= n; ++d) rule->byMonthDay.push_back(d);
            if (n > 28) rule->bySetPos = {-1};
        }
        if (rule) {
            const QString uid = uids.make(u"periodic", {calendar::PeriodicRuleText(item.rule),
                                                        QString::number(item.nieme), item.label});
            QDate first = today;
            while (!item.fallsOn(holidays, first)) first = first.addDays(1);
            Item& event = out.add(Item::Kind::Event, uid, item.label);
            AddAllDay(event, first, first);
            event.rule = *rule;
            continue;
        }
        // The working days depend on the public holidays: one dated event a
        // time, for a year from today.
        for (QDate d = today; d < today.addYears(1); d = d.addDays(1)) {
            if (!item.fallsOn(holidays, d)) continue;
            Item& event = out.add(Item::Kind::Event,
                                  uids.make(u"periodic", {calendar::PeriodicRuleText(item.rule),
                                                          item.label, d.toString(Qt::ISODate)}),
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
        AddAllDay(out.add(Item::Kind::Event, uid, summary), period.first, period.last);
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
    // The module first: without it nothing is read for nothing.
    const ical::Codec& codec = IcalCodec();
    Builder out;
    UidMaker uids;
    const auto periods = calendar::ReadSchoolHolidays(db.holidays());
    AddTasks(out, uids, db.task());
    AddLessons(out, uids, db.horaires(), periods, holidays, SchoolYearOf(today));
    AddFeasts(out, uids, db.fetes(), today);
    AddPeriodic(out, uids, db.periodic(), holidays, today);
    AddSchoolHolidays(out, uids, periods);
    QByteArray text;
    if (!codec.write(texts::ProductId, kAgendaTimeZone, stamp, out.items(), &text))
        throw Error(texts::NoTimeZoneData());
    return text;
}

void ExportAgendaToFile(store::Database& db, const calendar::HolidayCalendar& holidays, QDate today,
                        const QDateTime& stamp, const QString& path) {
    files::WriteFileAtomically(path, ExportAgenda(db, holidays, today, stamp));
}

}  // namespace velmora::exchange
