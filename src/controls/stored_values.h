#pragma once

// A drop-down list whose items shown differ from the values stored: item i
// stores value i; items past the last value store a blank.

#include <QString>
#include <QStringList>

namespace velmora::dataaware {

struct StoredValues {
    QStringList items;
    QStringList values;

    // The item of a stored value: the exact value first, then one equal
    // without regard to case; a blank is the first item without a value.
    // -1 when none.
    int indexOfValue(const QString& stored) const;
    // What choosing an item stores ("" past the values, or for -1).
    QString valueOf(int index) const;
};

}  // namespace velmora::dataaware
