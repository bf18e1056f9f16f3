#pragma once

// The stored form of field values: raw record bytes to QVariant and back.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include "platform/dbf/dbf_table.h"

namespace velmora::dbf {

// Why a raw value cannot be read; empty when it can. Separate from the
// decoding so a scan pays for the message only on a fault.
enum class DecodeFault { None, Date, Number, Logical };

// Decodes one non-memo field. On a fault, returns an invalid QVariant and
// sets *fault.
QVariant DecodeValue(const FieldSpec& field, QByteArrayView raw, Codepage codepage,
                     DecodeFault* fault);

// The bytes a value takes in a record (exactly field.width bytes), or, for a
// memo field, the encoded memo text (any length). On refusal, returns an
// empty optional and puts the French reason in *refusal.
struct Encoded {
    QByteArray bytes;
    bool blank = false;  // invalid QVariant or empty memo
};
// `caption` names the field in a refusal, as the user knows it (blank: by
// its name).
std::optional<Encoded> EncodeValue(const FieldSpec& field, const QVariant& value, Codepage codepage,
                                   bool lengthPrefixedMemo, QString* refusal,
                                   const QString& caption = QString());

// Parses a memo block number as stored in the record (10 ASCII digits,
// blank-padded). Returns -1 when the text is not a number; 0 for blank.
qint64 ParseMemoBlock(QByteArrayView raw);

}  // namespace velmora::dbf
