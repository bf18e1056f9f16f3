#include "platform/dbf/csv.h"

#include <QStringDecoder>

#include "platform/dbf/dbf_texts.h"

namespace velmora::dbf {

CsvParse ParseCsv(const QByteArray& utf8) {
    CsvParse result;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(utf8);
    if (decoder.hasError()) {
        result.error = texts::CsvNotUtf8;
        return result;
    }
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    int line = 1;
    CsvRow row{1, {}};
    QString field;
    bool quoted = false;        // inside a quoted field
    bool afterQuote = false;    // a quoted field just closed
    bool fieldStarted = false;  // anything seen on this row yet
    // An empty line is a row without fields: the reader decides what it means.
    auto endRow = [&](bool atEnd) {
        if (fieldStarted || !row.fields.isEmpty()) {
            row.fields.append(field);
            result.rows.append(row);
        } else if (!atEnd) {
            result.rows.append(row);
        }
        row = CsvRow{line, {}};
        field.clear();
        fieldStarted = afterQuote = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == u'\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == u',') {
            row.fields.append(field);
            field.clear();
            afterQuote = false;
            fieldStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            ++line;
            endRow(false);
        } else if (afterQuote) {
            result.error = texts::CsvAfterQuote.arg(line);
            return result;
        } else if (c == u'"') {
            if (!field.isEmpty()) {
                result.error = texts::CsvStrayQuote.arg(line);
                return result;
            }
            quoted = true;
            fieldStarted = true;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        result.error = texts::CsvUnterminated.arg(row.line);
        return result;
    }
    endRow(true);
    return result;
}

QByteArray CsvLine(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) line += u',';
        const QString& f = fields[i];
        // A lone blank field is quoted, or its line would be empty.
        const bool needsQuotes = f.contains(u',') || f.contains(u'"') || f.contains(u'\n') ||
                                 f.contains(u'\r') || (fields.size() == 1 && f.isEmpty());
        if (needsQuotes) {
            QString escaped = f;
            escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            line += u'"' + escaped + u'"';
        } else {
            line += f;
        }
    }
    line += QStringLiteral("\r\n");
    return line.toUtf8();
}

}  // namespace velmora::dbf
