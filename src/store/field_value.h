#pragma once

// How the store compares and shows field values, whatever the field type.

#include <QString>
#include <QVariant>

#include "platform/dbf/dbf_table.h"

namespace velmora::store {

// C and M as stored without trailing blanks; D as "dd/MM/yyyy"; N with the
// field's decimals ("12.50"); L as "T" or "F"; blank as "".
QString TextOf(const dbf::FieldSpec& field, const QVariant& stored);

// Whether a stored value equals a wanted one: texts compared without trailing
// blanks, dates as dates, numbers as numbers (to the field's decimals),
// logicals as truth values. A wanted value that cannot be read as the field's
// type matches nothing; a blank matches a blank.
bool SameValue(const dbf::FieldSpec& field, const QVariant& stored, const QVariant& wanted,
               bool caseInsensitive);

// A value as the buffer keeps it before posting: C texts lose trailing blanks,
// date-times become dates, typed texts become the field's type ("12,5" for a
// number, "04/05/2026" for a date, "" for a blank). Anything else is left for
// the engine to judge.
QVariant Normalized(const dbf::FieldSpec& field, const QVariant& value);

}  // namespace velmora::store
