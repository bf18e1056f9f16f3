#pragma once

// The one filter form the pages use: FIELD='value', quotes doubled inside.
// Parsed, never evaluated.

#include <QString>
#include <optional>

namespace velmora::store {

struct FieldFilter {
    QString field;  // as written (field names are matched without regard to case)
    QString value;
};

// nullopt when the expression is malformed; a filter with an empty field
// when the expression is blank (no filter).
std::optional<FieldFilter> ParseFilter(QStringView expression);

}  // namespace velmora::store
