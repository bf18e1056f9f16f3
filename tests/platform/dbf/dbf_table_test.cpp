#include "platform/dbf/dbf_table.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "dbf_test_util.h"

using namespace velmora;
using namespace velmora::dbf;
using velmora::dbf::testing::ReadAll;

namespace {

QList<FieldSpec> EveryType() {
    return {
        {QStringLiteral("NOM"), FieldType::Character, 20, 0},
        {QStringLiteral("DATE"), FieldType::Date, 8, 0},
        {QStringLiteral("FLAG"), FieldType::Logical, 1, 0},
        {QStringLiteral("NOTES"), FieldType::Memo, 10, 0},
        {QStringLiteral("MOIS"), FieldType::Numeric, 4, 0},
        {QStringLiteral("NOTE"), FieldType::Numeric, 6, 2},
        {QStringLiteral("GRAND"), FieldType::Numeric, 12, 0},
    };
}

class DbfTable : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("essai.DBF"));
};

TEST_F(DbfTable, EveryTypeSurvivesWriteAndReopen) {
    Table::create(path, EveryType());
    const QVariantList first{QStringLiteral("Élodie « Noël » œuf"),
                             QDate(2008, 2, 29),
                             true,
                             QStringLiteral("{\\rtf1 première ligne\r\nseconde}"),
                             12,
                             15.25,
                             qlonglong(123456789012)};
    const QVariantList blank{QVariant(), QVariant(), QVariant(), QVariant(),
                             QVariant(), QVariant(), QVariant()};
    {
        auto t = Table::open(path);
        EXPECT_EQ(t->memoPath(), dir.filePath(QStringLiteral("essai.DBT")));
        EXPECT_EQ(t->append(first), 0);
        EXPECT_EQ(t->append(blank), 1);
        EXPECT_EQ(
            t->append({QStringLiteral("  a"), QDate(1, 1, 1), false, QString(), -999, -99.5, -1}),
            2);
    }
    auto t = Table::open(path);
    ASSERT_EQ(t->recordCount(), 3);
    EXPECT_EQ(t->values(0), first);
    EXPECT_EQ(t->value(0, 4).typeId(), QMetaType::Int);
    EXPECT_EQ(t->value(0, 6).typeId(), QMetaType::LongLong);
    EXPECT_EQ(t->value(0, 5).typeId(), QMetaType::Double);
    // Blanks: empty text, null date, invalid bool and numbers, empty memo.
    EXPECT_EQ(t->value(1, 0), QString());
    EXPECT_TRUE(t->value(1, 1).toDate().isNull());
    EXPECT_FALSE(t->value(1, 2).isValid());
    EXPECT_EQ(t->value(1, 3), QString());
    EXPECT_FALSE(t->value(1, 4).isValid());
    EXPECT_FALSE(t->value(1, 5).isValid());
    EXPECT_EQ(t->value(2, 0), QStringLiteral("  a"));  // leading blanks are kept
    EXPECT_EQ(t->value(2, 1), QDate(1, 1, 1));
    EXPECT_EQ(t->value(2, 2), false);
    EXPECT_EQ(t->value(2, 4), -999);
    EXPECT_EQ(t->value(2, 5), -99.5);

    QVariantList changed = first;
    changed[0] = QStringLiteral("Zoé");
    changed[3] = QStringLiteral("autre mémo");
    t->update(0, changed);
    t->setDeleted(1, true);
    t.reset();  // a second writer would find the table locked
    auto again = Table::open(path);
    EXPECT_EQ(again->values(0), changed);
    EXPECT_TRUE(again->isDeleted(1));
    EXPECT_FALSE(again->isDeleted(0));
    again->setDeleted(1, false);
    EXPECT_FALSE(Table::open(path)->isDeleted(1));
}

TEST_F(DbfTable, HeaderAndRecordsFollowDbase3Layout) {
    Table::create(path, {{QStringLiteral("CODE"), FieldType::Character, 5, 0},
                         {QStringLiteral("N"), FieldType::Numeric, 4, 0}});
    Table::open(path)->append({QStringLiteral("AB"), 7});
    const QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 32 + 2 * 32 + 1 + 10 + 1);
    EXPECT_EQ(quint8(bytes[0]), 0x03);
    EXPECT_EQ(bytes[4], 1);      // record count
    EXPECT_EQ(bytes[8], 97);     // header length
    EXPECT_EQ(bytes[10], 10);    // record length
    EXPECT_EQ(bytes[29], 0x03);  // language driver cp1252
    EXPECT_EQ(bytes.mid(32, 5), QByteArray("CODE\0", 5));
    EXPECT_EQ(bytes[32 + 11], 'C');
    EXPECT_EQ(bytes[96], 0x0d);
    EXPECT_EQ(bytes.mid(97, 10), QByteArray(" AB      7"));
    EXPECT_EQ(bytes.back(), 0x1a);
}

TEST_F(DbfTable, UnchangedMemoKeepsItsBlockAndChangedMemoIsAppended) {
    Table::create(path, EveryType());
    auto t = Table::open(path);
    QVariantList v{QStringLiteral("x"), QDate(), true, QString(600, u'é'), 1, 1.0, 1};
    t->append(v);
    const QByteArray memoBefore = ReadAll(t->memoPath());
    EXPECT_EQ(memoBefore.size(), 3 * 512);  // header + two blocks for 602 bytes
    EXPECT_EQ(memoBefore.mid(512 + 600, 2), QByteArray("\x1a\x1a"));
    EXPECT_EQ(memoBefore[0], 3);  // next free block
    v[0] = QStringLiteral("y");
    t->update(0, v);
    EXPECT_EQ(ReadAll(t->memoPath()), memoBefore);
    v[3] = QStringLiteral("court");
    t->update(0, v);
    const QByteArray memoAfter = ReadAll(t->memoPath());
    EXPECT_EQ(memoAfter.left(3 * 512).mid(4), memoBefore.mid(4));  // old blocks untouched
    EXPECT_EQ(memoAfter.size(), 4 * 512);
    EXPECT_EQ(memoAfter[0], 4);
    EXPECT_EQ(Table::open(path)->value(0, 3), QStringLiteral("court"));
}

TEST_F(DbfTable, CreateRefusesToReplaceUnlessAsked) {
    Table::create(path, EveryType());
    Table::open(path)->append({QStringLiteral("x"), QDate(), true, QStringLiteral("m"), 1, 1.0, 1});
    EXPECT_THROW(Table::create(path, EveryType()), Error);
    EXPECT_EQ(Table::open(path)->recordCount(), 1);
    Table::create(path, EveryType(), Codepage::Cp1252, true);
    EXPECT_EQ(Table::open(path)->recordCount(), 0);
    EXPECT_THROW(Table::create(dir.filePath(QStringLiteral("b.dbf")),
                               {{QStringLiteral("TROP_LONG_NOM"), FieldType::Character, 5, 0}}),
                 Error);
}

TEST_F(DbfTable, FieldIndexIgnoresCase) {
    Table::create(path, EveryType());
    auto t = Table::open(path);
    EXPECT_EQ(t->fieldIndex(u"note"), 5);
    EXPECT_EQ(t->fieldIndex(u"ABSENT"), -1);
}

// Refusals: nothing reaches the disk, the message names the field.
struct RefusalCase {
    const char* name;
    int field;
    QVariant value;
    QString message;
};

TEST_F(DbfTable, RefusedValuesWriteNothing) {
    const QList<RefusalCase> cases = {
        {"too long", 0, QString(21, u'a'),
         QStringLiteral("Le texte du champ NOM dépasse 20 caractères.")},
        {"outside cp1252", 0, QStringLiteral("a\u4E2D"),
         QStringLiteral("Le caractère « \u4E2D » ne peut pas être enregistré dans le champ NOM.")},
        {"emoji in memo", 3, QStringLiteral("\U0001F600"),
         QStringLiteral(
             "Le caractère « \U0001F600 » ne peut pas être enregistré dans le champ NOTES.")},
        {"end-of-memo byte", 3,
         QStringLiteral("a\x1a"
                        "b"),
         QString()},
        {"integer too wide", 4, 12345,
         QStringLiteral("Le nombre 12345 ne tient pas dans le champ MOIS (4 caractères au plus).")},
        {"negative too wide", 4, -1000, QString()},
        {"decimals would be cut", 5, 12.345, QString()},
        {"fraction in integer field", 4, 2.5, QString()},
        {"decimal too wide", 5, 1000.0, QString()},
        {"not a number", 5, QStringLiteral("12"),
         QStringLiteral("Le champ NOTE attend un nombre.")},
        {"infinity", 5, std::numeric_limits<double>::infinity(), QString()},
        {"text for date", 1, QStringLiteral("20080101"),
         QStringLiteral("Le champ DATE attend une date.")},
        {"number for bool", 2, 1, QString()},
        {"number for text", 0, 5, QString()},
    };
    Table::create(path, EveryType());
    auto t = Table::open(path);
    const QByteArray before = ReadAll(path);
    const QByteArray memoBefore = ReadAll(t->memoPath());
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString why = t->refusal(c.field, c.value);
        EXPECT_FALSE(why.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(why, c.message);
        }
        EXPECT_TRUE(why.contains(t->fields()[c.field].name));
        QVariantList v{QVariant(), QVariant(), QVariant(), QVariant(),
                       QVariant(), QVariant(), QVariant()};
        v[c.field] = c.value;
        v[3] = c.field == 3 ? c.value : QVariant(QStringLiteral("mémo écrit avant le refus ?"));
        EXPECT_THROW(t->append(v), ValueRefused);
    }
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(ReadAll(t->memoPath()), memoBefore);
    EXPECT_EQ(t->recordCount(), 0);
    // Values that fit exactly are accepted.
    EXPECT_EQ(t->refusal(0, QString(20, u'é')), QString());
    EXPECT_EQ(t->refusal(0, QStringLiteral("€œŸ")), QString());
    EXPECT_EQ(t->refusal(4, -999), QString());
    EXPECT_EQ(t->refusal(5, 0.1 + 0.2), QString());  // binary noise, not a third decimal
    EXPECT_EQ(t->refusal(5, 999.99), QString());
}

TEST_F(DbfTable, Cp850TableRefusesEuroSign) {
    Table::create(path, {{QStringLiteral("NOM"), FieldType::Character, 10, 0}}, Codepage::Cp850);
    auto t = Table::open(path);
    EXPECT_EQ(t->codepage(), Codepage::Cp850);
    EXPECT_EQ(t->refusal(0, QStringLiteral("€")),
              QStringLiteral("Le caractère « € » ne peut pas être enregistré dans le champ NOM."));
    t->append({QStringLiteral("Ça été")});
    EXPECT_EQ(t->rawValue(0, 0).first(6), QByteArrayView("\x80\x61 \x82t\x82", 6));
    EXPECT_EQ(Table::open(path)->value(0, 0), QStringLiteral("Ça été"));
}

// Short texts are decoded once per distinct value; every byte value of a
// field of the largest such width must still read as stored.
TEST_F(DbfTable, ShortTextsReadAsStoredWhateverTheirBytes) {
    Table::create(path, {{QStringLiteral("CODE"), FieldType::Character, 8, 0},
                         {QStringLiteral("C1"), FieldType::Character, 1, 0}});
    auto t = Table::open(path);
    const QStringList texts = {QString(8, QChar(0xFF)), QStringLiteral("ÿ"), QString(),
                               QString(8, QChar(0xFF)), QStringLiteral("ÿÿÿÿÿÿÿ")};
    for (const QString& text : texts) t->append({text, text.left(1)});
    for (int r = 0; r < texts.size(); ++r) {
        EXPECT_EQ(t->value(r, 0), texts[r]) << r;
        EXPECT_EQ(t->value(r, 1), texts[r].left(1)) << r;
    }
}

TEST_F(DbfTable, StoredFormMatchesRawValue) {
    Table::create(path, EveryType());
    auto t = Table::open(path);
    t->append({QStringLiteral("abc"), QDate(2008, 5, 1), true, QString(), 12, 3.5, 7});
    for (int f : {0, 1, 2, 4, 5, 6}) {
        const auto stored = t->storedForm(f, t->value(0, f));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(QByteArrayView(*stored), t->rawValue(0, f));
    }
    EXPECT_FALSE(t->storedForm(3, QStringLiteral("memo")).has_value());
    EXPECT_FALSE(t->storedForm(0, QString(30, u'x')).has_value());
}

TEST_F(DbfTable, OutOfRangeRecordThrows) {
    Table::create(path, EveryType());
    auto t = Table::open(path);
    EXPECT_THROW(t->value(0, 0), Error);
    EXPECT_THROW(t->update(0, {}), Error);
    EXPECT_THROW(t->setDeleted(-1, true), Error);
    EXPECT_THROW(t->append({QStringLiteral("manque des valeurs")}), Error);
}

}  // namespace

namespace {

TEST_F(DbfTable, AppendAllWritesEveryRecordOrNone) {
    Table::create(path, EveryType());
    auto t = Table::open(path);
    t->append({QStringLiteral("avant"), QDate(), true, QStringLiteral("m0"), 0, 0.0, 0});
    const QByteArray before = ReadAll(path);
    const QByteArray memoBefore = ReadAll(t->memoPath());
    QList<QVariantList> rows;
    for (int i = 1; i <= 3; ++i)
        rows.append({QStringLiteral("ligne %1").arg(i), QDate(2008, 1, i), i % 2 == 0,
                     QStringLiteral("mémo %1").arg(i).repeated(i * 60), i, i + 0.5, i});
    QList<QVariantList> refused = rows;
    refused[2][0] = QString(21, u'x');
    EXPECT_THROW(t->appendAll(refused), ValueRefused);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(ReadAll(t->memoPath()), memoBefore);

    EXPECT_EQ(t->appendAll(rows), 1);
    EXPECT_EQ(t->recordCount(), 4);
    auto again = Table::open(path);
    ASSERT_EQ(again->recordCount(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(again->values(i + 1), rows[i]);
    EXPECT_EQ(again->value(0, 3), QStringLiteral("m0"));
    EXPECT_TRUE(again->verify().isEmpty());
}

}  // namespace
