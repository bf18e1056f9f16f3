// Batch changes and whole-table reordering, as the subject cascades and the
// timetable sort use them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "store/store_fixture.h"

namespace velmora::store {
namespace {

class DatasetBatchTest : public ::testing::Test, public StoreFixture {
protected:
    Dataset& achats(const QStringList& texts) {
        Dataset& t = writable(TableId::Achats);
        for (const QString& s : texts) {
            t.append();
            t.setValue(u"LIBELLE", s);
            t.post();
        }
        return t;
    }
    QStringList disk() const {
        QStringList out;
        auto t = dbf::Table::open(folder.dataPath() + QStringLiteral("achats.dbf"));
        for (int r = 0; r < t->recordCount(); ++r)
            if (!t->isDeleted(r)) out << t->value(r, 0).toString();
        return out;
    }
};

const QStringList kFive = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d"), QStringLiteral("e")};

TEST_F(DatasetBatchTest, SetValueOfRecordsKeepsTheCursorAndFollowsTheFilter) {
    Dataset& t = achats(kFive);
    t.setFilter(QStringLiteral("LIBELLE='b'"));
    ASSERT_EQ(t.recordCount(), 1);
    t.setValueOfRecords({4, 2, 4}, u"LIBELLE", QStringLiteral("z"));
    EXPECT_EQ(disk(), (QStringList{QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("c"),
                                   QStringLiteral("z"), QStringLiteral("e")}));
    EXPECT_EQ(t.recordCount(), 0);  // b left the filter
    t.setFilter(QString());
    ASSERT_TRUE(t.moveToRecNo(3));
    t.setValueOfRecords({1}, u"LIBELLE", QStringLiteral("y"));
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(t.text(u"LIBELLE"), QStringLiteral("c"));
}

TEST_F(DatasetBatchTest, BatchRefusalsWriteNothing) {
    Dataset& t = achats(kFive);
    const QStringList before = disk();
    EXPECT_THROW(t.setValueOfRecords({1, 2}, u"LIBELLE", QString(81, QLatin1Char('x'))),
                 ValueRefused);
    EXPECT_THROW(t.setValueOfRecords({1, 9}, u"LIBELLE", QStringLiteral("x")), Error);
    EXPECT_THROW(t.deleteRecords({0}), Error);
    t.setReadOnly(true);
    EXPECT_THROW(t.deleteRecords({1}), ValueRefused);
    EXPECT_EQ(disk(), before);
}

TEST_F(DatasetBatchTest, DeleteRecordsMovesTheCursorToTheNextLiveRecord) {
    Dataset& t = achats(kFive);
    ASSERT_TRUE(t.moveToRecNo(2));
    t.deleteRecords({2, 3, 5});
    EXPECT_EQ(disk(), (QStringList{QStringLiteral("a"), QStringLiteral("d")}));
    EXPECT_EQ(t.text(u"LIBELLE"), QStringLiteral("d"));
    EXPECT_EQ(t.recordCount(), 2);
}

TEST_F(DatasetBatchTest, ReorderRewritesTheFileWithLiveRecordsOnly) {
    Dataset& t = achats(kFive);
    ASSERT_TRUE(t.moveToRecNo(2));
    t.deleteRecord();
    EXPECT_THROW(t.reorder({1, 2, 3}), Error);     // not every record
    EXPECT_THROW(t.reorder({1, 1, 2, 3}), Error);  // one twice
    EXPECT_EQ(disk(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d"),
                                   QStringLiteral("e")}));
    t.reorder({4, 3, 1, 2});
    EXPECT_EQ(disk(), (QStringList{QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("a"),
                                   QStringLiteral("c")}));
    EXPECT_EQ(diskRecords(TableId::Achats), 4);  // the deleted one is gone from the file
    EXPECT_EQ(t.text(u"LIBELLE"), QStringLiteral("e"));
    EXPECT_EQ(QDir(folder.dataPath())
                  .entryList(QDir::Hidden | QDir::Files)
                  .filter(QStringLiteral(".tmp")),
              QStringList());
    EXPECT_THROW(writable(TableId::Matieres).reorder({}), Error);  // memo table
}

}  // namespace
}  // namespace velmora::store
