#include "controls/stored_values.h"

namespace velmora::dataaware {

int StoredValues::indexOfValue(const QString& stored) const {
    const QString v = stored.trimmed();
    if (v.isEmpty()) return values.size() < items.size() ? static_cast<int>(values.size()) : -1;
    const int n = static_cast<int>(std::min(items.size(), values.size()));
    for (int i = 0; i < n; ++i)
        if (values.at(i) == v) return i;
    for (int i = 0; i < n; ++i)
        if (values.at(i).compare(v, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString StoredValues::valueOf(int index) const {
    return index >= 0 && index < values.size() && index < items.size() ? values.at(index)
                                                                       : QString();
}

}  // namespace velmora::dataaware
