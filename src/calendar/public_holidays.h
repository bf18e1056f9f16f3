#pragma once

// Public holidays of one selected country, dated for any year from a fixed
// table of eleven countries and 47 holiday rules.

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

namespace velmora::calendar {

inline constexpr int kCountryCount = 11;
inline constexpr int kHolidayRowCount = 47;
inline constexpr int kFrance = 6;

// One row of the holiday table; number is its 1-based position.
struct HolidayRow {
    int number;
    QString code;  // "D0714", "P+39", "P    ", "9JE11"
    QString mask;  // character k is the observance in country k ("0" = not observed)
    QString name;
};
const QList<HolidayRow>& HolidayTable();  // the 47 rows in order
QString CountryName(int number);          // 1..11; blank otherwise

// The date a rule code selects in a year; null when the code is malformed or
// the day does not exist that year.
QDate HolidayRuleDate(QStringView code, int year);

// Several holidays on one day share an index: the positions p1 < p2 < p3 of
// the date-sorted list combine as p1 + 100 * p2 + 10000 * p3.
int CombineHolidayPositions(const QList<int>& positions);
QList<int> SplitHolidayIndex(int index);  // back to the positions; empty for 0

class HolidayCalendar {
public:
    HolidayCalendar();  // France selected

    // Builds the active list of country 1..11 and returns its length; any
    // other number changes nothing and returns 0.
    int SelectCountry(int number);
    int countryNumber() const { return country_; }
    QString countryName() const;
    int activeCount() const { return static_cast<int>(active_.size()); }
    QList<int> activeRows() const;  // row numbers of the active list, in table order

    // The queries date the active list for the asked year on demand and keep
    // that one year until a date of another year is asked about.
    bool IsPublicHoliday(QDate date) const;
    // 0: no holiday; the 1-based position in the year's date-sorted list;
    // combined positions when several fall on the day.
    int HolidayIndex(QDate date) const;
    // The name at that position of the current year's list; blank outside
    // 1..activeCount (so a combined index gives a blank name).
    QString HolidayName(int index) const;
    // Every name an index holds, joined by " / " (a combined index of two
    // holidays on one day gives both names).
    QString HolidayNames(int index) const;
    QString HolidayNamesOn(QDate date) const;       // HolidayNames(HolidayIndex(date))
    int cachedYear() const { return cachedYear_; }  // 0 before the first dating

private:
    struct Entry {
        int row = 0;  // 1-based row of the holiday table
        QDate date;
    };
    void dateYear(int year) const;

    int country_ = 0;
    std::vector<int> active_;           // rows, table order
    mutable std::vector<Entry> dated_;  // the cached year's entries, by date
    mutable int cachedYear_ = 0;
};

}  // namespace velmora::calendar
