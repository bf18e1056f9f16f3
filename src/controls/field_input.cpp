#include "controls/field_input.h"

#include <QRegularExpression>
#include <cmath>

#include "controls/dataaware_texts.h"
#include "store/french.h"

namespace velmora::dataaware {

QDate ParseDateInput(QStringView text, const QDate& today, bool yearOptional) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})\s*[/.\- ]\s*(\d{1,2})(?:\s*[/.\- ]\s*(\d{1,4}))?\s*$)"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return {};
    const int day = m.capturedView(1).toInt();
    const int month = m.capturedView(2).toInt();
    int year = 0;
    if (m.capturedLength(3) == 0) {
        if (!yearOptional || !today.isValid()) return {};
        year = today.year();
    } else {
        const QStringView y = m.capturedView(3);
        if (y.size() == 3) return {};
        year = y.toInt();
        if (y.size() <= 2) year += 2000;
    }
    return QDate(year, month, day);  // null when the day does not exist
}

std::optional<double> ParseNumberInput(QStringView text) {
    QString t = text.trimmed().toString();
    if (t.isEmpty()) return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    // toDouble takes "inf" and "nan"; no field can hold them.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString FormatNumber(double value, int decimals) {
    QString s = QString::number(value, 'f', decimals);
    s.replace(u'.', u',');
    return s;
}

QString DisplayText(const dbf::FieldSpec& field, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) return {};
    switch (field.type) {
        case dbf::FieldType::Character:
        case dbf::FieldType::Memo: {
            QString s = stored.toString();
            qsizetype n = s.size();
            while (n > 0 && s.at(n - 1).isSpace()) --n;
            s.truncate(n);
            return s;
        }
        case dbf::FieldType::Date: {
            const QDate d = stored.typeId() == QMetaType::QDateTime ? stored.toDateTime().date()
                                                                    : stored.toDate();
            return d.isValid() ? store::ShortDate(d) : QString();
        }
        case dbf::FieldType::Logical:
            return stored.toBool() ? texts::Yes() : texts::No();
        case dbf::FieldType::Numeric:
        case dbf::FieldType::Float: {
            if (stored.typeId() == QMetaType::QString) return stored.toString().trimmed();
            if (field.decimals == 0) return QString::number(stored.toLongLong());
            return FormatNumber(stored.toDouble(), field.decimals);
        }
    }
    return stored.toString();
}

InputValue ValueFromInput(const dbf::FieldSpec& field, const QString& text, const QDate& today) {
    const QString t = text.trimmed();
    switch (field.type) {
        case dbf::FieldType::Character:
        case dbf::FieldType::Memo:
            return {text, {}};
        case dbf::FieldType::Date: {
            if (t.isEmpty()) return {};
            const QDate d = ParseDateInput(t, today, false);
            if (!d.isValid()) return {{}, texts::BadDate().arg(t)};
            return {d, {}};
        }
        case dbf::FieldType::Logical: {
            if (t.isEmpty()) return {};
            const QChar c = t.at(0).toUpper();
            if (c == u'O' || c == u'T' || c == u'Y') return {true, {}};
            if (c == u'N' || c == u'F') return {false, {}};
            return {{}, texts::BadLogical().arg(t)};
        }
        case dbf::FieldType::Numeric:
        case dbf::FieldType::Float: {
            if (t.isEmpty()) return {};
            const auto v = ParseNumberInput(t);
            if (!v) return {{}, texts::BadNumber().arg(t)};
            if (field.decimals == 0) {
                if (*v != std::floor(*v)) return {{}, texts::BadNumber().arg(t)};
                // Past the integer range a cast is undefined: the store refuses
                // such a number as too wide for the field.
                if (std::fabs(*v) >= 9.0e18) return {*v, {}};
                return {static_cast<qlonglong>(*v), {}};
            }
            return {*v, {}};
        }
    }
    return {text, {}};
}

}  // namespace velmora::dataaware
