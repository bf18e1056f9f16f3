#include "store/edit_session.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "store/store_fixture.h"

namespace velmora::store {
namespace {

const QString kLibelle = QStringLiteral("LIBELLE");

QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}

class EditSessionTest : public ::testing::Test, public StoreFixture {
protected:
    EditSessionTest() { Reset(); }
    // The table holds "Stylo" and "Gomme", read-only, on the first.
    void Reset() {
        Dataset& t = db.achats();
        t.open();
        t.setReadOnly(false);
        t.first();
        while (!t.isEmpty()) t.deleteRecord();
        for (const char* text : {"Stylo", "Gomme"}) {
            t.append();
            t.setValue(kLibelle, QString::fromLatin1(text));
            t.post();
        }
        t.setReadOnly(true);
        t.first();
    }
    Dataset& achats() { return db.achats(); }
    // LIBELLE of every live record, as another reader of the file sees it.
    QStringList onDisk() const {
        auto table = dbf::Table::open(folder.dataPath() + SchemaOf(TableId::Achats).fileName);
        QStringList out;
        for (int i = 0; i < table->recordCount(); ++i)
            if (!table->isDeleted(i)) out << table->value(i, 0).toString();
        return out;
    }
};

struct SessionCase {
    const char* name;
    EditSession::Kind kind;
    bool commit;
    std::initializer_list<const char*> expected;
};

TEST_F(EditSessionTest, CommitWritesAndLeavingTheScopeDropsEveryKindReadOnlyAfter) {
    using Kind = EditSession::Kind;
    const SessionCase cases[] = {
        {"append committed", Kind::Append, true, {"Stylo", "Gomme", "Règle"}},
        {"append dropped", Kind::Append, false, {"Stylo", "Gomme"}},
        {"edit committed", Kind::Edit, true, {"Règle", "Gomme"}},
        {"edit dropped", Kind::Edit, false, {"Stylo", "Gomme"}},
        {"delete committed", Kind::Delete, true, {"Gomme"}},
        {"delete dropped", Kind::Delete, false, {"Stylo", "Gomme"}},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        {
            Dataset& t = achats();
            EditSession session(t, c.kind);
            EXPECT_FALSE(t.isReadOnly());
            EXPECT_TRUE(session.isOpen());
            if (c.kind != Kind::Delete) t.setValue(kLibelle, QStringLiteral("Règle"));
            if (c.commit) session.commit();
            EXPECT_EQ(t.isReadOnly(), c.commit);
        }
        EXPECT_TRUE(achats().isReadOnly());
        EXPECT_FALSE(achats().isEditing());
        EXPECT_EQ(onDisk(), Texts(c.expected));
    }
}

TEST_F(EditSessionTest, AnExceptionLeavingTheScopeDropsTheRecord) {
    try {
        EditSession session(achats(), EditSession::Kind::Append);
        achats().setValue(kLibelle, QStringLiteral("Compas"));
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(achats().isReadOnly());
    EXPECT_FALSE(achats().isEditing());
    EXPECT_EQ(onDisk(), Texts({"Stylo", "Gomme"}));
}

TEST_F(EditSessionTest, ASecondSessionOnATableWithAnOpenRecordIsRefused) {
    EditSession first(achats(), EditSession::Kind::Edit);
    achats().setValue(kLibelle, QStringLiteral("Stylo bleu"));
    for (auto kind : {EditSession::Kind::Append, EditSession::Kind::Edit, EditSession::Kind::Delete,
                      EditSession::Kind::Batch}) {
        EXPECT_THROW(EditSession(achats(), kind), Error);
    }
    // The first record is still open, and still writable.
    EXPECT_TRUE(achats().isEditing());
    EXPECT_FALSE(achats().isReadOnly());
    EXPECT_EQ(achats().text(kLibelle), QStringLiteral("Stylo bleu"));
    first.commit();
    EXPECT_EQ(onDisk(), Texts({"Stylo bleu", "Gomme"}));
}

TEST_F(EditSessionTest, ACommitOfARecordEndedBehindTheSessionsBackThrows) {
    EditSession session(achats(), EditSession::Kind::Append);
    achats().setValue(kLibelle, QStringLiteral("Compas"));
    achats().setReadOnly(true);  // drops the record
    EXPECT_THROW(session.commit(), Error);
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(achats().isReadOnly());
    EXPECT_EQ(onDisk(), Texts({"Stylo", "Gomme"}));
}

// A batch keeps what its calls wrote whichever way its scope ends; the bound
// controls hear nothing until the table is read-only again, then one update.
TEST_F(EditSessionTest, ABatchKeepsItsWritesAndWakesTheControlsOnceReadOnly) {
    Dataset& t = achats();
    int updates = 0;
    bool readOnlyAtUpdate = false;
    QObject::connect(&t, &Dataset::recordChanged, &t, [&] {
        ++updates;
        readOnlyAtUpdate = t.isReadOnly();
    });
    {
        EditSession batch(t, EditSession::Kind::Batch);
        EXPECT_FALSE(t.isReadOnly());
        EXPECT_TRUE(t.controlsDisabled());
        t.setValueOfRecords({1, 2}, kLibelle, QStringLiteral("Crayon"));
        t.reorder({2, 1});
        EXPECT_EQ(updates, 0);
        batch.commit();
        EXPECT_FALSE(batch.isOpen());
        EXPECT_EQ(updates, 1);
        EXPECT_TRUE(readOnlyAtUpdate);
    }
    EXPECT_EQ(updates, 1);  // the scope's end after commit() does nothing more
    updates = 0;
    try {
        EditSession batch(t, EditSession::Kind::Batch);
        t.deleteRecords({1});
        throw std::runtime_error("after the first call");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(t.isReadOnly());
    EXPECT_FALSE(t.controlsDisabled());
    EXPECT_EQ(onDisk(), Texts({"Crayon"}));
    // Outside a batch the calls are refused.
    EXPECT_THROW(t.deleteRecords({1}), ValueRefused);
}

TEST_F(EditSessionTest, AClosedTableAndNoRecordToDeleteAreRefused) {
    for (auto kind : {EditSession::Kind::Append, EditSession::Kind::Batch})
        EXPECT_THROW(EditSession(db.prets(), kind), Error);
    EXPECT_FALSE(db.prets().isOpen());
    EXPECT_FALSE(db.prets().controlsDisabled());
    // Deleting where there is no record: refused, and read-only again.
    Dataset& t = achats();
    {
        EditSession wipe(t, EditSession::Kind::Delete);
        wipe.commit();
    }
    {
        EditSession wipe(t, EditSession::Kind::Delete);
        wipe.commit();
    }
    EditSession none(t, EditSession::Kind::Delete);
    EXPECT_THROW(none.commit(), ValueRefused);
    EXPECT_FALSE(t.isReadOnly());  // still inside the session
    none.cancel();
    EXPECT_TRUE(t.isReadOnly());
    EXPECT_TRUE(onDisk().isEmpty());
}

}  // namespace
}  // namespace velmora::store
