#include "school/logic/timetable.h"

#include <algorithm>

#include "school/logic/school_texts.h"
#include "store/edit_session.h"
#include "store/hour_text.h"

namespace velmora::school {

namespace {

const QString kJour = QStringLiteral("JOUR");
const QString kDebut = QStringLiteral("DEBUT");
const QString kFin = QStringLiteral("FIN");

std::optional<int> Minutes(const QString& text) {
    const auto hm = store::ParseHourText(text);
    if (!hm) return std::nullopt;
    return hm->hour * 60 + hm->minute;
}

}  // namespace

QString DayFilter(int day) { return QStringLiteral("JOUR='%1'").arg(day); }

std::vector<DayInterval> DayIntervals(const store::Dataset& horaires, int day, int exceptRecNo) {
    std::vector<DayInterval> out;
    const QString code = QString::number(day);
    const int jour = horaires.fieldIndex(kJour);
    const int debut = horaires.fieldIndex(kDebut);
    const int fin = horaires.fieldIndex(kFin);
    horaires.forEach([&](const store::RecordView& r) {
        if (r.number() == exceptRecNo || r.text(jour).trimmed() != code) return;
        DayInterval i;
        i.recNo = r.number();
        const auto s = Minutes(r.text(debut));
        const auto e = Minutes(r.text(fin));
        if (s && e) {
            i.start = *s;
            i.end = *e;
            i.used = true;
        }
        out.push_back(i);
    });
    return out;
}

int ClassCount(const store::Dataset& horaires, int day) {
    return static_cast<int>(DayIntervals(horaires, day, 0).size());
}

bool CanAddClass(const store::Dataset& horaires, int day) {
    return ClassCount(horaires, day) < kClassesPerDay;
}

bool Conflicts(const std::vector<DayInterval>& day, int ns, int ne) {
    if (ns == ne) return true;
    return std::any_of(day.begin(), day.end(), [&](const DayInterval& i) {
        if (!i.used) return false;
        return (ns >= i.start && ns < i.end) || (ne > i.start && ne <= i.end) ||
               (ns < i.start && ne > i.end);
    });
}

QString TimesRefusal(const std::vector<DayInterval>& day, const ClassTimes& t) {
    if (!t.startHour || !t.startMinute || !t.endHour || !t.endMinute) return texts::kEmptyTime;
    const int ns = *t.startHour * 60 + *t.startMinute;
    const int ne = *t.endHour * 60 + *t.endMinute;
    if (ne < ns) return texts::kEndBeforeStart;
    if (Conflicts(day, ns, ne)) return texts::kOverlap;
    return {};
}

void SortTimetable(store::Dataset& horaires) {
    QList<int> order;
    QStringList keys;
    const int debut = horaires.fieldIndex(kDebut);
    horaires.forEach([&](const store::RecordView& r) {
        order.append(r.number());
        keys.append(r.text(debut));
    });
    // Record numbers run from 1 in table order, so keys[n - 1] is n's.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return keys[a - 1] < keys[b - 1]; });
    if (std::is_sorted(order.begin(), order.end())) return;  // already in order
    store::EditSession batch(horaires, store::EditSession::Kind::Batch);
    horaires.reorder(order);
    batch.commit();
}

std::optional<int> HolidayGridOfToday(const store::Dataset& holidays, const QDate& today) {
    const int weekday = today.dayOfWeek();
    if (weekday < 1 || weekday > kSchoolDays) return std::nullopt;
    bool within = false;
    const int debut = holidays.fieldIndex(kDebut);
    const int fin = holidays.fieldIndex(kFin);
    holidays.forEach([&](const store::RecordView& r) {
        const QDate first = r.date(debut), last = r.date(fin);
        within = within || (first.isValid() && last.isValid() && today >= first && today <= last);
    });
    if (!within) return std::nullopt;
    return weekday - 1;
}

}  // namespace velmora::school
