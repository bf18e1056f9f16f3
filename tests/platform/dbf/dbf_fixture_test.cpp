// Files kept beside the tests: tables written by python3-dbf and shapelib
// (read whatever is installed here), and the golden table our writer makes.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "dbf_test_util.h"
#include "platform/dbf/dbf_check.h"
#include "platform/dbf/dbf_table.h"
#include "support/data_folder.h"

using namespace velmora;
using namespace velmora::dbf;
using namespace velmora::dbf::testing;
using velmora::testing::FixturePath;

namespace {

// Fixtures are read-only in the tree: work on copies.
QString CopyFixture(const QTemporaryDir& dir, const QString& name) {
    const QString to = dir.filePath(name);
    EXPECT_TRUE(WriteAll(to, ReadAll(FixturePath(QStringLiteral("dbf/") + name))))
        << name.toStdString();
    return to;
}

TEST(DbfFixtures, PythonDbfTableWithMemoAndDeletion) {
    QTemporaryDir dir;
    const QString path = CopyFixture(dir, QStringLiteral("pydbf_memo.dbf"));
    CopyFixture(dir, QStringLiteral("pydbf_memo.dbt"));
    auto t = Table::open(path);
    ASSERT_EQ(t->recordCount(), 3);
    EXPECT_EQ(t->values(0), (QVariantList{QStringLiteral("Élodie Noël"), QDate(2008, 2, 29), true,
                                          12.5, 12, QStringLiteral("mémo accentué\r\nligne 2 €")}));
    EXPECT_EQ(t->values(1), (QVariantList{QStringLiteral("Zoé"), QDate(), false, QVariant(),
                                          QVariant(), QString()}));
    EXPECT_TRUE(t->isDeleted(2));
    EXPECT_EQ(t->values(2), (QVariantList{QStringLiteral("Supprimée"), QDate(1999, 12, 31),
                                          QVariant(), -1.25, -7, QString(700, u'x')}));
    EXPECT_TRUE(CheckTable(path).ok());
    // Its last memo is not padded to a whole block: a new one must not overlap it.
    t->update(1, {QStringLiteral("Zoé"), QDate(), false, QVariant(), QVariant(),
                  QStringLiteral("nouveau")});
    auto again = Table::open(path);
    EXPECT_EQ(again->value(1, 5), QStringLiteral("nouveau"));
    EXPECT_EQ(again->value(2, 5), QString(700, u'x'));
}

TEST(DbfFixtures, ShapelibTableWithNulls) {
    QTemporaryDir dir;
    auto t = Table::open(CopyFixture(dir, QStringLiteral("shapelib.dbf")));
    EXPECT_EQ(t->codepage(), Codepage::Cp1252);  // language driver 0x57
    ASSERT_EQ(t->recordCount(), 2);
    EXPECT_EQ(t->values(0), (QVariantList{QStringLiteral("Hélène €"), 12, 3.25}));
    EXPECT_EQ(t->values(1), (QVariantList{QString(), QVariant(), QVariant()}));
}

// The bytes our writer produces, but for the last-update date (bytes 1-3).
QByteArray WithoutDate(QByteArray dbf) {
    if (dbf.size() > 4) dbf.replace(1, 3, QByteArray(3, '\0'));
    return dbf;
}

QString FirstDifference(const QByteArray& a, const QByteArray& b) {
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return QStringLiteral("sizes %1 / %2, first difference at byte %3: %4 / %5")
        .arg(a.size())
        .arg(b.size())
        .arg(i)
        .arg(QString::fromLatin1(a.mid(i, 16).toHex(' ')),
             QString::fromLatin1(b.mid(i, 16).toHex(' ')));
}

TEST(DbfFixtures, WriterMatchesGoldenTable) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("golden.dbf"));
    Table::create(path, {{QStringLiteral("NOM"), FieldType::Character, 12, 0},
                         {QStringLiteral("DATE"), FieldType::Date, 8, 0},
                         {QStringLiteral("FLAG"), FieldType::Logical, 1, 0},
                         {QStringLiteral("NOTE"), FieldType::Numeric, 6, 2},
                         {QStringLiteral("MOIS"), FieldType::Numeric, 4, 0},
                         {QStringLiteral("NOTES"), FieldType::Memo, 10, 0}});
    {
        auto t = Table::open(path);
        t->append({QStringLiteral("Hélène"), QDate(2008, 5, 1), true, 12.5, 12,
                   QStringLiteral("première note")});
        t->append({QString(), QDate(), QVariant(), QVariant(), QVariant(), QString()});
        t->append(
            {QStringLiteral("Œuvre €"), QDate(1999, 12, 31), false, -0.25, -7, QString(520, u'é')});
        t->setDeleted(1, true);
        t->update(0, {QStringLiteral("Hélène"), QDate(2008, 5, 1), true, 12.5, 12,
                      QStringLiteral("seconde note")});
    }
    const QString golden = FixturePath(QStringLiteral("dbf/golden.dbf"));
    if (qEnvironmentVariableIsSet("VELMORA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(WriteAll(golden, WithoutDate(ReadAll(path))));
        ASSERT_TRUE(WriteAll(FixturePath(QStringLiteral("dbf/golden.dbt")),
                             ReadAll(dir.filePath(QStringLiteral("golden.dbt")))));
    }
    const QByteArray expected = ReadAll(golden), actual = WithoutDate(ReadAll(path));
    EXPECT_EQ(actual, expected) << FirstDifference(actual, expected).toStdString();
    const QByteArray expectedMemo = ReadAll(FixturePath(QStringLiteral("dbf/golden.dbt")));
    const QByteArray actualMemo = ReadAll(dir.filePath(QStringLiteral("golden.dbt")));
    EXPECT_EQ(actualMemo, expectedMemo) << FirstDifference(actualMemo, expectedMemo).toStdString();
}

}  // namespace
