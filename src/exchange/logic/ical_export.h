#pragma once

// The whole planner as one iCalendar (RFC 5545) text, built with libical:
// tasks, the timetable's lessons, feasts and birthdays, periodic events
// and school holidays. Plain data in, text out: no widgets, no files.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace velmora::store {
class Database;
}
namespace velmora::calendar {
class HolidayCalendar;
}

namespace velmora::exchange {

// The school year that holds `today`: 1 September to 31 August, a new one
// counted from 1 August (the holidays before it belong to the coming year).
struct SchoolYear {
    QDate first;
    QDate last;
};
SchoolYear SchoolYearOf(QDate today);

// The time zone the exported times are given in.
inline constexpr const char* kAgendaTimeZone = "Europe/Paris";

// The tables task, horaires, holidays, fetes and periodic of `db` (opened
// here when closed, read only) as a VCALENDAR:
// - a task with a start hour is a VEVENT at its hours, one without a
//   to-do (VTODO) due on its date; priorities 1 (urgent), 5 (normal),
//   9 (minor); a reminder task carries a display alarm 15 minutes before;
//   a task marked done is a completed to-do;
// - each lesson is a weekly VEVENT over the school year of `today`, with
//   an EXDATE on each public holiday and each day of school holidays;
// - a feast without a year is a yearly all-day VEVENT (a 29 February one
//   falls on the last day of February, the 28th in common years), one with
//   its year kept a single all-day VEVENT on that date;
// - a periodic event is an RRULE where iCalendar can say its rule, else
//   its dated occurrences from `today` for one year;
// - each school holiday period is an all-day VEVENT.
// UIDs come from the table and the record's lasting content (see
// StableUid), so a second export updates instead of duplicating.
// `stamp` is the DTSTAMP (UTC). Throws Error when a table cannot be read.
QByteArray ExportAgenda(store::Database& db, const calendar::HolidayCalendar& holidays, QDate today,
                        const QDateTime& stamp);

// "<table>-<first 20 hex digits of the SHA-1 of the key parts>@velmora";
// the n-th (from 2) record with the same key gets "-n" before the "@".
QString StableUid(QStringView table, const QStringList& keyParts, int occurrence);

}  // namespace velmora::exchange

namespace velmora::exchange {

// ExportAgenda written to `path` through the whole-file writer (all or
// nothing). Throws Error with the French cause.
void ExportAgendaToFile(store::Database& db, const calendar::HolidayCalendar& holidays, QDate today,
                        const QDateTime& stamp, const QString& path);

}  // namespace velmora::exchange
