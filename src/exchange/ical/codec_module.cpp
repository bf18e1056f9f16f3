// velmora-ical.so: the one part of the program that links libical, loaded by
// exchange::IcalCodec() when an agenda is first exported or imported.

#include <libical/ical.h>

#include <memory>

#include "exchange/logic/ical_codec.h"

namespace velmora::exchange::ical {
namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype Value(const Time& time) {
    icaltimetype t = time.kind == Time::Kind::Day ? icaltime_null_date() : icaltime_null_time();
    t.year = time.date.year();
    t.month = time.date.month();
    t.day = time.date.day();
    if (time.kind == Time::Kind::Day) return t;
    t.hour = time.hour;
    t.minute = time.minute;
    t.second = time.second;
    if (time.kind == Time::Kind::Utc) t.zone = icaltimezone_get_utc_timezone();
    return t;
}

// A zoned time names its zone with a TZID parameter.
icalproperty* Dated(icalproperty* property, const Time& time, const char* zone) {
    if (time.kind == Time::Kind::Zoned)
        icalproperty_add_parameter(property, icalparameter_new_tzid(zone));
    return property;
}

icaltimetype UtcStamp(const QDateTime& when) {
    const QDateTime utc = when.toUTC();
    return Value(
        {Time::Kind::Utc, utc.date(), utc.time().hour(), utc.time().minute(), utc.time().second()});
}

icalrecurrencetype RuleValue(const Rule& rule) {
    icalrecurrencetype r;
    icalrecurrencetype_clear(&r);
    switch (rule.frequency) {
        case Rule::Frequency::Weekly:
            r.freq = ICAL_WEEKLY_RECURRENCE;
            break;
        case Rule::Frequency::Monthly:
            r.freq = ICAL_MONTHLY_RECURRENCE;
            break;
        case Rule::Frequency::Yearly:
            r.freq = ICAL_YEARLY_RECURRENCE;
            break;
    }
    static const icalrecurrencetype_weekday kDays[] = {
        ICAL_MONDAY_WEEKDAY, ICAL_TUESDAY_WEEKDAY,  ICAL_WEDNESDAY_WEEKDAY, ICAL_THURSDAY_WEEKDAY,
        ICAL_FRIDAY_WEEKDAY, ICAL_SATURDAY_WEEKDAY, ICAL_SUNDAY_WEEKDAY};
    auto fill = [](short* array, int size, const std::vector<int>& values, auto map) {
        int i = 0;
        for (int v : values)
            if (i < size - 1) array[i++] = static_cast<short>(map(v));
        array[i] = ICAL_RECURRENCE_ARRAY_MAX;
    };
    const auto same = [](int v) { return v; };
    fill(r.by_day, ICAL_BY_DAY_SIZE, rule.byDay,
         [](int v) { return v >= 1 && v <= 7 ? static_cast<int>(kDays[v - 1]) : 0; });
    fill(r.by_month, ICAL_BY_MONTH_SIZE, rule.byMonth, same);
    fill(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, rule.byMonthDay, same);
    fill(r.by_set_pos, ICAL_BY_SETPOS_SIZE, rule.bySetPos, same);
    if (rule.until) r.until = Value(*rule.until);
    return r;
}

icalcomponent* ItemComponent(const Item& item, const QDateTime& stamp, const char* zone) {
    icalcomponent* c = icalcomponent_new(item.kind == Item::Kind::Todo ? ICAL_VTODO_COMPONENT
                                                                       : ICAL_VEVENT_COMPONENT);
    const auto add = [c](icalproperty* p) { icalcomponent_add_property(c, p); };
    add(icalproperty_new_uid(item.uid.toUtf8().constData()));
    add(icalproperty_new_dtstamp(UtcStamp(stamp)));
    add(icalproperty_new_summary(item.summary.toUtf8().constData()));
    if (item.start) add(Dated(icalproperty_new_dtstart(Value(*item.start)), *item.start, zone));
    if (item.end) add(Dated(icalproperty_new_dtend(Value(*item.end)), *item.end, zone));
    if (item.due) add(Dated(icalproperty_new_due(Value(*item.due)), *item.due, zone));
    if (item.transparent) add(icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (item.completed) {
        add(icalproperty_new_status(ICAL_STATUS_COMPLETED));
        add(icalproperty_new_percentcomplete(100));
    }
    if (item.priority != 0) add(icalproperty_new_priority(item.priority));
    if (item.rule) add(icalproperty_new_rrule(RuleValue(*item.rule)));
    for (const Time& t : item.exceptions) add(Dated(icalproperty_new_exdate(Value(t)), t, zone));
    if (item.alarmMinutesBefore) {
        icalcomponent* alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm,
                                   icalproperty_new_description(item.summary.toUtf8().constData()));
        icaltriggertype trigger;
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(-*item.alarmMinutesBefore * 60);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(c, alarm);
    }
    return c;
}

// The day a time falls on: a UTC time's in `zone`, a zoned or floating
// time's as it is written (the zone's own wall clock: a file for La Réunion
// dates its holidays in Réunion time). `isEnd`: an end at midnight closes
// the day before.
QDate DayOf(icaltimetype t, bool isEnd, const char* zone) {
    if (!t.is_date && icaltime_is_utc(t)) {
        icaltimezone* local = icaltimezone_get_builtin_timezone(zone);
        if (local != nullptr) t = icaltime_convert_to_zone(t, local);
    }
    const QDate day(t.year, t.month, t.day);
    if (isEnd && (t.is_date || (t.hour == 0 && t.minute == 0 && t.second == 0)))
        return day.addDays(-1);
    return day;
}

class LibicalCodec final : public Codec {
public:
    bool write(const char* productId, const char* zone, const QDateTime& stamp,
               const std::vector<Item>& items, QByteArray* out) const override {
        icaltimezone* builtin = icaltimezone_get_builtin_timezone(zone);
        if (builtin == nullptr || icaltimezone_get_component(builtin) == nullptr) return false;
        Component calendar(icalcomponent_new_vcalendar());
        icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(productId));
        icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
        icalcomponent* vtimezone = icalcomponent_new_clone(icaltimezone_get_component(builtin));
        // Its history from 1970 on is enough for every time the planner holds.
        icaltimetype from = icaltime_null_time();
        from.year = 1970;
        from.month = 1;
        from.day = 1;
        from.zone = icaltimezone_get_utc_timezone();
        icaltimezone_truncate_vtimezone(vtimezone, from, icaltime_null_time(), 1);
        // The builtin zone carries libical's own TZID prefix; the times name
        // the zone by its plain name.
        icalproperty* tzid = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
        if (tzid != nullptr) icalproperty_set_tzid(tzid, zone);
        icalcomponent_add_component(calendar.get(), vtimezone);
        for (const Item& item : items)
            icalcomponent_add_component(calendar.get(), ItemComponent(item, stamp, zone));
        char* text = icalcomponent_as_ical_string_r(calendar.get());
        *out = QByteArray(text);
        icalmemory_free_buffer(text);
        return true;
    }

    std::optional<std::vector<ReadEvent>> read(const QByteArray& text,
                                               const char* zone) const override {
        Component root(icalparser_parse_string(text.constData()));
        if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) return std::nullopt;
        std::vector<ReadEvent> events;
        for (icalcomponent* c =
                 icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
             c != nullptr;
             c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT)) {
            ReadEvent& e = events.emplace_back();
            if (icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY) == nullptr ||
                icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) {
                e.skipped = true;
                continue;
            }
            const icaltimetype start = icalcomponent_get_dtstart(c);
            if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start)) {
                e.skipped = true;
                continue;
            }
            e.first = DayOf(start, false, zone);
            if (icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY) != nullptr ||
                icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY) != nullptr) {
                const icaltimetype end = icalcomponent_get_dtend(c);
                if (!icaltime_is_null_time(end)) {
                    e.hasEnd = true;
                    e.endOrder = icaltime_compare(end, start);
                    e.endDay = DayOf(end, true, zone);
                }
            }
            e.summary = QString::fromUtf8(icalcomponent_get_summary(c));
        }
        return events;
    }
};

}  // namespace
}  // namespace velmora::exchange::ical

extern "C" Q_DECL_EXPORT const velmora::exchange::ical::Codec* velmora_ical_codec(int version) {
    if (version != velmora::exchange::ical::kIcalModuleVersion) return nullptr;
    static const velmora::exchange::ical::LibicalCodec codec;
    return &codec;
}
