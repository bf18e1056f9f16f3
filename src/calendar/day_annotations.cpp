#include "calendar/day_annotations.h"

#include "calendar/calendar_texts.h"
#include "calendar/date_helpers.h"
#include "calendar/lenient_numbers.h"
#include "calendar/public_holidays.h"
#include "store/dataset.h"
#include "store/french.h"

namespace velmora::calendar {

namespace {

QString DropZeroMinutes(QString hour) {
    const qsizetype h = hour.indexOf(u'h');
    if (h >= 0 && QStringView(hour).mid(h + 1) == u"00") hour.truncate(h + 1);
    return hour;
}

QString BlankLeadingZero(QString hour) {
    if (hour.startsWith(u'0')) hour[0] = u' ';
    return hour;
}

QString ShortHour(QStringView hour) { return BlankLeadingZero(DropZeroMinutes(hour.toString())); }

QDate ClockChangeNoticeDay(const QTimeZone::OffsetData& transition, int offsetBefore) {
    // The notice goes on the day whose night holds the change: the change's
    // wall-clock time before it, less twelve hours, falls on that day
    // (02:00 on Sunday and 23:00 on Saturday both give Saturday).
    const QDateTime before = transition.atUtc.toOffsetFromUtc(offsetBefore);
    return before.addSecs(-12 * 3600).date();
}

}  // namespace

QString SaintOfDay(const store::Dataset& saint, QDate date) {
    QString name;
    if (!date.isValid()) return name;
    bool found = false;
    saint.forEach([&](const store::RecordView& record) {
        if (found) return;
        if (IntOf(record.number(u"MOIS")) == date.month() &&
            IntOf(record.number(u"JOUR")) == date.day()) {
            found = true;
            name = record.text(u"LIBELLE");
        }
    });
    return name;
}

QString TodaySaintText(const store::Dataset& saint, const HolidayCalendar& holidays, QDate date) {
    // Both names when two holidays share the day: HolidayName alone would
    // give a blank for their combined index.
    if (holidays.IsPublicHoliday(date)) return holidays.HolidayNamesOn(date);
    return SaintOfDay(saint, date);
}

QDate FeastDate(int day, int month, int fixedYear, bool flag, int year) {
    const int y = flag ? fixedYear : year;
    if (y < 1 || month < 1 || month > 12 || day < 1) return {};
    if (!flag && month == 2 && day == 29 && !QDate::isLeapYear(y))
        day = 28;                 // a recurring 29 February still shows in common years
    return QDate(y, month, day);  // null when the day does not exist
}

QDate FeastDate(QStringView jour, QStringView mois, QStringView annee, bool flag, int year) {
    return FeastDate(IntOfText(jour), store::MonthFromName(mois), IntOfText(annee), flag, year);
}

QDate FeastDate(const store::RecordView& fete, int year) {
    return FeastDate(fete.text(u"JOUR"), fete.text(u"MOIS"), fete.text(u"ANNEE"),
                     fete.boolean(u"FLAG"), year);
}

bool FeastFallsOn(const store::RecordView& fete, QDate date) {
    if (!date.isValid()) return false;
    // The month-name lookup is the costly part; most records already fail on
    // the day (which dating keeps, bar a 29 February moved to the 28th).
    const int day = IntOfText(fete.text(u"JOUR"));
    if (day != date.day() && !(day == 29 && date.day() == 28)) return false;
    return FeastDate(fete, date.year()) == date;
}

PeriodicRule ParsePeriodicRule(QStringView text) {
    for (int i = 0; i < 12; ++i)
        if (text.compare(QStringView(texts::kPeriodicRules[i]), Qt::CaseInsensitive) == 0)
            return static_cast<PeriodicRule>(i);
    return PeriodicRule::Unknown;
}

QString PeriodicRuleText(PeriodicRule rule) {
    const int i = static_cast<int>(rule);
    return i >= 0 && i < 12 ? QString::fromUtf16(texts::kPeriodicRules[i]) : QString();
}

bool IsWeeklyRule(PeriodicRule rule) {
    return static_cast<int>(rule) <= static_cast<int>(PeriodicRule::EverySunday);
}
bool IsWeeklyRule(QStringView text) { return IsWeeklyRule(ParsePeriodicRule(text)); }

QDate PeriodicRuleDate(const HolidayCalendar& holidays, PeriodicRule rule, int n, QDate date) {
    if (!date.isValid()) return {};
    switch (rule) {
        case PeriodicRule::FirstDayOfMonth:
            return FirstDayOfMonth(date);
        case PeriodicRule::LastDayOfMonth:
            return LastDayOfMonth(date);
        case PeriodicRule::FirstWorkingDay:
            return FirstWorkingDayOfMonth(holidays, date);
        case PeriodicRule::LastWorkingDay:
            return LastWorkingDayOfMonth(holidays, date);
        case PeriodicRule::NthDayOfMonth:
            return QDate(date.year(), date.month(), qBound(1, n, date.daysInMonth()));
        default:
            return {};  // weekly rules and unknown texts select no date
    }
}

QDate PeriodicRuleDate(const HolidayCalendar& holidays, QStringView rule, int n, QDate date) {
    return PeriodicRuleDate(holidays, ParsePeriodicRule(rule), n, date);
}

bool PeriodicFallsOn(const HolidayCalendar& holidays, PeriodicRule rule, int nieme, QDate date) {
    if (!date.isValid() || rule == PeriodicRule::Unknown) return false;
    if (IsWeeklyRule(rule)) return date.dayOfWeek() == static_cast<int>(rule) + 1;
    return PeriodicRuleDate(holidays, rule, nieme, date) == date;
}

bool PeriodicFallsOn(const HolidayCalendar& holidays, const store::RecordView& periodic,
                     QDate date) {
    return PeriodicFallsOn(holidays, ParsePeriodicRule(periodic.text(u"PERIODE")),
                           IntOf(periodic.number(u"NIEME")), date);
}

bool InPeriod(QDate first, QDate last, QDate date) {
    return first.isValid() && last.isValid() && date.isValid() && first <= date && date <= last;
}

bool InSchoolHolidays(const store::Dataset& holidays, QDate date) {
    bool found = false;
    holidays.forEach([&](const store::RecordView& record) {
        if (!found) found = InPeriod(record.date(u"DEBUT"), record.date(u"FIN"), date);
    });
    return found;
}

bool LessonsHeldOn(const store::Dataset& schoolHolidays, const HolidayCalendar& holidays,
                   QDate date) {
    return !holidays.IsPublicHoliday(date) && !InSchoolHolidays(schoolHolidays, date);
}

QString FixedRuleDaylightSavingNotice(QDate date) {
    if (!date.isValid()) return {};
    // The change happens in the night before the month's last Sunday.
    const QDate eve = date.addDays(1);
    if (eve.month() == 3 && eve == NthWeekdayOfMonth(6, 7, eve)) return texts::SummerTimeNotice();
    if (eve.month() == 10 && eve == NthWeekdayOfMonth(6, 7, eve)) return texts::WinterTimeNotice();
    return {};
}

QString DaylightSavingNotice(QDate date, const QTimeZone& zone) {
    if (!date.isValid()) return {};
    if (!zone.isValid() || !zone.hasTransitions()) return FixedRuleDaylightSavingNotice(date);
    // The first change after noon of the day before can be the only one
    // whose notice falls on this day.
    const QDateTime from(date.addDays(-1), QTime(12, 0), Qt::UTC);
    const QTimeZone::OffsetData next = zone.nextTransition(from);
    if (!next.atUtc.isValid()) return {};
    const QTimeZone::OffsetData previous = zone.previousTransition(next.atUtc);
    const int offsetBefore =
        previous.atUtc.isValid() ? previous.offsetFromUtc : zone.standardTimeOffset(next.atUtc);
    if (next.offsetFromUtc == offsetBefore) return {};
    if (ClockChangeNoticeDay(next, offsetBefore) != date) return {};
    return next.offsetFromUtc > offsetBefore ? texts::SummerTimeNotice()
                                             : texts::WinterTimeNotice();
}

const QTimeZone& FrenchTimeZone() {
    static const QTimeZone paris("Europe/Paris");
    return paris;
}

QString DaylightSavingNotice(QDate date) { return DaylightSavingNotice(date, FrenchTimeZone()); }

QString TaskTimeText(QStringView start, QStringView end) {
    // Stored hour texts come blank-padded; only their content counts.
    start = start.trimmed();
    end = end.trimmed();
    if (start != end) return ShortHour(start) % texts::TimeRangeJoiner() % ShortHour(end) % u' ';
    if (!start.isEmpty() && start != u"00h00") return ShortHour(start) % u' ';
    return {};
}

}  // namespace velmora::calendar
