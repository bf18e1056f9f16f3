#include "store/schemas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/dbf/dbf_table.h"
#include "store/delivered_folder.h"

namespace velmora::store {
namespace {

const QString kDelivered = QStringLiteral(VELMORA_DELIVERED_DIR);

TEST(Schemas, NamesThePagesRelyOn) {
    struct Row {
        TableId id;
        const char* file;
        const char* dataset;
        const char* source;
        int fieldCount;
    };
    const Row rows[] = {
        {TableId::Task, "task.DBF", "DbfTask", "DataSourceTask", 6},
        {TableId::Projects, "projects.dbf", "DbfProjet", "DataSourceProjet", 2},
        {TableId::Saint, "saint.dbf", "DbfSaint", "DataSourceSaint", 3},
        {TableId::Book, "book.DBF", "DbfBook", "DataSourceBook", 12},
        {TableId::Matieres, "matieres.dbf", "DbfMatieres", "DataSourceMatieres", 3},
        {TableId::Horaires, "horaires.dbf", "DbfHoraires", "DataSourceHoraires", 4},
        {TableId::Resultats, "resultats.DBF", "DbfResultatsScolaires", "DataSourceResScol", 2},
        {TableId::Holidays, "holidays.dbf", "DbfHolidays", "DataSourceHolidays", 3},
        {TableId::Fetes, "fetes.dbf", "DbfFetes", "DataSourceFetes", 5},
        {TableId::Periodic, "periodic.dbf", "DbfPeriodic", "DataSourceEvtPeriod", 3},
        {TableId::Achats, "achats.dbf", "DbfAchats", "DataSourceAchats", 1},
        {TableId::Prets, "prets.dbf", "DbfPrets", "DataSourcePrets", 1},
    };
    ASSERT_EQ(Schemas().size(), kTableCount);
    for (const Row& r : rows) {
        const TableSchema& s = SchemaOf(r.id);
        EXPECT_EQ(s.id, r.id);
        EXPECT_EQ(s.fileName, QString::fromLatin1(r.file));
        EXPECT_EQ(s.datasetName, QString::fromLatin1(r.dataset));
        EXPECT_EQ(s.dataSourceName, QString::fromLatin1(r.source));
        EXPECT_EQ(s.fields.size(), r.fieldCount) << r.file;
        EXPECT_EQ(s.hasMemo(), r.id == TableId::Book || r.id == TableId::Matieres) << r.file;
    }
}

QString Describe(const QList<dbf::FieldSpec>& fields) {
    QStringList out;
    for (const auto& f : fields)
        out << QStringLiteral("%1 %2 %3.%4")
                   .arg(f.name, QString(QLatin1Char(char(f.type))))
                   .arg(f.width)
                   .arg(f.decimals);
    return out.join(QStringLiteral(", "));
}

TEST(DeliveredTables, HoldTheFieldsInFileOrder) {
    // The widths other readers count on, written out once here.
    const std::pair<const char*, const char*> expected[] = {
        {"task.DBF",
         "DATE D 8.0, DEBUT C 5.0, FIN C 5.0, CODE C 5.0, PRIORITE C 1.0, LIBELLE C 80.0"},
        {"projects.dbf", "CODE C 5.0, LIBELLE C 60.0"},
        {"saint.dbf", "MOIS N 2.0, JOUR N 2.0, LIBELLE C 40.0"},
        {"book.DBF",
         "PRENOM C 30.0, NOM C 40.0, ADRESSE C 120.0, VILLE C 40.0, CP C 7.0, TEL C 20.0, "
         "FAX C 20.0, PORTABLE C 20.0, PHOTO C 60.0, NOTES M 10.0, WEB C 100.0, MAIL C 80.0"},
        {"matieres.dbf", "NOM C 35.0, PROF C 25.0, NOTA M 10.0"},
        {"horaires.dbf", "MATIERE C 35.0, DEBUT C 5.0, FIN C 5.0, JOUR C 1.0"},
        {"resultats.DBF", "MATIERE C 35.0, NOTE N 5.2"},
        {"holidays.dbf", "DEBUT D 8.0, FIN D 8.0, INFOS C 80.0"},
        {"fetes.dbf", "JOUR C 2.0, MOIS C 20.0, ANNEE C 4.0, LIBELLE C 80.0, FLAG L 1.0"},
        {"periodic.dbf", "PERIODE C 80.0, LIBELLE C 80.0, NIEME N 2.0"},
        {"achats.dbf", "LIBELLE C 80.0"},
        {"prets.dbf", "LIBELLE C 80.0"},
    };
    for (const auto& [file, fields] : expected) {
        const QString path = kDelivered + QStringLiteral("/data/") + QString::fromLatin1(file);
        ASSERT_TRUE(QFileInfo::exists(path)) << file;
        const auto table = dbf::Table::open(path);
        EXPECT_EQ(Describe(table->fields()), QString::fromLatin1(fields)) << file;
        EXPECT_EQ(table->codepage(), dbf::Codepage::Cp1252) << file;
        EXPECT_EQ(table->recordCount(), QString::fromLatin1(file) == u"saint.dbf" ? 366 : 0)
            << file;
        EXPECT_EQ(table->memoPath().isEmpty(), QString::fromLatin1(file) != u"book.DBF" &&
                                                   QString::fromLatin1(file) != u"matieres.dbf")
            << file;
        // The first byte says dBase III (0x03, or 0x83 with a memo file).
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const quint8 version = quint8(raw.read(1).at(0));
        EXPECT_TRUE(version == 0x03 || version == 0x83) << file;
    }
}

TEST(DeliveredTables, SaintsInCalendarOrder) {
    const auto table = dbf::Table::open(kDelivered + QStringLiteral("/data/saint.dbf"));
    const auto saints =
        ReadSaints(QStringLiteral(VELMORA_TEST_SOURCE_DIR "/../resources/data/saints.tsv"));
    ASSERT_EQ(table->recordCount(), saints.size());
    QDate day(2000, 1, 1);
    for (int r = 0; r < table->recordCount(); ++r, day = day.addDays(1)) {
        EXPECT_FALSE(table->isDeleted(r));
        EXPECT_EQ(table->value(r, 0).toInt(), day.month()) << r;
        EXPECT_EQ(table->value(r, 1).toInt(), day.day()) << r;
        EXPECT_EQ(table->value(r, 2).toString(), saints.at(r).name) << r;
    }
    EXPECT_EQ(table->value(0, 2).toString(), QStringLiteral("Marie, Mère de Dieu"));
}

TEST(DeliveredFolderTool, FailsWithAMessageOnBadInput) {
    QTemporaryDir tmp;
    const QString tsv = tmp.filePath(QStringLiteral("saints.tsv"));
    QFile f(tsv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("MOIS\tJOUR\tLIBELLE\n1\t1\tMarie\n1\t1\tMarie\n");
    f.close();
    QProcess tool;
    tool.start(QStringLiteral(VELMORA_BINARY_DIR "/tools/velmora-mkdata"),
               {tsv, tmp.filePath(QStringLiteral("out"))});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(
        QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("deux fois")));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("out/data/saint.dbf"))));
}

}  // namespace
}  // namespace velmora::store
