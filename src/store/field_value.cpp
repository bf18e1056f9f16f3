#include "store/field_value.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <optional>

#include "store/french.h"

namespace velmora::store {

namespace {

using dbf::FieldType;

QString RightTrimmed(QString s) {
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == u' ') --end;
    s.truncate(end);
    return s;
}

bool IsBlank(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString().trimmed().isEmpty();
        case QMetaType::QDate:
            return v.toDate().isNull();
        case QMetaType::QDateTime:
            return v.toDateTime().isNull();
        default:
            return false;
    }
}

std::optional<QDate> AsDate(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QDate:
            return v.toDate();
        case QMetaType::QDateTime:
            return v.toDateTime().date();
        case QMetaType::QString: {
            const QString t = v.toString().trimmed();
            QDate d = ParseShortDate(t);
            if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
            if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
            if (d.isValid()) return d;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::optional<double> AsNumber(const QVariant& v) {
    bool ok = false;
    double d = 0;
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        t.replace(u',', u'.');
        d = t.toDouble(&ok);
    } else if (v.canConvert<double>() && v.typeId() != QMetaType::Bool) {
        d = v.toDouble(&ok);
    }
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<bool> AsBool(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toUpper();
        if (t == u"T" || t == u"Y" || t == u"O" || t == u"TRUE" || t == u"VRAI") return true;
        if (t == u"F" || t == u"N" || t == u"FALSE" || t == u"FAUX") return false;
        return std::nullopt;
    }
    if (v.canConvert<int>()) return v.toInt() != 0;
    return std::nullopt;
}

}  // namespace

QString TextOf(const dbf::FieldSpec& field, const QVariant& stored) {
    if (IsBlank(stored)) return {};
    switch (field.type) {
        case FieldType::Character:
        case FieldType::Memo:
            return RightTrimmed(stored.toString());
        case FieldType::Date: {
            const auto d = AsDate(stored);
            return d ? ShortDate(*d) : QString();
        }
        case FieldType::Logical:
            return stored.toBool() ? QStringLiteral("T") : QStringLiteral("F");
        case FieldType::Numeric:
        case FieldType::Float:
            if (field.decimals > 0) return QString::number(stored.toDouble(), 'f', field.decimals);
            return QString::number(stored.toLongLong());
    }
    return stored.toString();
}

bool SameValue(const dbf::FieldSpec& field, const QVariant& stored, const QVariant& wanted,
               bool caseInsensitive) {
    const bool storedBlank = IsBlank(stored);
    const bool wantedBlank = IsBlank(wanted);
    if (storedBlank || wantedBlank) return storedBlank && wantedBlank;
    switch (field.type) {
        case FieldType::Character:
        case FieldType::Memo:
            return RightTrimmed(stored.toString())
                       .compare(RightTrimmed(wanted.toString()),
                                caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        case FieldType::Date: {
            const auto a = AsDate(stored), b = AsDate(wanted);
            return a && b && *a == *b;
        }
        case FieldType::Logical: {
            const auto a = AsBool(stored), b = AsBool(wanted);
            return a && b && *a == *b;
        }
        case FieldType::Numeric:
        case FieldType::Float: {
            const auto a = AsNumber(stored), b = AsNumber(wanted);
            if (!a || !b) return false;
            const double scale = std::pow(10.0, field.decimals);
            return std::llround(*a * scale) == std::llround(*b * scale);
        }
    }
    return false;
}

QVariant Normalized(const dbf::FieldSpec& field, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    const bool isText = value.typeId() == QMetaType::QString;
    switch (field.type) {
        case FieldType::Character:
            return isText ? QVariant(RightTrimmed(value.toString())) : value;
        case FieldType::Memo:
            return value;
        case FieldType::Date:
            if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
            break;
        case FieldType::Numeric:
        case FieldType::Float:
            if (isText && !IsBlank(value)) {
                // A typed number, with a comma or a point; what does not read as
                // one is left for the engine to refuse with its message.
                const auto n = AsNumber(value);
                if (!n) return value;
                if (field.decimals == 0 && *n == std::floor(*n) && std::fabs(*n) < 1e15)
                    return static_cast<qlonglong>(*n);
                return *n;
            }
            break;
        case FieldType::Logical:
            if (isText && !IsBlank(value)) {
                const auto b = AsBool(value);
                return b ? QVariant(*b) : value;
            }
            break;
    }
    if (isText && IsBlank(value)) return {};
    if (field.type == FieldType::Date && isText) {
        const auto d = AsDate(value);
        return d ? QVariant(*d) : value;
    }
    return value;
}

}  // namespace velmora::store
