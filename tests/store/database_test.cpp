#include "store/database.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "store/store_fixture.h"

namespace velmora::store {
namespace {

class DatabaseTest : public ::testing::Test, public StoreFixture {
protected:
    QStringList openTables() const {
        QStringList out;
        for (const auto& s : Schemas())
            if (db.table(s.id).isOpen()) out << s.datasetName;
        return out;
    }
};

TEST_F(DatabaseTest, DatasetsNamedAndPointedAtTheDataFolder) {
    for (const auto& s : Schemas()) {
        EXPECT_EQ(db.table(s.id).objectName(), s.datasetName);
        EXPECT_EQ(db.table(s.id).directory(), folder.dataPath());
        EXPECT_FALSE(db.table(s.id).isOpen());
    }
}

TEST_F(DatabaseTest, GroupsOpenTheirTablesReadOnly) {
    QSignalSpy planning(&db, &Database::group1Opened);
    EXPECT_FALSE(db.EnsureTablesOpen(2));
    EXPECT_EQ(openTables(), QStringList{QStringLiteral("DbfFetes")});
    EXPECT_TRUE(db.fetes().isReadOnly());
    EXPECT_FALSE(db.EnsureTablesOpen(4));
    EXPECT_EQ(openTables(),
              (QStringList{QStringLiteral("DbfMatieres"), QStringLiteral("DbfHoraires"),
                           QStringLiteral("DbfResultatsScolaires"), QStringLiteral("DbfHolidays"),
                           QStringLiteral("DbfFetes")}));
    EXPECT_EQ(planning.count(), 0);

    EXPECT_TRUE(db.EnsureTablesOpen(1));
    EXPECT_EQ(planning.count(), 1);
    EXPECT_FALSE(db.EnsureTablesOpen(1));  // already open: nothing to rebuild
    EXPECT_EQ(planning.count(), 1);
    for (TableId id : {TableId::Task, TableId::Projects, TableId::Fetes, TableId::Horaires,
                       TableId::Holidays, TableId::Resultats, TableId::Matieres})
        EXPECT_TRUE(db.table(id).isReadOnly()) << db.table(id).objectName().toStdString();
    EXPECT_THROW(db.EnsureTablesOpen(5), Error);
    EXPECT_THROW(db.EnsureTablesOpen(-1), Error);
}

TEST_F(DatabaseTest, GroupZeroOpensEachGroupWhoseFirstTableIsClosed) {
    QSignalSpy planning(&db, &Database::group1Opened);
    db.ensureOpen(TableId::Horaires);  // group 4 counts as open
    EXPECT_TRUE(db.EnsureTablesOpen(0));
    EXPECT_EQ(planning.count(), 1);
    EXPECT_EQ(openTables(), (QStringList{QStringLiteral("DbfTask"), QStringLiteral("DbfProjet"),
                                         QStringLiteral("DbfHoraires"), QStringLiteral("DbfFetes"),
                                         QStringLiteral("DbfPeriodic")}));
    EXPECT_FALSE(db.EnsureTablesOpen(0));
    EXPECT_EQ(planning.count(), 1);
}

TEST_F(DatabaseTest, OpeningNeverCutsASessionShort) {
    db.EnsureTablesOpen(1);
    Dataset& task = db.task();
    task.setReadOnly(false);
    task.append();
    task.setValue(u"LIBELLE", QStringLiteral("Réviser"));
    db.EnsureTablesOpen(0);
    db.ensureOpen(TableId::Task);
    EXPECT_EQ(task.state(), DatasetState::Inserting);
    EXPECT_FALSE(task.isReadOnly());
    task.post();
    EXPECT_EQ(diskRecords(TableId::Task), 1);
}

TEST_F(DatabaseTest, SaintStaysWritable) {
    db.ensureOpen(TableId::Saint);
    db.ensureOpen(TableId::Book);
    EXPECT_FALSE(db.saint().isReadOnly());
    EXPECT_TRUE(db.book().isReadOnly());
    ASSERT_TRUE(db.saint().locate({QStringLiteral("MOIS"), QStringLiteral("JOUR")}, {1, 2}, true));
    db.saint().edit();
    db.saint().setValue(u"LIBELLE", QStringLiteral("Basile le Grand"));
    db.saint().post();
    auto disk = dbf::Table::open(folder.dataPath() + QStringLiteral("saint.dbf"));
    EXPECT_EQ(disk->value(1, 2).toString(), QStringLiteral("Basile le Grand"));
}

TEST_F(DatabaseTest, CloseAllInShutdownOrder) {
    QStringList closed;
    for (const auto& s : Schemas()) {
        Dataset* t = &db.table(s.id);
        QObject::connect(t, &Dataset::stateChanged, t, [t, &closed] {
            if (!t->isOpen()) closed << t->objectName();
        });
    }
    for (const auto& s : Schemas()) db.ensureOpen(s.id);
    db.achats().setReadOnly(false);
    db.achats().append();
    db.achats().setValue(u"LIBELLE", QStringLiteral("non validé"));
    db.closeAll();
    EXPECT_EQ(closed,
              (QStringList{QStringLiteral("DbfBook"), QStringLiteral("DbfMatieres"),
                           QStringLiteral("DbfResultatsScolaires"), QStringLiteral("DbfHoraires"),
                           QStringLiteral("DbfAchats"), QStringLiteral("DbfPrets"),
                           QStringLiteral("DbfFetes"), QStringLiteral("DbfPeriodic"),
                           QStringLiteral("DbfHolidays"), QStringLiteral("DbfTask"),
                           QStringLiteral("DbfProjet"), QStringLiteral("DbfSaint")}));
    EXPECT_TRUE(openTables().isEmpty());
    EXPECT_EQ(diskRecords(TableId::Achats), 0);  // a pending session is dropped
}

}  // namespace
}  // namespace velmora::store
