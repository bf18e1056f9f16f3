#include "exchange/logic/ical_import.h"

#include <libical/ical.h>

#include <algorithm>
#include <memory>

#include "common/error.h"
#include "exchange/logic/exchange_texts.h"
#include "exchange/logic/ical_export.h"
#include "platform/dbf/dbf_table.h"
#include "platform/files/file_errors.h"
#include "platform/files/read_file.h"
#include "store/dataset.h"
#include "store/edit_session.h"

namespace velmora::exchange {

namespace {

constexpr int kInfosWidth = 80;

// The day a time falls on: a UTC time's in Europe/Paris, a zoned or
// floating time's as it is written (the zone's own wall clock: a file for
// La Réunion dates its holidays in Réunion time). `isEnd`: an end at
// midnight closes the day before.
QDate DayOf(icaltimetype t, bool isEnd) {
    if (!t.is_date && icaltime_is_utc(t)) {
        icaltimezone* paris = icaltimezone_get_builtin_timezone(kAgendaTimeZone);
        if (paris != nullptr) t = icaltime_convert_to_zone(t, paris);
    }
    const QDate day(t.year, t.month, t.day);
    if (isEnd && (t.is_date || (t.hour == 0 && t.minute == 0 && t.second == 0)))
        return day.addDays(-1);
    return day;
}

}  // namespace

std::vector<HolidayPeriod> ReadHolidayPeriods(const QByteArray& text) {
    if (text.size() > kMaxIcalFileSize) throw Error(texts::IcalTooLarge());
    // libical reads up to the first NUL; one inside the text is no iCalendar.
    if (text.contains('\0')) throw Error(texts::NotIcal());
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> root(
        icalparser_parse_string(text.constData()), icalcomponent_free);
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT)
        throw Error(texts::NotIcal());
    std::vector<HolidayPeriod> periods;
    int events = 0;
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT)) {
        if (++events > kMaxImportedEvents) throw Error(texts::TooManyEvents(kMaxImportedEvents));
        if (icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY) == nullptr) continue;
        if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) continue;
        const icaltimetype start = icalcomponent_get_dtstart(c);
        if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start)) continue;
        HolidayPeriod p;
        p.first = DayOf(start, false);
        const bool hasEnd = icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY) != nullptr ||
                            icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY) != nullptr;
        const icaltimetype end = hasEnd ? icalcomponent_get_dtend(c) : icaltime_null_time();
        if (hasEnd && !icaltime_is_null_time(end) && icaltime_compare(end, start) > 0)
            p.last = std::max(p.first, DayOf(end, true));
        else if (hasEnd && !icaltime_is_null_time(end) && icaltime_compare(end, start) < 0)
            continue;  // ends before it starts
        else
            p.last = p.first;
        if (!p.first.isValid() || !p.last.isValid()) continue;
        p.name = QString::fromUtf8(icalcomponent_get_summary(c)).simplified().left(kInfosWidth);
        periods.push_back(std::move(p));
    }
    std::sort(periods.begin(), periods.end(), [](const HolidayPeriod& a, const HolidayPeriod& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.last != b.last) return a.last < b.last;
        return a.name < b.name;
    });
    periods.erase(std::unique(periods.begin(), periods.end()), periods.end());
    return periods;
}

std::vector<HolidayPeriod> ReadHolidayPeriodsFile(const QString& path) {
    QByteArray text;
    try {
        text = files::ReadFile(path, kMaxIcalFileSize);
    } catch (const files::ReadFailed& e) {
        throw Error(texts::CannotReadFile(path, files::ReadReason(e.error())));
    }
    if (text.size() > kMaxIcalFileSize) throw Error(texts::IcalTooLarge());
    try {
        return ReadHolidayPeriods(text);
    } catch (const Error& e) {
        throw Error(path + QStringLiteral(" : ") + e.message());
    }
}

std::vector<HolidayPeriod> NewHolidayPeriods(const std::vector<HolidayPeriod>& periods,
                                             const store::Dataset& holidays) {
    QList<std::pair<QDate, QDate>> present;
    holidays.forEach([&](const store::RecordView& record) {
        present.append({record.date(u"DEBUT"), record.date(u"FIN")});
    });
    std::vector<HolidayPeriod> fresh;
    for (const HolidayPeriod& p : periods) {
        if (present.contains(std::pair{p.first, p.last})) continue;
        present.append({p.first, p.last});
        fresh.push_back(p);
    }
    return fresh;
}

int AppendHolidayPeriods(store::Dataset& holidays, const std::vector<HolidayPeriod>& periods,
                         QString* error) {
    int stored = 0;
    try {
        for (const HolidayPeriod& p : periods) {
            store::EditSession session(holidays, store::EditSession::Kind::Append);
            holidays.setValue(u"DEBUT", p.first);
            holidays.setValue(u"FIN", p.last);
            holidays.setValue(u"INFOS", p.name);
            session.commit();
            ++stored;
        }
    } catch (const dbf::TableBusy&) {
        *error = texts::HolidaysBusy();
    } catch (const Error& e) {
        *error = e.message();
    }
    return stored;
}

}  // namespace velmora::exchange
