#include <gtest/gtest.h>

#include <QTest>

#include "controls/db_date_edit_widget.h"
#include "controls/db_edit_widget.h"
#include "controls/db_grid_widget.h"
#include "controls/db_rich_memo_widget.h"
#include "dataaware_fixture.h"
#include "platform/dbf/dbf_table.h"
#include "platform/richtext/rtf.h"
#include "store/database.h"
#include "support/data_folder.h"

namespace velmora::dataaware {
namespace {

// The controls on the program's own tables, as the pages use them.
class DeliveredTables : public ::testing::Test {
protected:
    void SetUp() override {
        db.setDataPath(folder.dataPath());
        db.ensureOpen(store::TableId::Matieres);
        db.ensureOpen(store::TableId::Holidays);
    }
    QVariant onDisk(const QString& file, int record, const QString& field) {
        auto t = dbf::Table::open(folder.dataPath() + file);
        return t->value(record, t->fieldIndex(field));
    }
    velmora::testing::ProgramFolder folder;
    store::Database db;
};

TEST_F(DeliveredTables, SubjectEditorAddsASubjectWithRichNotes) {
    store::Dataset& matieres = db.matieres();
    DbEdit name;
    DbRichMemo notes;
    name.bind(&matieres, QStringLiteral("NOM"));
    notes.bind(&matieres, QStringLiteral("NOTA"));
    EXPECT_EQ(name.maxLength(), 35);
    EXPECT_TRUE(name.isReadOnly());
    EXPECT_TRUE(notes.isReadOnly());

    const int before = matieres.liveCount();
    matieres.setReadOnly(false);
    matieres.append();
    QTest::keyClicks(&name, QStringLiteral("Physique"));
    QTest::keyClicks(&notes, QStringLiteral("Labo : www.labo.fr"));
    matieres.post();
    matieres.setReadOnly(true);

    auto t = dbf::Table::open(matieres.filePath());
    int last = t->recordCount() - 1;
    EXPECT_EQ(matieres.liveCount(), before + 1);
    EXPECT_EQ(t->value(last, t->fieldIndex(u"NOM")).toString(), QStringLiteral("Physique"));
    const QString memo = t->value(last, t->fieldIndex(u"NOTA")).toString();
    EXPECT_TRUE(richtext::LooksLikeRtf(memo.toLatin1()));
    EXPECT_EQ(richtext::MemoPlainText(memo).trimmed(), QStringLiteral("Labo : www.labo.fr"));
}

TEST_F(DeliveredTables, HolidayGridAndDateEditsWorkTogether) {
    store::Dataset& holidays = db.holidays();
    DbGrid grid;
    DbDateEdit first;
    grid.bind(&holidays, {{QStringLiteral("DEBUT"), QStringLiteral("Début"), 80, Qt::AlignCenter},
                          {QStringLiteral("FIN"), QStringLiteral("Fin"), 80, Qt::AlignCenter},
                          {QStringLiteral("INFOS"), QStringLiteral("Informations"), 200}});
    first.bind(&holidays, QStringLiteral("DEBUT"));
    holidays.setReadOnly(false);
    holidays.append();
    QTest::keyClicks(&first, QStringLiteral("19/10/26"));
    holidays.setValue(u"INFOS", QStringLiteral("Toussaint"));
    const int row = grid.model()->rowCount() - 1;
    EXPECT_EQ(grid.currentIndex().row(), row);
    EXPECT_EQ(grid.model()->index(row, 0).data().toString(), QStringLiteral("19/10/2026"));
    holidays.post();
    holidays.setReadOnly(true);
    EXPECT_EQ(grid.model()->rowCount(), row + 1);
    EXPECT_EQ(grid.model()->index(row, 2).data().toString(), QStringLiteral("Toussaint"));
    auto t = dbf::Table::open(holidays.filePath());
    EXPECT_EQ(t->value(t->recordCount() - 1, t->fieldIndex(u"DEBUT")).toDate(),
              QDate(2026, 10, 19));
}

TEST(RichMemoGuard, ANoteItCannotReadIsShownAsAnErrorAndNeverOverwritten) {
    testing::Tables t;
    store::Dataset& notes = *t.notes;
    const QString deep =
        QStringLiteral("{\\rtf1 ") + QString(400, u'{') + u'x' + QString(400, u'}') + u'}';
    notes.setReadOnly(false);
    notes.edit();
    notes.setValue(u"MEMO", deep);
    notes.post();

    DbRichMemo memo;
    memo.bind(&notes, QStringLiteral("MEMO"));
    EXPECT_TRUE(memo.toPlainText().isEmpty());
    EXPECT_FALSE(memo.placeholderText().isEmpty());
    notes.edit();
    EXPECT_TRUE(memo.isReadOnly());  // even in the session
    memo.insertPlainText(QStringLiteral("écrasé"));
    testing::RunQueuedCalls();
    EXPECT_EQ(notes.text(u"MEMO"), deep);
    notes.post();
    EXPECT_EQ(t.OnDisk(testing::NotesSchema(), 0, QStringLiteral("MEMO")).toString(), deep);
}

}  // namespace
}  // namespace velmora::dataaware
