#include "school/logic/holidays.h"

namespace velmora::school {

bool HolidayPeriodAccepted(const QDate& first, const QDate& last) {
    return first.isValid() && last.isValid() && first <= last;
}

}  // namespace velmora::school
