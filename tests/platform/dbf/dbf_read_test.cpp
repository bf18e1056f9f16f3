// Reading files written by others: dBase IV, code pages, damaged files.
#include <gtest/gtest.h>

#include <QDate>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "dbf_test_util.h"
#include "platform/dbf/dbf_check.h"
#include "platform/dbf/dbf_table.h"

using namespace velmora;
using namespace velmora::dbf;
using namespace velmora::dbf::testing;

namespace {

// A typed reader's result (Table::date, number, logical, text by the
// field's type), as value() would hold it.
QVariant TypedValue(const Table& t, int r, int f) {
    switch (t.fields()[f].type) {
        case FieldType::Date:
            return t.date(r, f);
        case FieldType::Numeric:
        case FieldType::Float: {
            const std::optional<double> n = t.number(r, f);
            return n ? QVariant(*n) : QVariant();
        }
        case FieldType::Logical: {
            const std::optional<bool> b = t.logical(r, f);
            return b ? QVariant(*b) : QVariant();
        }
        case FieldType::Character:
        case FieldType::Memo:
            break;
    }
    return t.text(r, f);
}

// A value as the text path writes it, from value(): what the CSV export
// wrote before it had a path of its own.
QByteArray TextOfValue(const FieldSpec& field, const QVariant& v) {
    if (!v.isValid()) return {};
    switch (field.type) {
        case FieldType::Date:
            return v.toDate().toString(Qt::ISODate).toUtf8();
        case FieldType::Logical:
            return v.toBool() ? "T" : "F";
        case FieldType::Numeric:
        case FieldType::Float:
            if (v.typeId() == QMetaType::Double)
                return QString::number(v.toDouble(), 'f', field.decimals).toUtf8();
            return QByteArray::number(v.toLongLong());
        case FieldType::Character:
        case FieldType::Memo:
            break;
    }
    return v.toString().toUtf8();
}

// The text path gives the UTF-8 of what value() gives, or throws the same
// error, and writes nothing past the room it asks for.
void ExpectTextPathAgrees(const Table& t, int r, int f) {
    QVariant value;
    QString valueError, textError;
    try {
        value = t.value(r, f);
    } catch (const Error& e) {
        valueError = e.message();
    }
    constexpr char kGuard = '\x5a';
    QByteArray text("avant");
    qsizetype written = -1;
    try {
        const qsizetype room = t.textRoom(r, f);
        QByteArray buffer(room + 16, kGuard);
        written = t.writeText(r, f, buffer.data()) - buffer.constData();
        EXPECT_LE(written, room) << "record " << r << " field " << f;
        EXPECT_EQ(buffer.sliced(room), QByteArray(16, kGuard)) << "record " << r << " field " << f;
        t.appendText(r, f, text);
    } catch (const Error& e) {
        textError = e.message();
    }
    EXPECT_EQ(textError, valueError) << "record " << r << " field " << f;
    if (!valueError.isEmpty()) return;
    const QByteArray expected = TextOfValue(t.fields()[f], value);
    EXPECT_EQ(written, expected.size()) << "record " << r << " field " << f;
    EXPECT_EQ(text, "avant" + expected) << "record " << r << " field " << f;
}

// The typed reader gives what value() gives, or throws the same error; so
// does the text path.
void ExpectTypedReaderAgrees(const Table& t, int r, int f) {
    ExpectTextPathAgrees(t, r, f);
    QVariant value, typed;
    QString valueError, typedError;
    try {
        value = t.value(r, f);
    } catch (const Error& e) {
        valueError = e.message();
    }
    try {
        typed = TypedValue(t, r, f);
    } catch (const Error& e) {
        typedError = e.message();
    }
    EXPECT_EQ(typedError, valueError) << "record " << r << " field " << f;
    if (!valueError.isEmpty()) return;
    const FieldType type = t.fields()[f].type;
    if (type == FieldType::Numeric || type == FieldType::Float) {
        EXPECT_EQ(typed.isValid(), value.isValid()) << "record " << r << " field " << f;
        EXPECT_EQ(typed.toDouble(), value.toDouble()) << "record " << r << " field " << f;
    } else {
        EXPECT_EQ(typed, value) << "record " << r << " field " << f;
    }
}

// writeRecordText() writes every field's text as value() gives it, ';'
// between two, within recordTextRoom(); or throws what value() throws for
// the first field that cannot be read.
void ExpectRecordTextAgrees(const Table& t, int r) {
    QByteArray expected;
    QString valueError;
    for (int f = 0; f < t.fields().size() && valueError.isEmpty(); ++f) {
        try {
            const QVariant value = t.value(r, f);
            if (f > 0) expected += ';';
            expected += TextOfValue(t.fields()[f], value);
        } catch (const Error& e) {
            valueError = e.message();
        }
    }
    constexpr char kGuard = '\x5a';
    QString textError;
    QByteArray text;
    try {
        const qsizetype room = t.recordTextRoom(r);
        QByteArray buffer(room + 16, kGuard);
        const qsizetype written = t.writeRecordText(r, buffer.data(), ';') - buffer.constData();
        EXPECT_LE(written, room) << "record " << r;
        EXPECT_EQ(buffer.sliced(room), QByteArray(16, kGuard)) << "record " << r;
        text = buffer.first(written);
    } catch (const Error& e) {
        textError = e.message();
    }
    EXPECT_EQ(textError, valueError) << "record " << r;
    if (!valueError.isEmpty()) return;
    EXPECT_EQ(text, expected) << "record " << r;
}

class DbfRead : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("t.dbf"));
    QString memo = dir.filePath(QStringLiteral("T.DBT"));  // found whatever its case
    std::unique_ptr<Table> write(const QByteArray& dbf) {
        EXPECT_TRUE(WriteAll(path, dbf));
        return Table::open(path);
    }
};

TEST_F(DbfRead, Dbase4TableWithDbase4MemoBlocks) {
    for (int blockSize : {64, 512, 1024}) {
        SCOPED_TRACE(blockSize);
        ASSERT_TRUE(WriteAll(memo, BuildDbt4({QByteArray(100, 'x'),
                                              "caf\xe9\x1a"
                                              "fin"},
                                             blockSize)));
        const int second = 1 + (100 + 8 + blockSize - 1) / blockSize;
        auto t = write(BuildDbf({{"NOTES", 'M', 10}, {"PRIX", 'F', 8, 2}},
                                {" " + QByteArray("1").rightJustified(10) + "   12.50",
                                 "*" + QByteArray::number(second).rightJustified(10) + "        ",
                                 " " + QByteArray(10, ' ') + "   -0.25"},
                                0x8b));
        ASSERT_EQ(t->recordCount(), 3);
        EXPECT_EQ(t->value(0, 0), QString(100, u'x'));
        EXPECT_EQ(t->value(1, 0), QStringLiteral("café\x1a"
                                                 "fin"));  // length-prefixed: 0x1A is text
        EXPECT_TRUE(t->isDeleted(1));
        EXPECT_EQ(t->value(2, 0), QString());
        EXPECT_EQ(t->value(0, 1), 12.5);
        EXPECT_FALSE(t->value(1, 1).isValid());
        EXPECT_EQ(t->value(2, 1), -0.25);
        // A new memo goes after the last block, in the file's own layout.
        t->update(2, {QStringLiteral("ajouté"), 1.0});
        EXPECT_EQ(Table::open(path)->value(2, 0), QStringLiteral("ajouté"));
        EXPECT_EQ(Table::open(path)->value(1, 0), QStringLiteral("café\x1a"
                                                                 "fin"));
    }
}

// Writers that do not pad their last memo block end the file inside it,
// whether the last memo starts in that block or runs into it. It reads
// whole, and a new memo goes at the next free block, past it.
TEST_F(DbfRead, Dbase4MemoFileEndingInsideItsLastBlock) {
    for (int blockSize : {64, 512}) {
        for (const QByteArray& last : {QByteArray(blockSize + 20, 'y'), QByteArray("fin")}) {
            SCOPED_TRACE(::testing::Message() << blockSize << " " << last.size());
            QByteArray m = BuildDbt4({"premier", last}, blockSize);
            const quint32 next = qFromLittleEndian<quint32>(m.constData());
            m.truncate(2 * blockSize + 8 + last.size());
            ASSERT_NE(m.size() % blockSize, 0);
            ASSERT_TRUE(WriteAll(memo, m));
            auto t = write(BuildDbf({{"NOTES", 'M', 10}},
                                    {" " + QByteArray("1").rightJustified(10),
                                     " " + QByteArray("2").rightJustified(10)},
                                    0x8b));
            EXPECT_EQ(t->value(0, 0), QStringLiteral("premier"));
            EXPECT_EQ(t->value(1, 0), QString::fromLatin1(last));
            t->update(0, {QStringLiteral("remplacé")});
            t.reset();
            auto again = Table::open(path);
            EXPECT_EQ(again->value(0, 0), QStringLiteral("remplacé"));
            EXPECT_EQ(again->value(1, 0), QString::fromLatin1(last));
            EXPECT_EQ(again->rawValue(0, 0).trimmed(), QByteArray::number(next));
            EXPECT_TRUE(CheckTable(path).ok());
        }
    }
}

TEST_F(DbfRead, Dbase3MemoEndedBySingleEofByte) {
    QByteArray m = BuildDbt3({});
    m += "une ligne\x1a";
    m.append(QByteArray(512 - 10, '\0'));
    ASSERT_TRUE(WriteAll(memo, m));
    auto t =
        write(BuildDbf({{"NOTES", 'M', 10}}, {" " + QByteArray("1").rightJustified(10)}, 0x83));
    EXPECT_EQ(t->value(0, 0), QStringLiteral("une ligne"));
}

TEST_F(DbfRead, LanguageDriverChoosesCodePage) {
    struct Case {
        quint8 driver;
        QString expected;
    };
    // 0x82 0x80 0xE9: é Ç Θ in cp437, é Ç Ú in cp850, ‚ € é in cp1252.
    const QList<Case> cases = {
        {0x01, QStringLiteral("éÇΘ")}, {0x02, QStringLiteral("éÇÚ")}, {0x03, QStringLiteral("‚€é")},
        {0x57, QStringLiteral("‚€é")}, {0x00, QStringLiteral("‚€é")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        auto t = write(BuildDbf({{"NOM", 'C', 3}}, {QByteArray(" \x82\x80\xe9")}, 0x03, c.driver));
        EXPECT_EQ(t->value(0, 0), c.expected);
    }
}

TEST_F(DbfRead, EveryCp1252ByteDecodesAndEncodesBack) {
    QByteArray all;
    for (int b = 0x80; b < 256; ++b) all += char(b);
    auto t = write(BuildDbf({{"T", 'C', 128}}, {" " + all}));
    const QString text = t->value(0, 0).toString();
    EXPECT_EQ(text[0x00], QChar(0x20AC));
    EXPECT_EQ(text[0x01], QChar(0x0081));  // undefined bytes map to C1 controls
    EXPECT_EQ(text[0x1D], QChar(0x009D));
    EXPECT_EQ(text[0x1F], QChar(0x0178));
    EXPECT_EQ(text[0x69], QChar(0x00E9));
    ASSERT_EQ(t->storedForm(0, text).value_or(QByteArray()), all);
}

TEST_F(DbfRead, HeaderCountBelowRecordsPresentReadsTheCountedOnes) {
    // An append killed after its record but before its count.
    QByteArray bytes = BuildDbf({{"N", 'C', 2}}, {" ab", " cd"}, 0x03, 0x03, false);
    bytes[4] = 1;
    auto t = write(bytes);
    ASSERT_EQ(t->recordCount(), 1);
    t->append({QStringLiteral("ef")});
    EXPECT_EQ(t->value(1, 0), QStringLiteral("ef"));  // not the uncounted bytes read at open
    auto again = Table::open(path);
    ASSERT_EQ(again->recordCount(), 2);
    EXPECT_EQ(again->value(1, 0), QStringLiteral("ef"));
}

TEST_F(DbfRead, MissingEndOfFileMarkIsFine) {
    auto t = write(BuildDbf({{"N", 'C', 2}}, {" ab", "*cd"}, 0x03, 0x03, false));
    ASSERT_EQ(t->recordCount(), 2);
    EXPECT_TRUE(t->isDeleted(1));
}

// Open must fail with a message naming the file, never crash or hang.
struct Damage {
    const char* name;
    std::function<QByteArray(QByteArray)> dbf;
    std::function<QByteArray(QByteArray)> dbt = [](QByteArray m) { return m; };
};

TEST_F(DbfRead, DamagedFilesAreRefusedWithTheFileName) {
    const QByteArray good = BuildDbf({{"NOM", 'C', 4}, {"NOTES", 'M', 10}},
                                     {" abcd" + QByteArray("1").rightJustified(10)}, 0x83);
    const QByteArray goodMemo = BuildDbt3({"texte"});
    auto setU16 = [](QByteArray b, int at, quint16 v) {
        qToLittleEndian(v, b.data() + at);
        return b;
    };
    auto setU32 = [](QByteArray b, int at, quint32 v) {
        qToLittleEndian(v, b.data() + at);
        return b;
    };
    auto set = [](QByteArray b, int at, char v) {
        b[at] = v;
        return b;
    };
    const QList<Damage> cases = {
        {"empty file", [](const QByteArray&) { return QByteArray(); }},
        {"truncated header", [](const QByteArray& b) { return b.left(20); }},
        {"truncated descriptors", [](const QByteArray& b) { return b.left(50); }},
        {"foxpro version", [&](const QByteArray& b) { return set(b, 0, 0x30); }},
        {"header length too small", [&](const QByteArray& b) { return setU16(b, 8, 20); }},
        {"header length past the file", [&](const QByteArray& b) { return setU16(b, 8, 60000); }},
        {"no terminator", [&](const QByteArray& b) { return set(b, 96, 'X'); }},
        {"header length cuts descriptors", [&](const QByteArray& b) { return setU16(b, 8, 80); }},
        {"record length off", [&](const QByteArray& b) { return setU16(b, 10, 16); }},
        {"record length zero", [&](const QByteArray& b) { return setU16(b, 10, 0); }},
        {"count too large", [&](const QByteArray& b) { return setU32(b, 4, 2); }},
        {"count huge", [&](const QByteArray& b) { return setU32(b, 4, 0xffffffff); }},
        {"unknown field type", [&](const QByteArray& b) { return set(b, 32 + 11, 'X'); }},
        {"zero width", [&](const QByteArray& b) { return set(b, 32 + 16, 0); }},
        {"memo width", [&](const QByteArray& b) { return set(b, 64 + 16, 4); }},
        {"empty field name", [&](const QByteArray& b) { return set(b, 32, 0); }},
        {"memo number not digits", [&](const QByteArray& b) { return set(b, 97 + 5 + 9, 'x'); }},
        {"memo pointer past the end", [&](const QByteArray& b) { return set(b, 97 + 5 + 9, '7'); }},
        {"memo file missing", [](const QByteArray& b) { return b; },
         [](const QByteArray&) { return QByteArray("-"); }},
        {"memo header short", [](const QByteArray& b) { return b; },
         [](const QByteArray& m) { return m.left(100); }},
        {"memo text unterminated", [](const QByteArray& b) { return b; },
         [](const QByteArray& m) { return m.left(512 + 5); }},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(memo);
        ASSERT_TRUE(WriteAll(path, c.dbf(good)));
        const QByteArray m = c.dbt(goodMemo);
        if (m != "-") {
            ASSERT_TRUE(WriteAll(memo, m));
        }
        try {
            Table::open(path);
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("t.dbf")) ||
                        e.message().contains(QStringLiteral("T.DBT")))
                << e.what();
        }
    }
}

TEST_F(DbfRead, Dbase4MemoLengthPastTheEndIsRefused) {
    QByteArray m = BuildDbt4({"abc"}, 512);
    qToLittleEndian<quint32>(5000, m.data() + 512 + 4);
    ASSERT_TRUE(WriteAll(memo, m));
    ASSERT_TRUE(WriteAll(
        path, BuildDbf({{"NOTES", 'M', 10}}, {" " + QByteArray("1").rightJustified(10)}, 0x8b)));
    EXPECT_THROW(Table::open(path), Error);
}

// Values that cannot be read throw when read, naming record and field.
TEST_F(DbfRead, BadStoredValuesThrowOnRead) {
    struct Case {
        const char* name;
        RawField field;
        QByteArray raw;
    };
    const QList<Case> cases = {
        {"month 13", {"D", 'D', 8}, "20081301"},
        {"letters in date", {"D", 'D', 8}, "2008ab01"},
        {"zero date", {"D", 'D', 8}, "00000000"},
        {"short date", {"D", 'D', 8}, "2008    "},
        {"garbage number", {"N", 'N', 4}, "12x4"},
        {"two signs", {"N", 'N', 4}, "--12"},
        {"stars and digits", {"N", 'N', 4, 1}, "**12"},
        {"exponent", {"N", 'N', 5, 0}, "1e+05"},
        {"bad logical", {"L", 'L', 1}, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = write(BuildDbf({{"A", 'C', 1}, c.field}, {" a" + c.raw, " b" + c.raw}));
        EXPECT_EQ(t->value(0, 0), QStringLiteral("a"));
        ExpectTypedReaderAgrees(*t, 1, 1);  // the same error
        ExpectRecordTextAgrees(*t, 1);
        try {
            t->value(1, 1);
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("t.dbf"))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("enregistrement 2"))) << e.what();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.field.name))) << e.what();
        }
        // The check of a whole table finds each record's fault, worded as a read words it,
        // and stops at its limit.
        QStringList expected;
        for (int r : {0, 1}) {
            try {
                t->value(r, 1);
            } catch (const Error& e) {
                expected << e.message();
            }
        }
        ASSERT_EQ(expected.size(), 2);
        EXPECT_EQ(t->verify(), expected);
        EXPECT_EQ(t->verify(1), expected.mid(0, 1));
    }
}

TEST_F(DbfRead, ForeignNumberAndLogicalForms) {
    auto t =
        write(BuildDbf({{"N", 'N', 6}, {"L", 'L', 1}, {"W", 'N', 12}},
                       {"   12.0y  0000000042", "  +0007n-00000000001", " ******?************"}));
    EXPECT_EQ(t->value(0, 0), 12);
    EXPECT_EQ(t->value(0, 1), true);
    EXPECT_EQ(t->value(0, 2), qlonglong(42));
    EXPECT_EQ(t->value(1, 0), 7);
    EXPECT_EQ(t->value(1, 1), false);
    EXPECT_EQ(t->value(1, 2), qlonglong(-1));
    EXPECT_FALSE(t->value(2, 0).isValid());  // stars: overflow mark, shapelib's NULL
    EXPECT_FALSE(t->value(2, 1).isValid());
    EXPECT_FALSE(t->value(2, 2).isValid());
    for (int r = 0; r < 3; ++r) {
        for (int f = 0; f < 3; ++f) ExpectTypedReaderAgrees(*t, r, f);
        ExpectRecordTextAgrees(*t, r);
    }
}

// Every stored form the typed readers meet, beside value(): blanks, the
// short texts they share between records, code-page bytes, memos of both
// kinds of blank, whole numbers too long for the quick reading.
TEST_F(DbfRead, TypedReadersGiveWhatValueGives) {
    const QList<RawField> fields = {{"CODE", 'C', 5},  {"TEXTE", 'C', 12}, {"DATE", 'D', 8},
                                    {"N", 'N', 20},    {"R", 'N', 7, 2},   {"L", 'L', 1},
                                    {"NOTES", 'M', 10}};
    // One record from its fields' bytes, each exactly as wide as its field.
    auto record = [&](const QList<QByteArray>& values) {
        QByteArray bytes(" ");
        for (int i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(values[i].size(), fields[i].width) << i;
            bytes += values[i];
        }
        return bytes;
    };
    const QByteArray none = QByteArray(10, ' ');
    const QList<QByteArray> records = {
        record({"P1   ", QByteArray("\xe9t\xe9 \x80   \x00   ", 12), "20081224",
                QByteArray("7").rightJustified(20), "   1.50", "T",
                QByteArray("1").rightJustified(10)}),
        record({"P1   ", QByteArray(12, '\0'), "        ", "-1234567890123456789", "  -0.25", "?",
                QByteArray("2").rightJustified(10)}),
        record({"     ", "a  b        ", "00010101",
                QByteArray("123456789012345678").rightJustified(20), "       ", "N", none}),
        record({"\x9c    ", "texte d\xe9j\xe0  ", "20991231", QByteArray("+42").rightJustified(20),
                "  12.00", " ", QByteArray("0").rightJustified(10)}),
    };
    ASSERT_TRUE(WriteAll(memo, BuildDbt3({"premier m\xe9mo  ", "   "})));
    auto t = write(BuildDbf(fields, records, 0x83));
    ASSERT_EQ(t->recordCount(), 4);
    for (int r = 0; r < t->recordCount(); ++r) {
        for (int f = 0; f < t->fields().size(); ++f) ExpectTypedReaderAgrees(*t, r, f);
        ExpectRecordTextAgrees(*t, r);
    }
    // The quick reading of whole numbers, against the values themselves.
    EXPECT_EQ(t->value(1, 3), qlonglong(-1234567890123456789));
    EXPECT_EQ(t->value(2, 3), qlonglong(123456789012345678));
    EXPECT_EQ(t->value(3, 3), qlonglong(42));
    EXPECT_EQ(t->text(0, 1), QStringLiteral("été €"));
    EXPECT_EQ(t->date(2, 2), QDate(1, 1, 1));
    EXPECT_EQ(t->text(0, 6), QStringLiteral("premier mémo  "));
    // Another type asked for: value() converted.
    EXPECT_EQ(t->date(0, 0), QDate());
    EXPECT_EQ(t->number(3, 0), std::nullopt);
    EXPECT_EQ(t->text(0, 3), QStringLiteral("7"));
    EXPECT_THROW(t->date(4, 2), Error);
    EXPECT_THROW(t->text(-1, 0), Error);
    QByteArray text;
    EXPECT_THROW(t->appendText(4, 0, text), Error);
    EXPECT_THROW(t->textRoom(-1, 0), Error);
    t->appendText(0, 7, text);  // no such field: nothing, as value() gives none
    t->appendText(0, -1, text);
    EXPECT_EQ(text, QByteArray());
    EXPECT_EQ(t->textRoom(0, 7), 0);
}

// Every byte of each code page the engine reads, in texts and memos, long
// and short, ASCII runs and lone high bytes: the text path writes the UTF-8
// of what value() decodes.
TEST_F(DbfRead, TextPathDecodesEveryByteOfEachCodePage) {
    QByteArray every(256, ' ');
    for (int b = 0; b < 256; ++b) every[b] = char(b);
    const QList<QByteArray> texts = {
        every.first(128),
        every.sliced(128),
        "R\xe9viser le contr\xf4le de math\xe9matiques n\xb0"
        "12, chapitre \xab 3 \xbb",
        "abcdefghijklmnop\x80",
        QByteArray(40, '\xc9'),
        "\xff",
        QByteArray("fin\0 \0", 6),
    };
    QList<QByteArray> records;
    for (const QByteArray& text : texts) records.append(" " + text.leftJustified(128, ' '));
    for (unsigned char driver : {0x03, 0x02, 0x01, 0x57, 0x00}) {
        SCOPED_TRACE(int(driver));
        QList<QByteArray> memos;
        for (const QByteArray& text : texts) memos.append(QByteArray(text).replace('\x1a', ' '));
        ASSERT_TRUE(WriteAll(memo, BuildDbt3(memos)));
        QList<QByteArray> withMemo;
        for (int i = 0; i < records.size(); ++i)
            withMemo.append(records[i] + QByteArray::number(i + 1).rightJustified(10));
        auto t = write(BuildDbf({{"TEXTE", 'C', 128}, {"NOTES", 'M', 10}}, withMemo, 0x83, driver));
        ASSERT_EQ(t->recordCount(), int(texts.size()));
        for (int r = 0; r < t->recordCount(); ++r) {
            for (int f = 0; f < 2; ++f) ExpectTextPathAgrees(*t, r, f);
            ExpectRecordTextAgrees(*t, r);
        }
    }
}

// Texts of every length in fields of every width from 1 to 40, padded with
// blanks, NULs or both, as the first field of a record and after others
// (the padding is found sixteen bytes at a time from a field's end).
TEST_F(DbfRead, TextPathTrimsThePaddingOfEveryWidth) {
    for (int width = 1; width <= 40; ++width) {
        SCOPED_TRACE(width);
        QList<QByteArray> records;
        for (int n = 0; n <= width; ++n) {
            for (const QByteArray& padding :
                 {QByteArray(" "), QByteArray("\0", 1), QByteArray(" \0", 2)}) {
                QByteArray text =
                    QByteArray("Contr\xf4le de g\xe9ographie, carte de l'Europe").first(n);
                while (text.size() < width) text += padding[text.size() % padding.size()];
                records.append(" " + text + "ab" + text);
            }
        }
        auto t = write(BuildDbf({{"A", 'C', width}, {"B", 'C', 2}, {"C", 'C', width}}, records));
        ASSERT_EQ(t->recordCount(), int(records.size()));
        for (int r = 0; r < t->recordCount(); ++r) {
            for (int f = 0; f < 3; ++f) ExpectTextPathAgrees(*t, r, f);
            ExpectRecordTextAgrees(*t, r);
        }
    }
}

// Every month and day from 00 to 39 in years of each kind (none, the first,
// a century not leap, a leap century, a leap year, a common one): the dates
// written at once as their digits and the ones checked in full read alike.
TEST_F(DbfRead, TextPathReadsEveryDayOfTheMonthAsValueDoes) {
    QList<QByteArray> records;
    for (const char* year : {"0000", "0001", "1900", "2000", "2024", "2023", "9999"})
        for (int month = 0; month < 20; ++month)
            for (int day = 0; day < 40; ++day)
                records.append(" " + QByteArray(year) +
                               QByteArray::number(month).rightJustified(2, '0') +
                               QByteArray::number(day).rightJustified(2, '0'));
    for (const char* other : {"        ", "2024 1 1", "2024-1-1", "+0240101", "2024010a"})
        records.append(" " + QByteArray(other));
    auto t = write(BuildDbf({{"D", 'D', 8}}, records));
    ASSERT_EQ(t->recordCount(), int(records.size()));
    for (int r = 0; r < t->recordCount(); ++r) {
        ExpectTextPathAgrees(*t, r, 0);
        ExpectRecordTextAgrees(*t, r);
    }
}

}  // namespace

namespace {

// Random damage anywhere in a table and its memo file: open and read either
// work or throw Error, never crash or hang.
TEST_F(DbfRead, RandomDamageNeverCrashes) {
    const QByteArray good = BuildDbf(
        {{"NOM", 'C', 6}, {"DATE", 'D', 8}, {"N", 'N', 5, 2}, {"L", 'L', 1}, {"NOTES", 'M', 10}},
        {" abcdef20080101 1.25T" + QByteArray("1").rightJustified(10),
         "*ghi   20081231-9.99F" + QByteArray("2").rightJustified(10)},
        0x83);
    const QByteArray goodMemo = BuildDbt3({"premier", QByteArray(600, 'y')});
    QRandomGenerator random(20081224);
    int opened = 0;
    for (int round = 0; round < 1500; ++round) {
        QByteArray dbf = good, dbt = goodMemo;
        QByteArray& target = random.bounded(3) == 0 ? dbt : dbf;
        const int flips = 1 + int(random.bounded(4));
        for (int i = 0; i < flips; ++i)
            target[int(random.bounded(target.size()))] = char(random.bounded(256));
        if (random.bounded(5) == 0) target.truncate(int(random.bounded(target.size())));
        ASSERT_TRUE(WriteAll(path, dbf));
        ASSERT_TRUE(WriteAll(memo, dbt));
        try {
            auto t = Table::open(path);
            ++opened;
            t->verify();
            for (int r = 0; r < t->recordCount(); ++r) {
                for (int f = 0; f < t->fields().size(); ++f) ExpectTypedReaderAgrees(*t, r, f);
                ExpectRecordTextAgrees(*t, r);
            }
        } catch (const Error& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    EXPECT_GT(opened, 100);  // the damage is not always fatal: reads ran too
}

}  // namespace
