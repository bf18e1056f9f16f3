// A dBase table and its memo file from any bytes: the engine may refuse them
// with Error, never crash or hang; a table it opens takes a new record, and
// reads back with every old record's bytes as they were.
//
// Input: 2 bytes (little-endian) giving the table's length, the table, then
// the memo file.

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/error.h"
#include "fuzz_folder.h"
#include "platform/dbf/dbf_table.h"

using velmora::Error;
using velmora::dbf::Table;

namespace {

// A typed reader gives what value() gives, or throws as it does.
void CheckTypedReader(const Table& table, int r, int f) {
    using velmora::dbf::FieldType;
    QVariant value, typed;
    bool valueThrew = false, typedThrew = false;
    try {
        value = table.value(r, f);
    } catch (const Error&) {
        valueThrew = true;
    }
    try {
        switch (table.fields()[f].type) {
            case FieldType::Date:
                typed = table.date(r, f);
                break;
            case FieldType::Numeric:
            case FieldType::Float:
                if (const auto n = table.number(r, f)) typed = *n;
                break;
            case FieldType::Logical:
                if (const auto b = table.logical(r, f)) typed = *b;
                break;
            case FieldType::Character:
            case FieldType::Memo:
                typed = table.text(r, f);
                break;
        }
    } catch (const Error&) {
        typedThrew = true;
    }
    const FieldType type = table.fields()[f].type;
    const bool numeric = type == FieldType::Numeric || type == FieldType::Float;
    const bool same = valueThrew || (numeric ? typed.isValid() == value.isValid() &&
                                                   typed.toDouble() == value.toDouble()
                                             : typed == value);
    if (valueThrew != typedThrew || !same) {
        std::fprintf(stderr, "record %d field %d: the typed reader differs from value()\n", r + 1,
                     f + 1);
        std::abort();
    }
}

// A value in the text path's form, from value(): what the CSV export wrote
// from value().
QByteArray TextOfValue(const velmora::dbf::FieldSpec& field, const QVariant& value) {
    using velmora::dbf::FieldType;
    if (!value.isValid()) return {};
    switch (field.type) {
        case FieldType::Date:
            return value.toDate().toString(Qt::ISODate).toUtf8();
        case FieldType::Logical:
            return value.toBool() ? "T" : "F";
        case FieldType::Numeric:
        case FieldType::Float:
            return value.typeId() == QMetaType::Double
                       ? QString::number(value.toDouble(), 'f', field.decimals).toUtf8()
                       : QByteArray::number(value.toLongLong());
        case FieldType::Character:
        case FieldType::Memo:
            break;
    }
    return value.toString().toUtf8();
}

// The text path gives the UTF-8 of what value() gives (as the CSV export
// wrote it from value()), or throws as it does, within the room it asks for.
void CheckTextPath(const Table& table, int r, int f) {
    using velmora::dbf::FieldType;
    QVariant value;
    bool valueThrew = false, textThrew = false;
    try {
        value = table.value(r, f);
    } catch (const Error&) {
        valueThrew = true;
    }
    QByteArray text;
    try {
        const qsizetype room = table.textRoom(r, f);
        text.resize(room);
        text.truncate(table.writeText(r, f, text.data()) - text.constData());
        if (text.size() > room) std::abort();
    } catch (const Error&) {
        textThrew = true;
    }
    const QByteArray expected = TextOfValue(table.fields()[f], value);
    if (valueThrew != textThrew || (!valueThrew && text != expected)) {
        std::fprintf(stderr, "record %d field %d: the text path differs from value()\n", r + 1,
                     f + 1);
        std::abort();
    }
}

// A whole record's text path gives every field's text, separated, within
// its room; or throws what value() throws for the first unreadable field.
void CheckRecordText(const Table& table, int r) {
    QByteArray expected;
    bool valueThrew = false;
    for (int f = 0; f < table.fields().size() && !valueThrew; ++f) {
        try {
            const QVariant value = table.value(r, f);
            if (f > 0) expected += '|';
            expected += TextOfValue(table.fields()[f], value);
        } catch (const Error&) {
            valueThrew = true;
        }
    }
    QByteArray text;
    bool textThrew = false;
    try {
        const qsizetype room = table.recordTextRoom(r);
        text.resize(room);
        text.truncate(table.writeRecordText(r, text.data(), '|') - text.constData());
        if (text.size() > room) std::abort();
    } catch (const Error&) {
        textThrew = true;
    }
    if (valueThrew != textThrew || (!valueThrew && text != expected)) {
        std::fprintf(stderr, "record %d: the record's text path differs from value()\n", r + 1);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t tableLength = std::min<size_t>(size - 2, size_t(data[0] | data[1] << 8));
    const char* bytes = reinterpret_cast<const char*>(data) + 2;
    const QString path = FuzzFile(QStringLiteral("f.dbf"));
    PutFile(path, QByteArrayView(bytes, qsizetype(tableLength)));
    PutFile(FuzzFile(QStringLiteral("f.dbt")),
            QByteArrayView(bytes + tableLength, qsizetype(size - 2 - tableLength)));

    std::unique_ptr<Table> table;
    try {
        table = Table::open(path);
    } catch (const Error&) {
        return 0;
    }
    const int count = table->recordCount();
    QList<QByteArray> raw;
    for (int r = 0; r < count; ++r) {
        QByteArray record;
        for (int f = 0; f < table->fields().size(); ++f) {
            if (table->fields()[f].type == velmora::dbf::FieldType::Memo) continue;
            record += table->rawValue(r, f).toByteArray();
        }
        raw.append(record);
        try {
            table->values(r);
        } catch (const Error&) {
        }
        for (int f = 0; f < table->fields().size(); ++f) {
            CheckTypedReader(*table, r, f);
            CheckTextPath(*table, r, f);
        }
        CheckRecordText(*table, r);
    }
    table->verify();
    try {
        table->append(QVariantList(table->fields().size()));
    } catch (const Error&) {
        return 0;  // a memo file the engine cannot extend, say
    }
    table.reset();
    std::unique_ptr<Table> again;
    try {
        again = Table::open(path);
    } catch (const Error& e) {
        std::fprintf(stderr, "a table we wrote no longer opens: %s\n", e.what());
        std::abort();
    }
    if (again->recordCount() != count + 1) {
        std::fprintf(stderr, "%d records after an append to %d\n", again->recordCount(), count);
        std::abort();
    }
    for (int r = 0; r < count; ++r) {
        QByteArray record;
        for (int f = 0; f < again->fields().size(); ++f) {
            if (again->fields()[f].type == velmora::dbf::FieldType::Memo) continue;
            record += again->rawValue(r, f).toByteArray();
        }
        if (record != raw[r]) {
            std::fprintf(stderr, "record %d changed by an append\n", r + 1);
            std::abort();
        }
    }
    return 0;
}
