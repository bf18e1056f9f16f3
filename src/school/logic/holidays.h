#pragma once

#include <QDate>

namespace velmora::school {

// A school-holiday period may be stored when both days are given and the
// last is not before the first (a one-day period is fine).
bool HolidayPeriodAccepted(const QDate& first, const QDate& last);

}  // namespace velmora::school
