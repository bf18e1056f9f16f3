#include "calendar/annotation_scans.h"

#include <QHash>

#include "calendar/public_holidays.h"
#include "store/dataset.h"
#include "store/french.h"

namespace velmora::calendar {

namespace {

int IntOf(const QVariant& value) {
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

int IntOfText(QStringView text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}

}  // namespace

bool FeastItem::fallsOn(QDate date) const {
    return date.isValid() && dateIn(date.year()) == date;
}

std::vector<FeastItem> ReadFeasts(const store::Dataset& fetes) {
    std::vector<FeastItem> items;
    items.reserve(static_cast<std::size_t>(fetes.liveCount()));
    // The month-name lookup formats twelve dates; a table repeats few names.
    QHash<QString, int> months;
    fetes.forEach([&](const store::RecordView& record) {
        const QString mois = record.text(u"MOIS");
        auto known = months.constFind(mois);
        if (known == months.constEnd())
            known = months.insert(mois, store::MonthFromName(mois));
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
        periods.push_back(
            {record.date(u"DEBUT"), record.date(u"FIN"), record.text(u"INFOS")});
    });
    return periods;
}

bool InSchoolHolidays(const std::vector<SchoolHolidayPeriod>& periods, QDate date) {
    for (const SchoolHolidayPeriod& period : periods)
        if (period.contains(date))
            return true;
    return false;
}

bool LessonsHeldOn(const std::vector<SchoolHolidayPeriod>& periods,
                   const HolidayCalendar& holidays, QDate date) {
    return !holidays.IsPublicHoliday(date) && !InSchoolHolidays(periods, date);
}

SaintCalendar::SaintCalendar(const store::Dataset& saint) {
    std::array<bool, 12 * 31> seen{};
    saint.forEach([&](const store::RecordView& record) {
        const int month = IntOf(record.number(u"MOIS"));
        const int day = IntOf(record.number(u"JOUR"));
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return;
        const auto slot = static_cast<std::size_t>((month - 1) * 31 + day - 1);
        if (seen[slot])
            return;  // the first record of a day wins
        seen[slot] = true;
        names_[slot] = record.text(u"LIBELLE");
    });
}

QString SaintCalendar::saintOf(QDate date) const {
    if (!date.isValid())
        return {};
    return names_[static_cast<std::size_t>((date.month() - 1) * 31 + date.day() - 1)];
}

}  // namespace velmora::calendar
