#include "calendar/annotation_scans.h"

#include <QHash>
#include <optional>

#include "calendar/date_helpers.h"
#include "calendar/lenient_numbers.h"
#include "calendar/public_holidays.h"
#include "store/dataset.h"
#include "store/french.h"

namespace velmora::calendar {

namespace {

// Splitting a QDate into its parts is the costly step of a day's test, so
// it is done once per day and the items compare plain numbers. Same answer
// as dateIn(year) == date: dating keeps the month and the day, except a
// recurring 29 February moved to the 28th of a common year.
struct DayParts {
    explicit DayParts(QDate date) {
        if (date.isValid()) date.getDate(&year, &month, &day);
        leap = QDate::isLeapYear(year);
    }
    int year = 0;
    int month = 0;
    int day = 0;
    bool leap = false;
};

bool FallsOn(const FeastItem& item, const DayParts& on) {
    if (on.year < 1 || item.month != on.month) return false;
    if (item.flag) return item.fixedYear == on.year && item.day == on.day;
    return item.day == on.day || (item.month == 2 && item.day == 29 && on.day == 28 && !on.leap);
}

}  // namespace

bool FeastItem::fallsOn(QDate date) const { return FallsOn(*this, DayParts(date)); }

std::vector<const FeastItem*> FeastsOn(const std::vector<FeastItem>& feasts, QDate date) {
    std::vector<const FeastItem*> found;
    const DayParts on(date);
    for (const FeastItem& item : feasts)
        if (FallsOn(item, on)) found.push_back(&item);
    return found;
}

std::vector<const PeriodicItem*> PeriodicOn(const std::vector<PeriodicItem>& events,
                                            const HolidayCalendar& holidays, QDate date) {
    std::vector<const PeriodicItem*> found;
    if (!date.isValid()) return found;
    const DayParts on(date);
    const int weekday = date.dayOfWeek();
    const int monthLength = date.daysInMonth();
    // The working-day rules ask the holiday unit; only once per day.
    std::optional<bool> firstWorking;
    std::optional<bool> lastWorking;
    for (const PeriodicItem& item : events) {
        bool falls = false;
        switch (item.rule) {
            case PeriodicRule::FirstDayOfMonth:
                falls = on.day == 1;
                break;
            case PeriodicRule::LastDayOfMonth:
                falls = on.day == monthLength;
                break;
            case PeriodicRule::FirstWorkingDay:
                if (!firstWorking) firstWorking = FirstWorkingDayOfMonth(holidays, date) == date;
                falls = *firstWorking;
                break;
            case PeriodicRule::LastWorkingDay:
                if (!lastWorking) lastWorking = LastWorkingDayOfMonth(holidays, date) == date;
                falls = *lastWorking;
                break;
            case PeriodicRule::NthDayOfMonth:
                falls = qBound(1, item.nieme, monthLength) == on.day;
                break;
            case PeriodicRule::Unknown:
                break;
            default:  // weekly
                falls = weekday == static_cast<int>(item.rule) + 1;
                break;
        }
        if (falls) found.push_back(&item);
    }
    return found;
}

std::vector<FeastItem> ReadFeasts(const store::Dataset& fetes) {
    std::vector<FeastItem> items;
    items.reserve(static_cast<std::size_t>(fetes.liveCount()));
    // The month-name lookup formats twelve dates; a table repeats few names.
    QHash<QString, int> months;
    fetes.forEach([&](const store::RecordView& record) {
        const QString mois = record.text(u"MOIS");
        auto known = months.constFind(mois);
        if (known == months.constEnd()) known = months.insert(mois, store::MonthFromName(mois));
        items.push_back({record.number(), IntOfText(record.text(u"JOUR")), known.value(),
                         IntOfText(record.text(u"ANNEE")), record.boolean(u"FLAG"),
                         record.text(u"LIBELLE")});
    });
    return items;
}

std::vector<PeriodicItem> ReadPeriodic(const store::Dataset& periodic) {
    std::vector<PeriodicItem> items;
    items.reserve(static_cast<std::size_t>(periodic.liveCount()));
    periodic.forEach([&](const store::RecordView& record) {
        items.push_back({record.number(), ParsePeriodicRule(record.text(u"PERIODE")),
                         IntOf(record.number(u"NIEME")), record.text(u"LIBELLE")});
    });
    return items;
}

std::vector<SchoolHolidayPeriod> ReadSchoolHolidays(const store::Dataset& holidays) {
    std::vector<SchoolHolidayPeriod> periods;
    periods.reserve(static_cast<std::size_t>(holidays.liveCount()));
    holidays.forEach([&](const store::RecordView& record) {
        periods.push_back({record.date(u"DEBUT"), record.date(u"FIN"), record.text(u"INFOS")});
    });
    return periods;
}

bool InSchoolHolidays(const std::vector<SchoolHolidayPeriod>& periods, QDate date) {
    for (const SchoolHolidayPeriod& period : periods)
        if (period.contains(date)) return true;
    return false;
}

bool LessonsHeldOn(const std::vector<SchoolHolidayPeriod>& periods, const HolidayCalendar& holidays,
                   QDate date) {
    return !holidays.IsPublicHoliday(date) && !InSchoolHolidays(periods, date);
}

SaintCalendar::SaintCalendar(const store::Dataset& saint) {
    std::array<bool, 12 * 31> seen{};
    saint.forEach([&](const store::RecordView& record) {
        const int month = IntOf(record.number(u"MOIS"));
        const int day = IntOf(record.number(u"JOUR"));
        if (month < 1 || month > 12 || day < 1 || day > 31) return;
        const auto slot = static_cast<std::size_t>((month - 1) * 31 + day - 1);
        if (seen[slot]) return;  // the first record of a day wins
        seen[slot] = true;
        names_[slot] = record.text(u"LIBELLE");
    });
}

QString SaintCalendar::saintOf(QDate date) const {
    if (!date.isValid()) return {};
    int month = 0;
    int day = 0;
    date.getDate(nullptr, &month, &day);
    return names_[static_cast<std::size_t>((month - 1) * 31 + day - 1)];
}

}  // namespace velmora::calendar
