#include "platform/dbf/dbf_values.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/dbf/codepage.h"
#include "platform/dbf/dbf_texts.h"

namespace velmora::dbf {

namespace {

bool IsBlank(QByteArrayView raw) {
    for (char c : raw)
        if (c != ' ' && c != '\0') return false;
    return true;
}

QByteArrayView Trimmed(QByteArrayView raw) {
    qsizetype begin = 0, end = raw.size();
    while (begin < end && (raw[begin] == ' ' || raw[begin] == '\0')) ++begin;
    while (end > begin && (raw[end - 1] == ' ' || raw[end - 1] == '\0')) --end;
    return raw.sliced(begin, end - begin);
}

// A plain decimal: optional sign, digits, optional point and digits. dBase
// writers never use exponents or thousands separators.
bool IsDecimal(QByteArrayView text, bool* hasPoint) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    int digits = 0;
    *hasPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !*hasPoint) {
            *hasPoint = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

int DigitAt(QByteArrayView raw, int i) {
    const char c = raw[i];
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

std::optional<DateParts> DecodeDateParts(QByteArrayView raw, DecodeFault* fault) {
    *fault = DecodeFault::None;
    if (raw.size() == 8 && raw[0] >= '0' && raw[0] <= '9') {
        // The stored form: eight digits, a valid date of a year from 1.
        int n[8];
        bool digits = true;
        for (int i = 0; i < 8; ++i) digits = digits && (n[i] = DigitAt(raw, i)) >= 0;
        if (digits) {
            const DateParts date{n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5],
                                 n[6] * 10 + n[7]};
            if (date.year > 0 && QDate::isValid(date.year, date.month, date.day)) return date;
        }
        *fault = DecodeFault::Date;
        return std::nullopt;
    }
    if (IsBlank(raw)) return std::nullopt;
    *fault = DecodeFault::Date;
    return std::nullopt;
}

QDate DecodeDate(QByteArrayView raw, DecodeFault* fault) {
    const std::optional<DateParts> date = DecodeDateParts(raw, fault);
    return date ? QDate(date->year, date->month, date->day) : QDate();
}

std::optional<StoredNumber> DecodeNumber(const FieldSpec& field, QByteArrayView raw,
                                         DecodeFault* fault) {
    *fault = DecodeFault::None;
    const QByteArrayView text = Trimmed(raw);
    if (text.isEmpty()) return std::nullopt;
    // A field of '*' is dBase's mark for a number that did not fit, and the
    // NULL of shapelib and GDAL: no value either way.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == '*'; })) return std::nullopt;
    bool hasPoint = false;
    bool ok = false;
    if (IsDecimal(text, &hasPoint)) {
        if (field.decimals > 0) {
            const double v = text.toDouble(&ok);
            if (ok) return StoredNumber{false, 0, v};
        } else if (!hasPoint) {
            // Up to 18 digits without a sign fit a qlonglong as they stand.
            qlonglong v = 0;
            const bool negative = text[0] == '-';
            const qsizetype from = text[0] == '-' || text[0] == '+' ? 1 : 0;
            if (text.size() - from <= 18) {
                for (qsizetype i = from; i < text.size(); ++i) v = v * 10 + (text[i] - '0');
                if (negative) v = -v;
                return StoredNumber{true, v, double(v)};
            }
            v = text.toLongLong(&ok);
            if (ok) return StoredNumber{true, v, double(v)};
        } else {
            // Some writers put "12.0" in a field without decimals.
            const double v = text.toDouble(&ok);
            if (ok && v == std::floor(v) && std::fabs(v) < 1e15) {
                const auto n = static_cast<qlonglong>(v);
                return StoredNumber{true, n, double(n)};
            }
        }
    }
    *fault = DecodeFault::Number;
    return std::nullopt;
}

std::optional<bool> DecodeLogical(QByteArrayView raw, DecodeFault* fault) {
    *fault = DecodeFault::None;
    const char c = raw.isEmpty() ? ' ' : raw[0];
    switch (c) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return true;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return false;
        case '?':
        case ' ':
        case '\0':
            return std::nullopt;
        default:
            *fault = DecodeFault::Logical;
            return std::nullopt;
    }
}

namespace {

bool IsNumberType(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

bool IsIntegerType(const QVariant& v) {
    return IsNumberType(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

QByteArray RightAligned(const QByteArray& text, int width) {
    return QByteArray(width - text.size(), ' ') + text;
}

std::optional<Encoded> Refuse(QString* refusal, QString why) {
    if (refusal) *refusal = std::move(why);
    return std::nullopt;
}

texts::FieldNoun Noun(const FieldSpec& field, const QString& caption) {
    return {field.name, caption};
}

std::optional<Encoded> EncodeNumber(const FieldSpec& field, const QVariant& value,
                                    const QString& caption, QString* refusal) {
    if (!IsNumberType(value)) return Refuse(refusal, texts::NotANumber(Noun(field, caption)));
    QByteArray text;
    if (IsIntegerType(value)) {
        text = value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong
                   ? QByteArray::number(value.toULongLong())
                   : QByteArray::number(value.toLongLong());
        if (field.decimals > 0) text += '.' + QByteArray(field.decimals, '0');
    } else {
        const double v = value.toDouble();
        if (!std::isfinite(v)) return Refuse(refusal, texts::NotANumber(Noun(field, caption)));
        const double scale = std::pow(10.0, field.decimals);
        const double rounded = std::round(v * scale) / scale;
        // Rounding away a digit the user gave would change the value silently.
        if (std::fabs(rounded - v) > 1e-9 * std::max(1.0, std::fabs(v)))
            return Refuse(refusal,
                          texts::TooManyDecimals(Noun(field, caption), QString::number(v, 'g', 15),
                                                 field.decimals));
        text = QByteArray::number(rounded, 'f', field.decimals);
        if (text.startsWith('-') && rounded == 0) text.remove(0, 1);
    }
    if (text.size() > field.width)
        return Refuse(refusal, texts::NumberTooWide(Noun(field, caption), QString::fromLatin1(text),
                                                    field.width));
    return Encoded{RightAligned(text, field.width), false};
}

std::optional<Encoded> EncodeText(const FieldSpec& field, const QVariant& value, Codepage codepage,
                                  bool lengthPrefixedMemo, const QString& caption,
                                  QString* refusal) {
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QChar)
        return Refuse(refusal, texts::NotAText(Noun(field, caption)));
    const QString text = value.toString();
    QString bad;
    auto bytes = Encode(text, codepage, &bad);
    if (!bytes) return Refuse(refusal, texts::Unencodable(Noun(field, caption), bad));
    if (field.type == FieldType::Memo) {
        // In the dBase III layout 0x1A ends the memo text: it would cut it.
        if (!lengthPrefixedMemo && bytes->contains('\x1a'))
            return Refuse(refusal, texts::Unencodable(Noun(field, caption), QString(QChar(0x1a))));
        return Encoded{*bytes, bytes->isEmpty()};
    }
    if (bytes->size() > field.width)
        return Refuse(refusal, texts::TooLong(Noun(field, caption), field.width));
    bytes->append(QByteArray(field.width - bytes->size(), ' '));
    return Encoded{*bytes, false};
}

}  // namespace

QVariant DecodeValue(const FieldSpec& field, QByteArrayView raw, Codepage codepage,
                     DecodeFault* fault) {
    *fault = DecodeFault::None;
    switch (field.type) {
        case FieldType::Character: {
            qsizetype end = raw.size();
            while (end > 0 && (raw[end - 1] == ' ' || raw[end - 1] == '\0')) --end;
            return Decode(raw.first(end), codepage);
        }
        case FieldType::Date: {
            const QDate date = DecodeDate(raw, fault);
            if (*fault != DecodeFault::None) return {};
            return date;
        }
        case FieldType::Logical: {
            const std::optional<bool> b = DecodeLogical(raw, fault);
            return b ? QVariant(*b) : QVariant();
        }
        case FieldType::Numeric:
        case FieldType::Float: {
            const std::optional<StoredNumber> n = DecodeNumber(field, raw, fault);
            if (!n) return {};
            if (!n->integer) return n->real;
            return field.width > 9 ? QVariant(n->whole) : QVariant(int(n->whole));
        }
        case FieldType::Memo:
            break;
    }
    return {};
}

std::optional<Encoded> EncodeValue(const FieldSpec& field, const QVariant& value, Codepage codepage,
                                   bool lengthPrefixedMemo, QString* refusal,
                                   const QString& caption) {
    if (!value.isValid()) {
        if (field.type == FieldType::Memo) return Encoded{QByteArray(), true};
        return Encoded{QByteArray(field.width, ' '), true};
    }
    switch (field.type) {
        case FieldType::Character:
        case FieldType::Memo:
            return EncodeText(field, value, codepage, lengthPrefixedMemo, caption, refusal);
        case FieldType::Date: {
            QDate date;
            if (value.typeId() == QMetaType::QDate)
                date = value.toDate();
            else if (value.typeId() == QMetaType::QDateTime)
                date = value.toDateTime().date();
            else
                return Refuse(refusal, texts::NotADate(Noun(field, caption)));
            if (date.isNull()) return Encoded{QByteArray(field.width, ' '), true};
            if (!date.isValid() || date.year() < 1 || date.year() > 9999)
                return Refuse(refusal, texts::DateOutOfRange(Noun(field, caption)));
            return Encoded{date.toString(QStringLiteral("yyyyMMdd")).toLatin1(), false};
        }
        case FieldType::Logical:
            if (value.typeId() != QMetaType::Bool)
                return Refuse(refusal, texts::NotABoolean(Noun(field, caption)));
            return Encoded{QByteArray(1, value.toBool() ? 'T' : 'F'), false};
        case FieldType::Numeric:
        case FieldType::Float:
            return EncodeNumber(field, value, caption, refusal);
    }
    return Refuse(refusal, texts::NotAText(Noun(field, caption)));
}

qint64 ParseMemoBlock(QByteArrayView raw) {
    const QByteArrayView text = Trimmed(raw);
    if (text.isEmpty()) return 0;
    qint64 n = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || n > (std::numeric_limits<qint64>::max() / 10 - 10)) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace velmora::dbf
