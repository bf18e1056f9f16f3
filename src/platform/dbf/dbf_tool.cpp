#include "platform/dbf/dbf_tool.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>

#include "platform/dbf/codepage.h"
#include "platform/dbf/csv.h"
#include "platform/dbf/dbf_check.h"
#include "platform/dbf/dbf_texts.h"
#include "platform/files/read_file.h"

namespace velmora::dbf {

namespace {

QString TypeLetter(FieldType type) { return QString(QLatin1Char(char(type))); }

QJsonValue JsonValue(const FieldSpec& field, const QVariant& v) {
    if (!v.isValid()) return QJsonValue::Null;
    switch (field.type) {
        case FieldType::Date: {
            const QDate date = v.toDate();
            return date.isNull() ? QJsonValue(QJsonValue::Null)
                                 : QJsonValue(date.toString(Qt::ISODate));
        }
        case FieldType::Logical:
            return v.toBool();
        case FieldType::Numeric:
        case FieldType::Float:
            if (v.typeId() == QMetaType::Double) return v.toDouble();
            return QJsonValue(v.toLongLong());
        default:
            return v.toString();
    }
}

// A CSV cell as the value the field takes, or a French reason.
QVariant FromCsv(const FieldSpec& field, const QString& text, QString* why) {
    switch (field.type) {
        case FieldType::Character: {
            // Trailing blanks are the field's own padding, as the program's
            // editors treat them: they neither count against the width nor stay.
            qsizetype end = text.size();
            while (end > 0 && text.at(end - 1) == u' ') --end;
            return text.left(end);
        }
        case FieldType::Memo:
            return text;
        case FieldType::Date: {
            if (text.trimmed().isEmpty()) return QDate();
            static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
            static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
            static const QRegularExpression french(
                QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
            const QString t = text.trimmed();
            QDate date;
            QRegularExpressionMatch m;
            if ((m = iso.match(t)).hasMatch() || (m = compact.match(t)).hasMatch())
                date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
            else if ((m = french.match(t)).hasMatch())
                date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
            if (!date.isValid()) *why = texts::CsvBadDate.arg(text, field.name);
            return date;
        }
        case FieldType::Logical: {
            const QString t = text.trimmed();
            if (t.isEmpty()) return {};
            static const QStringList yes{QStringLiteral("T"), QStringLiteral("Y"),
                                         QStringLiteral("TRUE")};
            static const QStringList no{QStringLiteral("F"), QStringLiteral("N"),
                                        QStringLiteral("FALSE")};
            if (yes.contains(t.toUpper())) return true;
            if (no.contains(t.toUpper())) return false;
            *why = texts::CsvBadLogical.arg(text, field.name);
            return {};
        }
        case FieldType::Numeric:
        case FieldType::Float: {
            const QString t = text.trimmed();
            if (t.isEmpty()) return {};
            static const QRegularExpression decimal(
                QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
            bool ok = decimal.match(t).hasMatch();
            if (ok && field.decimals == 0 && !t.contains(u'.')) {
                const qlonglong n = t.toLongLong(&ok);
                if (ok) return n;
            } else if (ok) {
                const double d = t.toDouble(&ok);
                if (ok) return d;
            }
            *why = texts::CsvBadNumber.arg(text, field.name);
            return {};
        }
    }
    return {};
}

QByteArray Line(const QString& text) { return text.toUtf8() + '\n'; }

}  // namespace

QByteArray DumpJson(const Table& table) {
    QJsonArray fields;
    for (const FieldSpec& f : table.fields())
        fields.append(QJsonObject{{QStringLiteral("name"), f.name},
                                  {QStringLiteral("type"), TypeLetter(f.type)},
                                  {QStringLiteral("width"), f.width},
                                  {QStringLiteral("decimals"), f.decimals}});
    QJsonArray records;
    for (int r = 0; r < table.recordCount(); ++r) {
        QJsonObject values;
        for (int f = 0; f < table.fields().size(); ++f)
            values.insert(table.fields()[f].name, JsonValue(table.fields()[f], table.value(r, f)));
        records.append(QJsonObject{{QStringLiteral("deleted"), table.isDeleted(r)},
                                   {QStringLiteral("values"), values}});
    }
    const QJsonObject root{{QStringLiteral("fields"), fields},
                           {QStringLiteral("records"), records}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

namespace {

// A cell as CsvLine writes it: quoted when it holds a separator, a quote or
// a line break, or when it is the lone field of its line and empty.
bool NeedsQuotes(QByteArrayView utf8, bool lone) {
    if (utf8.isEmpty()) return lone;
    for (char c : utf8)
        if (c == ',' || c == '"' || c == '\n' || c == '\r') return true;
    return false;
}

// Quotes the cell written at [cell, end), in place; it has the room of
// twice its length and two.
char* QuoteInPlace(char* cell, char* end, QByteArray& scratch) {
    scratch.resize(end - cell);
    std::memcpy(scratch.data(), cell, size_t(end - cell));
    char* to = cell;
    *to++ = '"';
    for (char c : scratch) {
        *to++ = c;
        if (c == '"') *to++ = '"';
    }
    *to++ = '"';
    return to;
}

// Whether no cell of a line written with commas between its cells needs
// quotes: no quote, no line break, and no comma but the separators.
bool PlainLine(const char* from, const char* end, int separators) {
    int commas = 0;
    for (; from < end; ++from) {
        const char c = *from;
        if (c == '"' || c == '\n' || c == '\r') return false;
        commas += c == ',';
    }
    return commas == separators;
}

}  // namespace

// Each record through the engine's text path in one call, written straight
// into the output (room made once per record). The rare line with a cell to
// quote is written again a cell at a time, each quoted in place as needed.
void ExportCsv(const Table& table, const std::function<void(QByteArrayView)>& write) {
    constexpr qsizetype kPiece = 1 << 16;
    QStringList header;
    for (const FieldSpec& f : table.fields()) header.append(f.name);
    QByteArray out = CsvLine(header);
    out.reserve(kPiece + 4096);
    const int fields = int(table.fields().size());
    const bool lone = fields == 1;
    QByteArray scratch;
    for (int r = 0; r < table.recordCount(); ++r) {
        if (table.isDeleted(r)) continue;
        // A quoted cell takes twice its room and two, the line's end two.
        const qsizetype room = 2 * table.recordTextRoom(r) + fields + 2;
        const qsizetype at = out.size();
        out.resize(at + room);
        char* const line = out.data() + at;
        char* to = table.writeRecordText(r, line, ',');
        if (!PlainLine(line, to, fields - 1) || (lone && to == line)) {
            to = line;
            for (int f = 0; f < fields; ++f) {
                if (f > 0) *to++ = ',';
                char* const cell = to;
                to = table.writeText(r, f, to);
                if (NeedsQuotes(QByteArrayView(cell, to - cell), lone))
                    to = QuoteInPlace(cell, to, scratch);
            }
        }
        *to++ = '\r';
        *to++ = '\n';
        out.truncate(to - out.constData());
        if (out.size() >= kPiece) {
            write(out);
            out.truncate(0);  // keeps the room for the next piece
        }
    }
    if (!out.isEmpty()) write(out);
}

QByteArray ExportCsv(const Table& table) {
    QByteArray out;
    ExportCsv(table, [&out](QByteArrayView piece) { out += piece; });
    return out;
}

int ImportCsv(Table& table, const QByteArray& csv, QString* error) {
    const CsvParse parsed = ParseCsv(csv);
    if (!parsed.ok()) {
        *error = parsed.error;
        return -1;
    }
    if (parsed.rows.isEmpty() || parsed.rows.first().fields.isEmpty()) {
        *error = texts::CsvEmpty;
        return -1;
    }
    const QStringList& header = parsed.rows.first().fields;
    QList<int> columnField;
    for (const QString& name : header) {
        const int f = table.fieldIndex(name.trimmed());
        if (f < 0) {
            *error = texts::CsvUnknownColumn.arg(name);
            return -1;
        }
        if (columnField.contains(f)) {
            *error = texts::CsvDuplicateColumn.arg(name);
            return -1;
        }
        columnField.append(f);
    }
    // Every row is converted and checked before the first append.
    QList<QVariantList> records;
    for (qsizetype i = 1; i < parsed.rows.size(); ++i) {
        const CsvRow& row = parsed.rows[i];
        if (row.fields.isEmpty()) {
            *error = texts::CsvEmptyLine.arg(row.line);
            return -1;
        }
        if (row.fields.size() != header.size()) {
            *error = texts::CsvFieldCount.arg(row.line).arg(row.fields.size()).arg(header.size());
            return -1;
        }
        QVariantList values(table.fields().size());
        for (qsizetype c = 0; c < header.size(); ++c) {
            const int f = columnField[c];
            QString why;
            values[f] = FromCsv(table.fields()[f], row.fields[c], &why);
            if (why.isEmpty()) why = table.refusal(f, values[f]);
            if (!why.isEmpty()) {
                *error = texts::CsvLinePrefix.arg(row.line).arg(why);
                return -1;
            }
        }
        records.append(values);
    }
    table.appendAll(records);
    return int(records.size());
}

int RunTablesTool(const QStringList& args, QByteArray* out, QByteArray* err) {
    return RunTablesTool(
        args, [out](QByteArrayView piece) { *out += piece; }, err);
}

int RunTablesTool(const QStringList& args, const std::function<void(QByteArrayView)>& write,
                  QByteArray* err) {
    QByteArray text;  // what a command other than export says, written at the end
    QByteArray* out = &text;
    struct Flush {
        const std::function<void(QByteArrayView)>& write;
        QByteArray& text;
        ~Flush() {
            if (!text.isEmpty()) write(text);
        }
    } flush{write, text};
    if (args.size() == 1 &&
        (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        *out += texts::ToolHelp.toUtf8();
        return 0;
    }
    const QString command = args.value(0);
    const bool known = (args.size() == 2 &&
                        (command == QLatin1String("dump") || command == QLatin1String("check") ||
                         command == QLatin1String("export"))) ||
                       (args.size() == 3 && command == QLatin1String("import"));
    if (!known) {
        *err += Line(texts::UsageError);
        return 2;
    }
    const QString& path = args[1];
    if (command == QLatin1String("check")) {
        const CheckReport report = CheckTable(path);
        if (!report.ok()) {
            for (const QString& p : report.problems) *err += Line(p);
            return 1;
        }
        for (const QString& w : report.warnings) *err += Line(w);
        *out += Line(texts::CheckDone.arg(path).arg(report.records));
        return 0;
    }
    try {
        if (command == QLatin1String("import")) {
            QByteArray csv;
            try {
                csv = files::ReadFile(args[2]);
            } catch (const files::ReadFailed& e) {
                *err += Line(e.message());
                return 1;
            }
            QString error;
            auto table = Table::open(path);
            try {
                table->lockForWriting();
            } catch (const TableBusy&) {
                *err += Line(texts::ToolTableBusy(QFileInfo(path).fileName()));
                return 1;
            }
            const int added = ImportCsv(*table, csv, &error);
            if (added < 0) {
                *err += Line(error);
                return 1;
            }
            *out += Line(texts::ImportDone.arg(added).arg(path));
            return 0;
        }
        const auto table = Table::open(path);
        if (command == QLatin1String("dump"))
            *out += DumpJson(*table);
        else
            ExportCsv(*table, write);
        return 0;
    } catch (const Error& e) {
        *err += Line(e.message());
        return 1;
    }
}

}  // namespace velmora::dbf
