#pragma once

// What the iCalendar module (src/exchange/ical, velmora-ical.so beside the
// executable) gives the program: libical's writing and reading of RFC 5545
// text, over plain values. The module alone links libical, which would
// otherwise load at every start for an export or an import made now and
// then; IcalCodec() (ical_module.h) loads it on first use.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace velmora::exchange::ical {

// A DTSTART, DTEND, DUE, EXDATE or UNTIL value.
struct Time {
    enum class Kind {
        Day,    // a date (VALUE=DATE)
        Zoned,  // a wall-clock time with the agenda's TZID
        Utc,    // an instant in UTC
    };
    Kind kind = Kind::Day;
    QDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// An RRULE. Each list as RFC 5545 has it: days 1 (Monday) to 7 (Sunday),
// month days and set positions negative from the end.
struct Rule {
    enum class Frequency { Weekly, Monthly, Yearly };
    Frequency frequency = Frequency::Weekly;
    std::vector<int> byDay;
    std::vector<int> byMonth;
    std::vector<int> byMonthDay;
    std::vector<int> bySetPos;
    std::optional<Time> until;
};

// A VEVENT or a VTODO; its properties are written in this order: UID,
// DTSTAMP, SUMMARY, DTSTART, DTEND, DUE, TRANSP, STATUS and
// PERCENT-COMPLETE, PRIORITY, RRULE, EXDATE, then the alarm.
struct Item {
    enum class Kind { Event, Todo };
    Kind kind = Kind::Event;
    QString uid;
    QString summary;
    std::optional<Time> start;
    std::optional<Time> end;
    std::optional<Time> due;
    bool transparent = false;
    bool completed = false;  // STATUS:COMPLETED, PERCENT-COMPLETE:100
    int priority = 0;        // 0: none
    std::optional<Rule> rule;
    std::vector<Time> exceptions;
    // A display alarm this many minutes before the start, saying the summary.
    std::optional<int> alarmMinutesBefore;
};

// A VEVENT read back, its days as the agenda has them: a UTC time is taken
// on the agenda zone's clock, a zoned or floating time as it is written.
struct ReadEvent {
    // No DTSTART, an invalid one, or STATUS:CANCELLED.
    bool skipped = false;
    QDate first;
    // Its end (DTEND, or DTSTART + DURATION) when it has one: the sign of
    // end - start, and the day the end closes (an end at midnight, or a
    // date, closes the day before).
    bool hasEnd = false;
    int endOrder = 0;
    QDate endDay;
    QString summary;
};

class Codec {
public:
    virtual ~Codec() = default;
    // A VCALENDAR (VERSION 2.0, `productId`, GREGORIAN) holding the time
    // zone `zone` from 1970 on, then the items, each stamped `stamp`. False
    // when libical has no data for the zone.
    virtual bool write(const char* productId, const char* zone, const QDateTime& stamp,
                       const std::vector<Item>& items, QByteArray* out) const = 0;
    // Every VEVENT of `text` (no NUL inside) in order, its UTC times taken in
    // `zone`; nullopt when the text is not a VCALENDAR.
    virtual std::optional<std::vector<ReadEvent>> read(const QByteArray& text,
                                                       const char* zone) const = 0;
};

// The module's one entry: `extern "C" const Codec* velmora_ical_codec(int)`.
// It answers nullptr to another version, so a module left by an older
// install is refused instead of being called through a changed interface.
inline constexpr char kIcalModuleEntry[] = "velmora_ical_codec";
inline constexpr int kIcalModuleVersion = 1;
using IcalModuleEntry = const Codec* (*)(int version);

}  // namespace velmora::exchange::ical
