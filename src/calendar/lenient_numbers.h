#pragma once

// Lenient number reading for table values: what is not a number counts as 0,
// as the calendar's rules expect of a blank or damaged field.

#include <QStringView>
#include <QVariant>

namespace velmora::calendar {

inline int IntOf(const QVariant& value) {
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

inline int IntOfText(QStringView text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}

}  // namespace velmora::calendar
