#pragma once

// The stored form of field values: raw record bytes to QVariant and back.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/dbf/dbf_table.h"

namespace velmora::dbf {

// Why a raw value cannot be read; empty when it can. Separate from the
// decoding so a scan pays for the message only on a fault.
enum class DecodeFault { None, Date, Number, Logical };

// Decodes one non-memo field. On a fault, returns an invalid QVariant and
// sets *fault.
QVariant DecodeValue(const FieldSpec& field, QByteArrayView raw, Codepage codepage,
                     DecodeFault* fault);

// The typed decoders DecodeValue is made of, for readers that want no
// QVariant. Each sets *fault (None when readable).
QDate DecodeDate(QByteArrayView raw, DecodeFault* fault);  // blank: a null date
// The same without building the QDate (blank: none), for a reader that only
// writes the date out.
struct DateParts {
    int year = 0, month = 0, day = 0;
};
std::optional<DateParts> DecodeDateParts(QByteArrayView raw, DecodeFault* fault);
struct StoredNumber {
    bool integer = false;  // read as a whole number (a field without decimals)
    qlonglong whole = 0;   // when integer
    double real = 0;       // always
};
// Blank (or dBase's '*' for a number that did not fit): none.
std::optional<StoredNumber> DecodeNumber(const FieldSpec& field, QByteArrayView raw,
                                         DecodeFault* fault);
std::optional<bool> DecodeLogical(QByteArrayView raw, DecodeFault* fault);  // blank, '?': none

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
