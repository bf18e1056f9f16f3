#pragma once

// School holidays from an iCalendar file, such as the education
// authorities publish for each zone: every all-day or dated event becomes a
// period (name, first and last day of holiday). Parsed by libical.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace velmora::store {
class Dataset;
}

namespace velmora::exchange {

struct HolidayPeriod {
    QString name;  // SUMMARY, trimmed, at most the INFOS field's 80 characters
    QDate first;
    QDate last;
    bool operator==(const HolidayPeriod&) const = default;
};

// Largest file read, and most events taken from one.
inline constexpr qint64 kMaxIcalFileSize = 8 * 1024 * 1024;
inline constexpr int kMaxImportedEvents = 2000;

// The periods of the VEVENTs of `text`, sorted by first day (then last,
// then name), without duplicates. Dates as RFC 5545 has them: an all-day
// event's DTEND is the day after its last day, a missing end makes a one-day
// period; times in UTC or in a TZID zone are taken in Europe/Paris, floating
// times as they stand, and an end at midnight closes the day before. Events
// cancelled, without a start, or whose end is before their start are left
// out. Throws Error (French) when the text is not iCalendar, is larger than
// kMaxIcalFileSize or holds more than kMaxImportedEvents events.
std::vector<HolidayPeriod> ReadHolidayPeriods(const QByteArray& text);

// The file read whole (size limited), then ReadHolidayPeriods. Throws Error
// naming the file.
std::vector<HolidayPeriod> ReadHolidayPeriodsFile(const QString& path);

// The periods whose first and last days are not those of a period of the
// holidays table (open) already.
std::vector<HolidayPeriod> NewHolidayPeriods(const std::vector<HolidayPeriod>& periods,
                                             const store::Dataset& holidays);

// Appends the periods to the holidays table (open, no record in edit), each
// through its edit session, and returns how many were stored. The first
// refusal (a busy table, a character the table cannot hold) stops there:
// its French reason goes to *error, the periods before it stay stored.
int AppendHolidayPeriods(store::Dataset& holidays, const std::vector<HolidayPeriod>& periods,
                         QString* error);

}  // namespace velmora::exchange
