#include "records/logic/periodic.h"

#include "calendar/calendar_texts.h"

namespace velmora::records {

QStringList PeriodicRules() {
    QStringList rules;
    for (const char16_t* rule : calendar::texts::kPeriodicRules) rules << QString::fromUtf16(rule);
    return rules;
}

std::optional<int> ReadNthDay(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.isEmpty() || t.size() > 2) return std::nullopt;
    int n = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        n = n * 10 + (c.unicode() - '0');
    }
    if (n < 1 || n > 31) return std::nullopt;
    return n;
}

}  // namespace velmora::records
