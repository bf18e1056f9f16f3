#pragma once

// What the calendar attaches to a date besides tasks: saint, feasts,
// periodic events, school holidays, lessons, daylight-saving notices, and
// the text that presents a task's hours. Every view asks here so that all
// of them agree. Nothing is cached; the table overloads scan in physical
// order (see annotation_scans.h for the once-per-refresh form).

#include <QDate>
#include <QString>
#include <QTimeZone>

namespace velmora::store {
class Dataset;
class RecordView;
}  // namespace velmora::store

namespace velmora::calendar {

class HolidayCalendar;

// Saint of the day: LIBELLE of the first saint record whose MOIS and JOUR
// are the date's month and day; blank when none.
QString SaintOfDay(const store::Dataset& saint, QDate date);
// The holiday's name(s) on a public holiday, else the saint of the day.
QString TodaySaintText(const store::Dataset& saint, const HolidayCalendar& holidays, QDate date);

// A feast's date in a year: ANNEE when flag is true, else the given year.
// A recurring (flag false) 29 February is dated 28 February in a common
// year. Null when it cannot be dated: month 0, a day that does not exist
// that year, a missing or unreadable day or year.
QDate FeastDate(int day, int month, int fixedYear, bool flag, int year);
// From the stored texts: JOUR, MOIS (long month name), ANNEE.
QDate FeastDate(QStringView jour, QStringView mois, QStringView annee, bool flag, int year);
QDate FeastDate(const store::RecordView& fete, int year);
bool FeastFallsOn(const store::RecordView& fete, QDate date);

// The twelve periodic rules, in the order of the editor's list.
enum class PeriodicRule {
    EveryMonday,
    EveryTuesday,
    EveryWednesday,
    EveryThursday,
    EveryFriday,
    EverySaturday,
    EverySunday,
    FirstDayOfMonth,
    LastDayOfMonth,
    FirstWorkingDay,
    LastWorkingDay,
    NthDayOfMonth,
    Unknown
};
PeriodicRule ParsePeriodicRule(QStringView text);  // without regard to case
QString PeriodicRuleText(PeriodicRule rule);       // blank for Unknown
bool IsWeeklyRule(PeriodicRule rule);
bool IsWeeklyRule(QStringView text);

// The date the rule selects in the date's month; null ("no date") for the
// weekly rules and unknown texts.
QDate PeriodicRuleDate(const HolidayCalendar& holidays, PeriodicRule rule, int n, QDate date);
QDate PeriodicRuleDate(const HolidayCalendar& holidays, QStringView rule, int n, QDate date);
// Weekly rules fall on their weekday; the others when the rule's date in the
// month is that day. nieme: NIEME, 0 when null.
bool PeriodicFallsOn(const HolidayCalendar& holidays, PeriodicRule rule, int nieme, QDate date);
bool PeriodicFallsOn(const HolidayCalendar& holidays, const store::RecordView& periodic,
                     QDate date);

// DEBUT <= date <= FIN, both days included; a period with a blank end, or
// whose end is before its start, holds no date.
bool InPeriod(QDate first, QDate last, QDate date);
bool InSchoolHolidays(const store::Dataset& holidays, QDate date);
// False on a public holiday and in school holidays.
bool LessonsHeldOn(const store::Dataset& schoolHolidays, const HolidayCalendar& holidays,
                   QDate date);

// The summer-time notice on the day before a change of the clocks to
// summer time, the winter-time notice on the day before a change back,
// both from the time-zone database's transitions of Europe/Paris; blank
// otherwise. Both begin with the six-character item code of the Today list.
// Where the system has no time-zone data (an invalid zone, or one without
// transitions) the fixed rule stands: the eves of March's and October's
// last Sundays.
QString DaylightSavingNotice(QDate date);
QString DaylightSavingNotice(QDate date, const QTimeZone& zone);
QString FixedRuleDaylightSavingNotice(QDate date);
// Europe/Paris, read once from the system's time-zone database.
const QTimeZone& FrenchTimeZone();

// " 8h à 10h30 " for 08h00..10h30, "14h " for 14h00..14h00, " 9h15 " for
// 09h15..09h15, blank when there is no start.
QString TaskTimeText(QStringView start, QStringView end);

}  // namespace velmora::calendar
