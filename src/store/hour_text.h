#pragma once

#include <QString>
#include <QTime>
#include <optional>

namespace velmora::store {

// Hour texts: "08h30", "24h00". Readers accept one or two hour digits.
struct HourMinute {
    int hour = 0;
    int minute = 0;
};
std::optional<HourMinute> ParseHourText(QStringView text);  // nullopt when blank or malformed
QString HourText(int hour, int minute);                     // two-digit hour
QString HourTextOfQuarter(int quarter);                     // 0..96; 96 is "24h00"

// Quarter indexes 0..96.
int QuarterIndex(int hour, int minute);  // hour*4 + minute/15
std::optional<int> QuarterIndex(QStringView hourText);
// The quarters a span covers: [first, last]; empty (nullopt) when last < first.
struct QuarterSpan {
    int first = 0;
    int last = 0;
};
std::optional<QuarterSpan> SpanOf(QStringView start, QStringView end);

}  // namespace velmora::store
