#include "store/hour_text.h"

namespace velmora::store {

namespace {
bool AllDigits(QStringView s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return !s.isEmpty();
}
}  // namespace

std::optional<HourMinute> ParseHourText(QStringView text) {
    const QStringView t = text.trimmed();
    const qsizetype h = t.indexOf(u'h');
    if (h < 1 || h > 2) return std::nullopt;
    const QStringView hours = t.left(h);
    const QStringView minutes = t.mid(h + 1);
    if (!AllDigits(hours) || minutes.size() != 2 || !AllDigits(minutes)) return std::nullopt;
    const int hour = hours.toInt();
    const int minute = minutes.toInt();
    if (hour > 24 || minute > 59 || (hour == 24 && minute != 0)) return std::nullopt;
    return HourMinute{hour, minute};
}

QString HourText(int hour, int minute) {
    return QStringLiteral("%1h%2")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

QString HourTextOfQuarter(int quarter) { return HourText(quarter / 4, 15 * (quarter % 4)); }

int QuarterIndex(int hour, int minute) { return hour * 4 + minute / 15; }

std::optional<int> QuarterIndex(QStringView hourText) {
    const auto hm = ParseHourText(hourText);
    if (!hm) return std::nullopt;
    return QuarterIndex(hm->hour, hm->minute);
}

std::optional<QuarterSpan> SpanOf(QStringView start, QStringView end) {
    const auto s = ParseHourText(start);
    const auto e = ParseHourText(end);
    if (!s || !e) return std::nullopt;
    const int first = QuarterIndex(s->hour, s->minute);
    // The end's own quarter is covered only when the end reaches into it.
    int last = QuarterIndex(e->hour, e->minute);
    if (e->minute % 15 == 0) --last;
    if (last < first) return std::nullopt;
    return QuarterSpan{first, last};
}

}  // namespace velmora::store
