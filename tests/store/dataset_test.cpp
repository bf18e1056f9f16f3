#include "store/dataset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <functional>

#include "platform/dbf/dbf_tool.h"
#include "platform/files/file_ops.h"
#include "store/field_value.h"
#include "store/store_fixture.h"
#include "support/full_disk.h"

namespace velmora::store {
namespace {

class DatasetTest : public ::testing::Test, public StoreFixture {
protected:
    // Appends and posts one record with the given values.
    static void Add(Dataset& t, const QList<std::pair<QString, QVariant>>& values) {
        t.append();
        for (const auto& [field, value] : values) t.setValue(field, value);
        t.post();
    }
    static QStringList Scan(const Dataset& t, const QString& field) {
        QStringList out;
        t.forEach([&](const RecordView& r) {
            out << QString::number(r.number()) + QLatin1Char(':') + r.text(field);
        });
        return out;
    }
};

const QString kLibelle = QStringLiteral("LIBELLE");

TEST_F(DatasetTest, AppendReachesTheDiskOnlyOnPost) {
    Dataset& achats = writable(TableId::Achats);
    achats.append();
    EXPECT_EQ(achats.state(), DatasetState::Inserting);
    achats.setValue(kLibelle, QStringLiteral("Cahier à spirale   "));
    EXPECT_EQ(achats.text(kLibelle), QStringLiteral("Cahier à spirale"));
    EXPECT_EQ(diskRecords(TableId::Achats), 0);
    achats.post();
    EXPECT_EQ(achats.state(), DatasetState::Browse);
    EXPECT_EQ(diskRecords(TableId::Achats), 1);
    EXPECT_EQ(achats.recNo(), 1);
    EXPECT_EQ(achats.text(kLibelle), QStringLiteral("Cahier à spirale"));

    // Read back by a new dataset on the same file.
    Database other;
    other.setDataPath(folder.dataPath());
    other.achats().open();
    EXPECT_EQ(other.achats().text(kLibelle), QStringLiteral("Cahier à spirale"));
}

TEST_F(DatasetTest, CancelledAppendLeavesNothing) {
    Dataset& achats = writable(TableId::Achats);
    Add(achats, {{kLibelle, QStringLiteral("Stylo")}});
    const qint64 size = diskSize(TableId::Achats);
    achats.append();
    achats.setValue(kLibelle, QStringLiteral("Gomme"));
    achats.cancel();
    EXPECT_EQ(achats.state(), DatasetState::Browse);
    EXPECT_EQ(achats.recordCount(), 1);
    EXPECT_EQ(achats.text(kLibelle), QStringLiteral("Stylo"));  // back where it was
    EXPECT_EQ(diskSize(TableId::Achats), size);
    EXPECT_EQ(diskRecords(TableId::Achats), 1);
}

TEST_F(DatasetTest, EditThenCancelOrPost) {
    Dataset& achats = writable(TableId::Achats);
    Add(achats, {{kLibelle, QStringLiteral("Stylo")}});
    achats.edit();
    achats.setValue(kLibelle, QStringLiteral("Règle"));
    achats.cancel();
    EXPECT_EQ(achats.text(kLibelle), QStringLiteral("Stylo"));
    achats.edit();
    achats.setValue(kLibelle, QStringLiteral("Règle"));
    achats.post();
    EXPECT_EQ(diskRecords(TableId::Achats), 1);
    auto disk = dbf::Table::open(folder.dataPath() + QStringLiteral("achats.dbf"));
    EXPECT_EQ(disk->value(0, 0).toString(), QStringLiteral("Règle"));
}

TEST_F(DatasetTest, ReadOnlyAndOutsideSessionRefused) {
    Dataset& achats = writable(TableId::Achats);
    Add(achats, {{kLibelle, QStringLiteral("Stylo")}});
    EXPECT_THROW(achats.setValue(kLibelle, QStringLiteral("x")), ValueRefused);
    EXPECT_THROW(achats.post(), ValueRefused);
    achats.setReadOnly(true);
    EXPECT_THROW(achats.append(), ValueRefused);
    EXPECT_THROW(achats.edit(), ValueRefused);
    EXPECT_THROW(achats.deleteRecord(), ValueRefused);
    try {
        achats.append();
    } catch (const ValueRefused& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("lecture seule")));
    }
    EXPECT_EQ(achats.state(), DatasetState::Browse);
    EXPECT_EQ(diskRecords(TableId::Achats), 1);

    // Switching to read-only during a session drops it, never writes it.
    achats.setReadOnly(false);
    achats.append();
    achats.setValue(kLibelle, QStringLiteral("Gomme"));
    achats.setReadOnly(true);
    EXPECT_EQ(achats.state(), DatasetState::Browse);
    EXPECT_EQ(diskRecords(TableId::Achats), 1);
}

TEST_F(DatasetTest, UnstorableValuesRefusedBeforeAnythingIsWritten) {
    Dataset& achats = writable(TableId::Achats);
    const qint64 size = diskSize(TableId::Achats);
    achats.append();
    achats.setValue(kLibelle, QStringLiteral("Stylo"));
    struct Case {
        const char* name;
        QString value;
    };
    const Case cases[] = {
        {"TooLong", QString(81, QLatin1Char('a'))},
        {"OutsideCp1252", QStringLiteral("Stylo \u4e2d")},
        {"TooLongAfterEncoding",
         QString(80, QChar(0x0153)) + QStringLiteral("e")},  // œ fits cp1252
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(achats.refusal(kLibelle, c.value).isEmpty()) << c.name;
        EXPECT_THROW(achats.setValue(kLibelle, c.value), ValueRefused) << c.name;
        EXPECT_EQ(achats.state(), DatasetState::Inserting) << c.name;
        EXPECT_EQ(achats.text(kLibelle), QStringLiteral("Stylo")) << c.name;  // buffer kept
    }
    EXPECT_EQ(diskSize(TableId::Achats), size);
    // Within the code page and the width: accepted.
    achats.setValue(kLibelle, QString(80, QChar(0x0153)));
    achats.post();
    EXPECT_EQ(diskRecords(TableId::Achats), 1);

    Dataset& task = writable(TableId::Task);
    task.append();
    EXPECT_THROW(task.setValue(u"DATE", QStringLiteral("demain")), ValueRefused);
    EXPECT_THROW(task.setValue(u"NOPE", QStringLiteral("x")), Error);
    task.setValue(u"DATE", QDateTime(QDate(2026, 5, 4), QTime(14, 30)));  // the day only
    EXPECT_EQ(task.date(u"DATE"), QDate(2026, 5, 4));
    task.cancel();
    EXPECT_EQ(diskRecords(TableId::Task), 0);
}

TEST_F(DatasetTest, TypedTextsStoredAsTheFieldsType) {
    Dataset& res = writable(TableId::Resultats);
    res.append();
    res.setValue(u"NOTE", QStringLiteral("12,5"));
    EXPECT_EQ(res.value(u"NOTE").toDouble(), 12.5);
    res.setValue(u"NOTE", QStringLiteral(" "));
    EXPECT_FALSE(res.value(u"NOTE").isValid());
    EXPECT_THROW(res.setValue(u"NOTE", QStringLiteral("douze")), ValueRefused);
    EXPECT_THROW(res.setValue(u"NOTE", QStringLiteral("123,5")), ValueRefused);  // N5.2
    res.setValue(u"NOTE", QStringLiteral("8"));
    res.post();
    EXPECT_EQ(res.text(u"NOTE"), QStringLiteral("8.00"));

    Dataset& holidays = writable(TableId::Holidays);
    holidays.append();
    holidays.setValue(u"DEBUT", QStringLiteral("04/05/2026"));
    EXPECT_EQ(holidays.date(u"DEBUT"), QDate(2026, 5, 4));
    EXPECT_THROW(holidays.setValue(u"FIN", QStringLiteral("31/02/2026")), ValueRefused);
    holidays.post();
    EXPECT_FALSE(holidays.date(u"FIN").isValid());
    EXPECT_EQ(holidays.date(u"DEBUT"), QDate(2026, 5, 4));
}

TEST_F(DatasetTest, RecordNumbersSkipDeletedRecords) {
    Dataset& achats = writable(TableId::Achats);
    for (const char* s : {"A", "B", "C", "D"}) Add(achats, {{kLibelle, QString::fromLatin1(s)}});
    ASSERT_TRUE(achats.moveToRecNo(2));
    achats.deleteRecord();
    EXPECT_EQ(achats.text(kLibelle), QStringLiteral("C"));  // the next one takes its place
    EXPECT_EQ(achats.recNo(), 2);
    EXPECT_EQ(Scan(achats, kLibelle),
              (QStringList{QStringLiteral("1:A"), QStringLiteral("2:C"), QStringLiteral("3:D")}));
    achats.last();
    achats.deleteRecord();
    EXPECT_EQ(achats.text(kLibelle), QStringLiteral("C"));  // at the end: the previous one
    EXPECT_EQ(achats.liveCount(), 2);
    EXPECT_FALSE(achats.moveToRecNo(3));

    // Still in the file, marked deleted, and never seen again.
    auto disk = dbf::Table::open(folder.dataPath() + QStringLiteral("achats.dbf"));
    EXPECT_EQ(disk->recordCount(), 4);
    EXPECT_TRUE(disk->isDeleted(1));
    achats.close();
    achats.open();
    EXPECT_EQ(Scan(achats, kLibelle), (QStringList{QStringLiteral("1:A"), QStringLiteral("2:C")}));
    ASSERT_TRUE(achats.moveToRecNo(2));
    EXPECT_EQ(achats.currentPhysical(), 2);
}

TEST_F(DatasetTest, CursorWalk) {
    Dataset& achats = writable(TableId::Achats);
    EXPECT_TRUE(achats.isEmpty());
    EXPECT_TRUE(achats.eof());
    EXPECT_EQ(achats.recNo(), 0);
    EXPECT_FALSE(achats.value(kLibelle).isValid());
    for (const char* s : {"A", "B", "C"}) Add(achats, {{kLibelle, QString::fromLatin1(s)}});
    QStringList seen;
    for (achats.first(); !achats.eof(); achats.next()) seen << achats.text(kLibelle);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    seen.clear();
    for (achats.last(); !achats.bof(); achats.prior()) seen << achats.text(kLibelle);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
}

TEST_F(DatasetTest, LeavingAModifiedRecordPostsIt) {
    Dataset& achats = writable(TableId::Achats);
    achats.append();  // untouched: dropped when the cursor moves
    achats.first();
    EXPECT_EQ(diskRecords(TableId::Achats), 0);
    achats.append();
    achats.setValue(kLibelle, QStringLiteral("Cartable"));
    achats.first();
    EXPECT_EQ(achats.state(), DatasetState::Browse);
    EXPECT_EQ(diskRecords(TableId::Achats), 1);
}

TEST_F(DatasetTest, Filters) {
    Dataset& h = writable(TableId::Horaires);
    Add(h, {{QStringLiteral("MATIERE"), QStringLiteral("Maths")},
            {QStringLiteral("JOUR"), QStringLiteral("1")}});
    Add(h, {{QStringLiteral("MATIERE"), QStringLiteral("l'eau")},
            {QStringLiteral("JOUR"), QStringLiteral("2")}});
    Add(h, {{QStringLiteral("MATIERE"), QStringLiteral("Maths")},
            {QStringLiteral("JOUR"), QStringLiteral("2")}});

    h.setFilter(QStringLiteral(" JOUR = '2' "));
    EXPECT_EQ(h.recordCount(), 2);
    EXPECT_EQ(h.text(u"MATIERE"), QStringLiteral("l'eau"));
    EXPECT_EQ(h.recNo(), 2);                               // record numbers ignore the filter
    EXPECT_EQ(Scan(h, QStringLiteral("JOUR")).size(), 3);  // scans ignore it too
    EXPECT_FALSE(h.moveToRecNo(1));

    h.setFilter(QStringLiteral("MATIERE='l''eau'"));
    EXPECT_EQ(h.recordCount(), 1);
    h.setFilter(QStringLiteral("MATIERE='maths'"));  // case matters
    EXPECT_EQ(h.recordCount(), 0);

    h.setFilter(QStringLiteral("JOUR='1'"));
    for (const char* bad : {"JOUR=1", "JOUR='1' OR JOUR='2'", "JOUR='1", "PROF='x'", "1=1"})
        EXPECT_THROW(h.setFilter(QString::fromLatin1(bad)), Error) << bad;
    EXPECT_EQ(h.filter(), QStringLiteral("JOUR='1'"));  // a refused filter changes nothing
    EXPECT_EQ(h.recordCount(), 1);

    // A record added under a filter it does not pass is stored, not shown.
    Add(h, {{QStringLiteral("MATIERE"), QStringLiteral("Anglais")},
            {QStringLiteral("JOUR"), QStringLiteral("3")}});
    EXPECT_EQ(h.recordCount(), 1);
    EXPECT_EQ(diskRecords(TableId::Horaires), 4);
    // A record edited out of the filter leaves the view.
    h.edit();
    h.setValue(u"JOUR", QStringLiteral("4"));
    h.post();
    EXPECT_EQ(h.recordCount(), 0);

    h.setFilter(QString());
    EXPECT_EQ(h.recordCount(), 4);
    EXPECT_TRUE(h.filter().isEmpty());

    // Kept across close and open.
    h.setFilter(QStringLiteral("JOUR='2'"));
    h.close();
    h.open();
    EXPECT_EQ(h.recordCount(), 2);
}

TEST_F(DatasetTest, RenameLoopUnderAFilter) {
    // A subject renamed: every row under MATIERE='old' is rewritten in one walk.
    Dataset& h = writable(TableId::Horaires);
    for (const char* m : {"Histoire", "Maths", "Histoire", "Histoire"})
        Add(h, {{QStringLiteral("MATIERE"), QString::fromLatin1(m)}});
    h.setFilter(QStringLiteral("MATIERE='Histoire'"));
    int rounds = 0;
    for (h.first(); !h.eof() && rounds < 10; ++rounds) {
        h.edit();
        h.setValue(u"MATIERE", QStringLiteral("Histoire-géo"));
        h.post();
    }
    EXPECT_EQ(rounds, 3);
    h.setFilter(QString());
    EXPECT_EQ(Scan(h, QStringLiteral("MATIERE")),
              (QStringList{QStringLiteral("1:Histoire-géo"), QStringLiteral("2:Maths"),
                           QStringLiteral("3:Histoire-géo"), QStringLiteral("4:Histoire-géo")}));
}

TEST_F(DatasetTest, LocateSaintDayCaseInsensitive) {
    db.ensureOpen(TableId::Saint);
    Dataset& saint = db.saint();
    const QStringList fields{QStringLiteral("MOIS"), QStringLiteral("JOUR")};
    ASSERT_TRUE(saint.locate(fields, {2, 29}, true));
    const QString leapSaint = saint.text(kLibelle);
    EXPECT_FALSE(leapSaint.isEmpty());
    EXPECT_EQ(saint.recNo(), 60);
    ASSERT_TRUE(saint.locate(fields, {QStringLiteral("12"), QStringLiteral("31")}, true));
    EXPECT_EQ(saint.recNo(), 366);
    EXPECT_FALSE(saint.locate(fields, {2, 30}, true));
    EXPECT_EQ(saint.recNo(), 366);  // not found: the cursor stays
    ASSERT_TRUE(saint.locate({kLibelle}, {leapSaint.toUpper()}, true));
    EXPECT_EQ(saint.recNo(), 60);
    EXPECT_FALSE(saint.locate({kLibelle}, {leapSaint.toUpper()}, false));
    EXPECT_THROW(saint.locate({QStringLiteral("NOPE")}, {1}), Error);
}

TEST_F(DatasetTest, LocateComparesByType) {
    Dataset& task = writable(TableId::Task);
    auto addTask = [&](QDate date, const char* debut, const char* libelle) {
        Add(task, {{QStringLiteral("DATE"), date},
                   {QStringLiteral("DEBUT"), QString::fromLatin1(debut)},
                   {QStringLiteral("FIN"),
                    QString::fromLatin1(debut).isEmpty() ? QString() : QStringLiteral("11h00")},
                   {QStringLiteral("PRIORITE"), QStringLiteral("1")},
                   {kLibelle, QString::fromLatin1(libelle)}});
    };
    addTask(QDate(2026, 5, 4), "10h00", "Devoir");
    addTask(QDate(2026, 5, 5), "10h00", "Devoir");
    addTask(QDate(2026, 5, 5), "", "Devoir");
    const QStringList key{QStringLiteral("DATE"), QStringLiteral("DEBUT"), QStringLiteral("FIN"),
                          QStringLiteral("CODE"), kLibelle};
    ASSERT_TRUE(task.locate(key, {QDate(2026, 5, 5), QStringLiteral("10h00"),
                                  QStringLiteral("11h00"), QString(), QStringLiteral("Devoir")}));
    EXPECT_EQ(task.recNo(), 2);
    ASSERT_TRUE(task.locate(key, {QStringLiteral("05/05/2026"), QString(), QString(), QString(),
                                  QStringLiteral("Devoir")}));
    EXPECT_EQ(task.recNo(), 3);

    Dataset& res = writable(TableId::Resultats);
    Add(res,
        {{QStringLiteral("MATIERE"), QStringLiteral("Maths")}, {QStringLiteral("NOTE"), 12.5}});
    Add(res, {{QStringLiteral("MATIERE"), QStringLiteral("Maths")}, {QStringLiteral("NOTE"), 14}});
    const QStringList mark{QStringLiteral("MATIERE"), QStringLiteral("NOTE")};
    ASSERT_TRUE(res.locate(mark, {QStringLiteral("Maths"), 14.0}));
    EXPECT_EQ(res.recNo(), 2);
    ASSERT_TRUE(res.locate(mark, {QStringLiteral("Maths"), QStringLiteral("12.50")}));
    EXPECT_EQ(res.recNo(), 1);
    EXPECT_EQ(res.text(u"NOTE"), QStringLiteral("12.50"));
    EXPECT_FALSE(res.locate(mark, {QStringLiteral("Maths"), 12.0}));
    EXPECT_FALSE(res.locate(mark, {QStringLiteral("Maths"), QStringLiteral("douze")}));
}

// Locate looks at stored bytes before decoding: what other writers store
// (NUL padding), blanks, case and damaged dates must come out as decoded.
TEST_F(DatasetTest, LocateOnStoredBytesAgreesWithDecodedValues) {
    Dataset& task = writable(TableId::Task);
    const QStringList key{QStringLiteral("DATE"), QStringLiteral("CODE"), kLibelle};
    const QDate day(2026, 5, 5);
    for (const char* libelle : {"Devoir", "Devoir", "Exposé", "Oral"})
        Add(task, {{QStringLiteral("DATE"), day},
                   {QStringLiteral("PRIORITE"), QStringLiteral("1")},
                   {kLibelle, QString::fromUtf8(libelle)}});

    const QString path = folder.dataPath() + SchemaOf(TableId::Task).fileName;
    const int header = 32 + 6 * 32 + 1, record = 105, libelle = 1 + 8 + 5 + 5 + 5 + 1;
    auto patch = [&](int at, const QByteArray& with) {
        task.close();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(at));
        ASSERT_EQ(file.write(with), with.size());
        file.close();
        task.open();
    };
    patch(header + libelle + 6, QByteArray(80 - 6, '\0'));  // record 1's LIBELLE

    ASSERT_TRUE(task.locate(key, {day, QString(), QStringLiteral("Devoir")}));
    EXPECT_EQ(task.recNo(), 1);
    ASSERT_TRUE(task.locate(
        key, {QStringLiteral("05/05/2026"), QStringLiteral(" \t"), QStringLiteral("Exposé  ")}));
    EXPECT_EQ(task.recNo(), 3);
    EXPECT_FALSE(task.locate(key, {day, QString(), QStringLiteral("exposé")}));
    ASSERT_TRUE(task.locate(key, {day, QString(), QStringLiteral("DEVOIR")}, true));
    EXPECT_EQ(task.recNo(), 1);
    EXPECT_FALSE(task.locate(key, {day.addDays(1), QString(), QStringLiteral("Devoir")}));
    EXPECT_FALSE(task.locate(key, {day, QString(), QStringLiteral("Devoir\t")}));

    patch(header + 3 * record + 1, "20261340");  // record 4's DATE, no calendar has it
    ASSERT_TRUE(task.locate(key, {day, QString(), QStringLiteral("Exposé")}));
    // The scan reaches the damaged date: it fails as a read of it does.
    EXPECT_THROW(task.locate(key, {day, QString(), QStringLiteral("Oral")}), Error);
}

TEST_F(DatasetTest, FilesFoundWhateverTheirCase) {
    ASSERT_TRUE(
        QDir(folder.dataPath()).rename(QStringLiteral("task.DBF"), QStringLiteral("TASK.dbf")));
    db.task().open();
    EXPECT_TRUE(db.task().filePath().endsWith(QStringLiteral("/TASK.dbf")));
    EXPECT_TRUE(db.book().filePath().endsWith(QStringLiteral("/book.DBF")));

    ASSERT_TRUE(QFile::remove(folder.dataPath() + QStringLiteral("prets.dbf")));
    try {
        db.prets().open();
        FAIL() << "opened a missing table";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("prets.dbf")));
    }
    EXPECT_FALSE(db.prets().isOpen());
}

TEST_F(DatasetTest, ForeignStructureRefused) {
    const QString path = folder.dataPath() + QStringLiteral("achats.dbf");
    ASSERT_TRUE(QFile::remove(path));
    dbf::Table::create(path, {{QStringLiteral("NOM"), dbf::FieldType::Character, 80, 0}});
    EXPECT_THROW(db.achats().open(), Error);
    EXPECT_FALSE(db.achats().isOpen());
}

TEST_F(DatasetTest, DisabledControlsHearNothingUntilEnabled) {
    Dataset& achats = writable(TableId::Achats);
    QSignalSpy records(&achats, &Dataset::recordChanged);
    QSignalSpy contents(&achats, &Dataset::contentChanged);
    QSignalSpy fields(&achats, &Dataset::fieldChanged);
    achats.disableControls();
    for (const char* s : {"A", "B"}) Add(achats, {{kLibelle, QString::fromLatin1(s)}});
    achats.first();
    EXPECT_EQ(records.count() + contents.count() + fields.count(), 0);
    achats.enableControls();
    EXPECT_EQ(records.count(), 1);
    EXPECT_EQ(contents.count(), 1);

    achats.edit();
    achats.setValue(kLibelle, QStringLiteral("Z"));
    ASSERT_EQ(fields.count(), 1);
    EXPECT_EQ(fields.at(0).at(0).toString(), kLibelle);
}

TEST_F(DatasetTest, UnsetFieldsReadBlank) {
    Dataset& periodic = writable(TableId::Periodic);
    Add(periodic, {{QStringLiteral("PERIODE"), QStringLiteral("Chaque lundi")},
                   {kLibelle, QStringLiteral("Piscine")}});
    Add(periodic, {{QStringLiteral("PERIODE"), QStringLiteral("Chaque Nième jour du mois")},
                   {kLibelle, QStringLiteral("Argent de poche")},
                   {QStringLiteral("NIEME"), 31}});
    QList<QVariant> nieme;
    periodic.forEach([&](const RecordView& r) { nieme << r.number(u"NIEME"); });
    ASSERT_EQ(nieme.size(), 2);
    EXPECT_FALSE(nieme.at(0).isValid());  // null for every other rule
    EXPECT_EQ(nieme.at(1).toInt(), 31);
    EXPECT_EQ(periodic.text(u"NIEME"), QStringLiteral("31"));

    Dataset& fetes = writable(TableId::Fetes);
    Add(fetes, {{QStringLiteral("JOUR"), QStringLiteral("29")},
                {QStringLiteral("MOIS"), QStringLiteral("février")}});
    fetes.forEach([&](const RecordView& r) {
        EXPECT_FALSE(r.boolean(u"FLAG"));
        EXPECT_FALSE(r.value(u"FLAG").isValid());
        EXPECT_TRUE(r.text(u"ANNEE").isEmpty());
        EXPECT_EQ(r.text(u"MOIS"), QStringLiteral("février"));
    });
}

// The typed accessors a scan uses give what the QVariant forms give, for
// every field type the tables hold, set or blank.
TEST_F(DatasetTest, RecordViewTypedAccessorsAgreeWithTheValues) {
    Dataset& holidays = writable(TableId::Holidays);
    Add(holidays, {{QStringLiteral("DEBUT"), QDate(2026, 10, 17)},
                   {QStringLiteral("INFOS"), QStringLiteral("Toussaint  ")}});
    Add(holidays, {{QStringLiteral("FIN"), QDate(2027, 1, 4)}});
    Dataset& fetes = writable(TableId::Fetes);
    Add(fetes, {{QStringLiteral("JOUR"), QStringLiteral("1")}, {QStringLiteral("FLAG"), true}});
    Add(fetes, {{QStringLiteral("FLAG"), false}});
    Add(fetes, {{kLibelle, QStringLiteral("Fête")}});
    Dataset& resultats = writable(TableId::Resultats);
    Add(resultats, {{QStringLiteral("NOTE"), 12.5}});
    Add(resultats, {{QStringLiteral("MATIERE"), QStringLiteral("Histoire")}});
    Dataset& book = writable(TableId::Book);
    Add(book, {{QStringLiteral("NOM"), QStringLiteral("Durand")},
               {QStringLiteral("NOTES"), QStringLiteral("notes  ")}});
    Add(book, {{QStringLiteral("NOTES"), QStringLiteral("   ")}});
    Add(book, {{QStringLiteral("NOM"), QStringLiteral("Martin")}});
    for (Dataset* t : {&holidays, &fetes, &resultats, &book}) {
        const auto& fields = t->schema().fields;
        t->forEach([&](const RecordView& r) {
            for (const dbf::FieldSpec& field : fields) {
                SCOPED_TRACE(QString(t->schema().fileName + u' ' + field.name).toStdString());
                const int i = t->fieldIndex(field.name);
                const QVariant v = r.value(i);
                EXPECT_EQ(r.text(i), TextOf(field, v));
                EXPECT_EQ(r.text(field.name), TextOf(field, v));
                EXPECT_EQ(r.raw(i), r.raw(field.name));
                if (field.type == dbf::FieldType::Date) {
                    EXPECT_EQ(r.date(i), v.toDate());
                }
                if (field.type == dbf::FieldType::Logical) {
                    EXPECT_EQ(r.boolean(i), v.isValid() && v.toBool());
                }
                if (field.type == dbf::FieldType::Numeric) {
                    EXPECT_EQ(r.numeric(i).has_value(), v.isValid());
                    EXPECT_EQ(r.numeric(i).value_or(0), v.toDouble());
                }
            }
        });
    }
    // Values read back, not only agreeing.
    EXPECT_EQ(book.recordView(2).text(u"NOTES"), QString());
    EXPECT_EQ(book.recordView(1).text(u"NOTES"), QStringLiteral("notes"));
    EXPECT_EQ(holidays.recordView(1).text(u"DEBUT"), QStringLiteral("17/10/2026"));
    EXPECT_EQ(fetes.recordView(1).text(u"FLAG"), QStringLiteral("T"));
    EXPECT_EQ(resultats.recordView(1).numeric(resultats.fieldIndex(u"NOTE")), 12.5);
}

TEST_F(DatasetTest, MemoFieldsStored) {
    Dataset& book = writable(TableId::Book);
    const QString rtf = QStringLiteral("{\\rtf1\\ansi Notes \\'e9t\\'e9}");
    Add(book, {{QStringLiteral("NOM"), QStringLiteral("Durand")},
               {QStringLiteral("NOTES"), rtf},
               {QStringLiteral("PHOTO"), QStringLiteral("empty.jpg")}});
    Database other;
    other.setDataPath(folder.dataPath());
    other.book().open();
    EXPECT_EQ(other.book().text(u"NOTES"), rtf);
    EXPECT_EQ(other.book().text(u"PHOTO"), QStringLiteral("empty.jpg"));
}

// A write the disk refuses (here the file may not grow: a full disk) leaves
// every view of the table as the disk has it: the scans, the cursor's record
// once the edit is dropped, and another reader. The edit buffer keeps what
// was typed, for another try.
TEST_F(DatasetTest, ARefusedWriteLeavesTheOldValuesShown) {
    Dataset& book = writable(TableId::Book);
    const QString kNom = QStringLiteral("NOM"), kNotes = QStringLiteral("NOTES");
    Add(book, {{kNom, QStringLiteral("Durand")}, {kNotes, QStringLiteral("ancienne note")}});
    Add(book, {{kNom, QStringLiteral("Martin")}});
    Dataset& achats = writable(TableId::Achats);
    Add(achats, {{kLibelle, QStringLiteral("Stylo")}});
    const QStringList memos =
        QDir(folder.dataPath()).entryList({QStringLiteral("book.dbt")}, QDir::Files);
    ASSERT_EQ(memos.size(), 1);
    const QString bookMemo = folder.dataPath() + memos[0];
    const struct {
        const char* name;
        Dataset* table;
        QString file;  // the file the write must grow
        std::function<void(Dataset&)> begin;
        QString field, typed;
    } cases[] = {
        {"append", &achats, folder.dataPath() + SchemaOf(TableId::Achats).fileName,
         [](Dataset& t) { t.append(); }, kLibelle, QStringLiteral("Gomme")},
        {"memo edit", &book, bookMemo, [](Dataset& t) { t.first(), t.edit(); }, kNotes,
         QStringLiteral("nouvelle note")},
        {"append with a memo", &book, bookMemo, [](Dataset& t) { t.append(); }, kNotes,
         QStringLiteral("note d'un nouveau")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dataset& t = *c.table;
        const QStringList before = Scan(t, c.field);
        t.first();
        const QString current = t.text(c.field);
        c.begin(t);
        t.setValue(c.field, c.typed);
        {
            testing::FileSizeLimit limit(QFile(c.file).size());
            EXPECT_THROW(t.post(), Error);
        }
        EXPECT_TRUE(t.isEditing());
        EXPECT_EQ(t.text(c.field), c.typed);
        EXPECT_EQ(Scan(t, c.field), before);
        EXPECT_EQ(t.recordCount(), int(before.size()));
        t.cancel();
        t.first();
        EXPECT_EQ(t.text(c.field), current);
        Database other;
        other.setDataPath(folder.dataPath());
        other.table(t.id()).open();
        EXPECT_EQ(Scan(other.table(t.id()), c.field), before);
    }
}

// The change counter moves with every change that reaches the table, and
// only then; the last change names the one record a post or delete touched.
// The layout counter moves only when records may have left their places.
TEST_F(DatasetTest, TheChangeCounterFollowsWhatReachesTheTable) {
    Dataset& achats = writable(TableId::Achats);
    Add(achats, {{kLibelle, QStringLiteral("a")}});
    Add(achats, {{kLibelle, QStringLiteral("b")}});
    Add(achats, {{kLibelle, QStringLiteral("c")}});
    using Kind = RecordChange::Kind;
    struct Case {
        const char* name;
        std::function<void()> act;
        int moves;  // how far the counter moves
        Kind kind;
        int recNo;
        bool layout;  // whether the layout counter moves
    };
    const Case cases[] = {
        {"append",
         [&] {
             Add(achats, {{kLibelle, QStringLiteral("d")}});
         },
         1, Kind::Appended, 4, false},
        {"edit and post",
         [&] {
             achats.moveToRecNo(2);
             achats.edit();
             achats.setValue(kLibelle, QStringLiteral("B"));
             achats.post();
         },
         1, Kind::Updated, 2, false},
        {"cursor moves and a dropped session",
         [&] {
             achats.last();
             achats.first();
             achats.edit();
             achats.setValue(kLibelle, QStringLiteral("jamais"));
             achats.cancel();
         },
         0, Kind::Updated, 2, false},
        {"delete",
         [&] {
             achats.moveToRecNo(3);
             achats.deleteRecord();
         },
         1, Kind::Deleted, 3, false},
        {"batch",
         [&] {
             achats.setValueOfRecords({1, 2}, kLibelle, QStringLiteral("x"));
         },
         1, Kind::Many, 0, false},
        {"reorder",
         [&] {
             achats.reorder({3, 2, 1});
         },
         1, Kind::Many, 0, true},
        {"close and open",
         [&] {
             achats.close();
             achats.open();
         },
         2, Kind::Many, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const quint64 before = achats.changeCount();
        const quint64 layoutBefore = achats.layoutCount();
        c.act();
        EXPECT_EQ(achats.changeCount(), before + quint64(c.moves));
        EXPECT_EQ(achats.lastChange().kind, c.kind);
        EXPECT_EQ(achats.lastChange().recNo, c.recNo);
        EXPECT_EQ(achats.layoutCount() != layoutBefore, c.layout);
    }
    EXPECT_EQ(achats.recordView(2).text(kLibelle), QStringLiteral("x"));
    EXPECT_THROW(achats.recordView(achats.liveCount() + 1), Error);
}

// A place read from a scan names its record while the layout stays: after a
// deletion before it, and after its own deletion (number 0).
TEST_F(DatasetTest, APlaceKeepsItsRecord) {
    Dataset& achats = writable(TableId::Achats);
    for (const char* name : {"a", "b", "c"}) Add(achats, {{kLibelle, QString::fromLatin1(name)}});
    std::vector<int> places;
    achats.forEach([&](const RecordView& r) { places.push_back(r.physical()); });
    ASSERT_EQ(places.size(), 3u);
    achats.moveToRecNo(1);
    achats.deleteRecord();
    EXPECT_EQ(achats.recordAt(places[2]).text(kLibelle), QStringLiteral("c"));
    EXPECT_EQ(achats.recordAt(places[2]).number(), 2);
    EXPECT_EQ(achats.recordAt(places[0]).text(kLibelle), QStringLiteral("a"));
    EXPECT_EQ(achats.recordAt(places[0]).number(), 0);  // deleted
    EXPECT_THROW(achats.recordAt(-1), Error);
    EXPECT_THROW(achats.recordAt(places[2] + 1), Error);
    achats.close();
    EXPECT_THROW(achats.recordAt(places[2]), Error);
}

}  // namespace
}  // namespace velmora::store

namespace velmora::store {
namespace {

// A writer that takes no lock, as many dBase programs do.
class NoLockOps : public files::FileOps {
public:
    int flock(int, int) override { return 0; }
};

// The tables tool, or another program, beside an open page: while a session
// can write the table the tool is refused; what another program added is
// read before the page's next write, kept, and shown.
TEST_F(DatasetTest, AnotherWritersRecordsAreKeptAndShown) {
    Dataset& achats = writable(TableId::Achats);
    const QString path = achats.filePath();
    const QString csv = folder.file(QStringLiteral("rows.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("LIBELLE\r\nimporté\r\n");
    }
    QByteArray out, err;
    EXPECT_EQ(dbf::RunTablesTool({QStringLiteral("import"), path, csv}, &out, &err), 1);
    EXPECT_TRUE(err.startsWith("la table achats.dbf est ouverte par Velmora")) << err.constData();

    NoLockOps noLock;
    dbf::Table::open(path, noLock)->append({QStringLiteral("ajouté ailleurs")});
    const quint64 layout = achats.layoutCount();
    achats.append();
    achats.setValue(kLibelle, QStringLiteral("Cahier"));
    achats.post();
    EXPECT_NE(achats.layoutCount(), layout);  // the file was read again
    EXPECT_EQ(diskRecords(TableId::Achats), 2);
    ASSERT_EQ(achats.recordCount(), 2);
    EXPECT_EQ(achats.text(kLibelle), QStringLiteral("Cahier"));
    achats.first();
    EXPECT_EQ(achats.text(kLibelle), QStringLiteral("ajouté ailleurs"));
}

}  // namespace
}  // namespace velmora::store
