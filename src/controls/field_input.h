#pragma once

// Between what a user types or sees and what a field stores.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/dbf/dbf_table.h"

namespace velmora::dataaware {

// A typed date: day, month and year separated by '/', '.', '-' or blanks.
// A year of one or two digits is taken in 2000..2099. With yearOptional,
// "14/07" is that day of today's year. Null when not a date (31/02 included).
QDate ParseDateInput(QStringView text, const QDate& today, bool yearOptional);

// A typed number, with a comma or a point before the decimals; nullopt when
// blank or not a number.
std::optional<double> ParseNumberInput(QStringView text);

// A number as the French user reads it: comma, the given decimals.
QString FormatNumber(double value, int decimals);

// A stored value as controls and grids show it: texts right-trimmed, dates
// "dd/MM/yyyy", numbers with the field's decimals and a comma, logicals
// "Oui"/"Non", blank as "".
QString DisplayText(const dbf::FieldSpec& field, const QVariant& stored);

// What a typed text stores in a field (grid cells). A blank gives a blank.
struct InputValue {
    QVariant value;
    QString error;  // French sentence when the text is not of the field's type
};
InputValue ValueFromInput(const dbf::FieldSpec& field, const QString& text, const QDate& today);

}  // namespace velmora::dataaware
