#pragma once

// Once-per-refresh forms of the annotation scans. Each reader goes through
// its table once, in physical order, into plain values (month names looked
// up, rule texts parsed); a view then tests every day it shows against
// them. Build them afresh at each refresh: they are a snapshot, not a cache.

#include <QDate>
#include <QString>
#include <array>
#include <vector>

#include "calendar/day_annotations.h"

namespace velmora::store {
class Dataset;
}

namespace velmora::calendar {

class HolidayCalendar;

struct FeastItem {
    int number = 0;     // record number, 1-based among live records
    int day = 0;        // JOUR, 0 when unreadable
    int month = 0;      // MOIS by the month-name lookup, 0 when none
    int fixedYear = 0;  // ANNEE, 0 when blank or unreadable
    bool flag = false;  // true: that year only
    QString label;      // LIBELLE
    QDate dateIn(int year) const { return FeastDate(day, month, fixedYear, flag, year); }
    bool fallsOn(QDate date) const;
};
std::vector<FeastItem> ReadFeasts(const store::Dataset& fetes);
// The items that fall on the date, in table order (what fallsOn tells item by
// item, with the date split into its parts once).
std::vector<const FeastItem*> FeastsOn(const std::vector<FeastItem>& feasts, QDate date);

struct PeriodicItem {
    int number = 0;
    PeriodicRule rule = PeriodicRule::Unknown;
    int nieme = 0;  // 0 when null
    QString label;
    bool fallsOn(const HolidayCalendar& holidays, QDate date) const {
        return PeriodicFallsOn(holidays, rule, nieme, date);
    }
};
std::vector<PeriodicItem> ReadPeriodic(const store::Dataset& periodic);
// The items that fall on the date, in table order; each rule's date in the
// month is worked out once for all items.
std::vector<const PeriodicItem*> PeriodicOn(const std::vector<PeriodicItem>& events,
                                            const HolidayCalendar& holidays, QDate date);

struct SchoolHolidayPeriod {
    QDate first;  // DEBUT
    QDate last;   // FIN
    QString label;
    bool contains(QDate date) const { return InPeriod(first, last, date); }
};
std::vector<SchoolHolidayPeriod> ReadSchoolHolidays(const store::Dataset& holidays);
bool InSchoolHolidays(const std::vector<SchoolHolidayPeriod>& periods, QDate date);
bool LessonsHeldOn(const std::vector<SchoolHolidayPeriod>& periods, const HolidayCalendar& holidays,
                   QDate date);

// The saints table by (month, day); the first record of a day wins.
class SaintCalendar {
public:
    explicit SaintCalendar(const store::Dataset& saint);
    QString saintOf(QDate date) const;  // blank when none

private:
    std::array<QString, 12 * 31> names_;
};

}  // namespace velmora::calendar
