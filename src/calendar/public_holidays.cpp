#include "calendar/public_holidays.h"

#include <algorithm>

#include "calendar/calendar_texts.h"
#include "calendar/date_helpers.h"

namespace velmora::calendar {

namespace {

QList<HolidayRow> BuildTable() {
    QList<HolidayRow> rows;
    rows.reserve(kHolidayRowCount);
    int number = 0;
    for (const texts::HolidayRowText& row : texts::kHolidayRows)
        rows.append({++number, QString::fromLatin1(row.code), QString::fromLatin1(row.mask),
                     QString::fromUtf16(row.name)});
    return rows;
}

int TwoDigits(QStringView text, qsizetype at) {
    if (text.size() < at + 2 || !text[at].isDigit() || !text[at + 1].isDigit()) return -1;
    return text[at].digitValue() * 10 + text[at + 1].digitValue();
}

int WeekdayOfCode(QStringView letters) {
    static constexpr const char* kDays[] = {"LU", "MA", "ME", "JE", "VE", "SA", "DI"};
    for (int i = 0; i < 7; ++i)
        if (letters == QLatin1String(kDays[i])) return i + 1;
    return 0;
}

}  // namespace

const QList<HolidayRow>& HolidayTable() {
    static const QList<HolidayRow> table = BuildTable();
    return table;
}

QString CountryName(int number) {
    if (number < 1 || number > kCountryCount) return {};
    return QString::fromUtf16(texts::kCountries[number - 1]);
}

QDate HolidayRuleDate(QStringView code, int year) {
    if (code.isEmpty() || year < 1) return {};
    const QChar kind = code[0];
    if (kind == u'D') {
        const int month = TwoDigits(code, 1);
        const int day = TwoDigits(code, 3);
        return QDate(year, month, day);  // null when the day does not exist
    }
    if (kind == u'P') {
        const QDate easter = EasterSunday(year);
        const QStringView rest = code.mid(1).trimmed();
        if (rest.isEmpty()) return easter;
        const int offset = TwoDigits(rest, 1);
        if (offset < 0 || rest.size() != 3) return {};
        if (rest[0] == u'+') return easter.addDays(offset);
        if (rest[0] == u'-') return easter.addDays(-offset);
        return {};
    }
    if (kind.isDigit() && code.size() >= 5) {
        const int weekday = WeekdayOfCode(code.mid(1, 2));
        const int month = TwoDigits(code, 3);
        if (weekday == 0 || month < 1 || month > 12) return {};
        return NthWeekdayOfMonth(kind.digitValue(), weekday, QDate(year, month, 1));
    }
    return {};
}

int CombineHolidayPositions(const QList<int>& positions) {
    // Four positions of at most 99 still fit an int; no table has more on a day.
    int index = 0;
    int factor = 1;
    for (qsizetype i = 0; i < positions.size() && i < 4; ++i) {
        index += factor * positions[i];
        factor *= 100;
    }
    return index;
}

QList<int> SplitHolidayIndex(int index) {
    QList<int> positions;
    while (index > 0) {
        positions.append(index % 100);
        index /= 100;
    }
    return positions;
}

HolidayCalendar::HolidayCalendar() { SelectCountry(kFrance); }

int HolidayCalendar::SelectCountry(int number) {
    if (number < 1 || number > kCountryCount) return 0;
    country_ = number;
    active_.clear();
    for (const HolidayRow& row : HolidayTable())
        if (row.mask.size() >= number && row.mask[number - 1] != u'0')
            active_.push_back(row.number);
    // Until a year is dated, positions follow the table order.
    dated_.clear();
    for (int row : active_) dated_.push_back({row, QDate()});
    cachedYear_ = 0;
    return activeCount();
}

QString HolidayCalendar::countryName() const { return CountryName(country_); }

QList<int> HolidayCalendar::activeRows() const {
    return QList<int>(active_.begin(), active_.end());
}

void HolidayCalendar::dateYear(int year) const {
    if (year == cachedYear_) return;
    dated_.clear();
    for (int row : active_)
        dated_.push_back({row, HolidayRuleDate(HolidayTable()[row - 1].code, year)});
    // Same-day entries keep their table order; undatable ones go last.
    std::stable_sort(dated_.begin(), dated_.end(), [](const Entry& a, const Entry& b) {
        if (!a.date.isValid() || !b.date.isValid()) return a.date.isValid() && !b.date.isValid();
        return a.date < b.date;
    });
    cachedYear_ = year;
}

bool HolidayCalendar::IsPublicHoliday(QDate date) const { return HolidayIndex(date) != 0; }

int HolidayCalendar::HolidayIndex(QDate date) const {
    if (!date.isValid()) return 0;
    dateYear(date.year());
    QList<int> positions;
    for (std::size_t i = 0; i < dated_.size(); ++i) {
        if (dated_[i].date == date)
            positions.append(static_cast<int>(i) + 1);
        else if (dated_[i].date > date)
            break;  // sorted by date; null dates only at the end
    }
    return CombineHolidayPositions(positions);
}

QString HolidayCalendar::HolidayName(int index) const {
    if (index < 1 || index > activeCount()) return {};
    return HolidayTable()[dated_[static_cast<std::size_t>(index) - 1].row - 1].name;
}

QString HolidayCalendar::HolidayNames(int index) const {
    QStringList names;
    for (int position : SplitHolidayIndex(index)) {
        const QString name = HolidayName(position);
        if (!name.isEmpty()) names.append(name);
    }
    return names.join(texts::HolidayNameJoiner());
}

QString HolidayCalendar::HolidayNamesOn(QDate date) const {
    return HolidayNames(HolidayIndex(date));
}

}  // namespace velmora::calendar
