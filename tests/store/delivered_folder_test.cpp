#include "store/delivered_folder.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "support/data_folder.h"

namespace velmora::store {
namespace {

// A well-formed saints file: every day of a leap year once.
QByteArray FullYear() {
    QByteArray out = "MOIS\tJOUR\tLIBELLE\n";
    for (QDate d(2000, 1, 1); d.year() == 2000; d = d.addDays(1))
        out += QByteArray::number(d.month()) + '\t' + QByteArray::number(d.day()) + "\tSaint " +
               QByteArray::number(d.dayOfYear()) + '\n';
    return out;
}

QString ErrorOf(const QByteArray& content) {
    try {
        ParseSaints(content, QStringLiteral("saints.tsv"));
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

TEST(ParseSaints, ReadsAFullYearInCalendarOrder) {
    QByteArray shuffled = FullYear();
    // Move 1 January to the end: the result is in calendar order all the same.
    const QByteArray first = "1\t1\tSaint 1\n";
    shuffled.replace(shuffled.indexOf(first), first.size(), QByteArray());
    shuffled += "1\t1\tMarie\r\n";
    const auto days = ParseSaints(shuffled, QStringLiteral("x"));
    ASSERT_EQ(days.size(), 366);
    EXPECT_EQ(days.first().name, QStringLiteral("Marie"));
    EXPECT_EQ(days.at(59).month, 2);
    EXPECT_EQ(days.at(59).day, 29);
    EXPECT_EQ(days.last().month, 12);
    EXPECT_EQ(days.last().day, 31);
}

TEST(ParseSaints, RefusesWhatIsNotOneRowPerDay) {
    const QByteArray full = FullYear();
    QByteArray missing = full;
    missing.replace("2\t29\tSaint 60\n", "");
    EXPECT_TRUE(ErrorOf(missing).contains(QStringLiteral("29/2")))
        << ErrorOf(missing).toStdString();

    EXPECT_TRUE(ErrorOf(full + "3\t1\tAutre\n").contains(QStringLiteral("deux fois")));
    EXPECT_TRUE(ErrorOf(full + "2\t30\tAutre\n").contains(QStringLiteral("date invalide")));
    EXPECT_TRUE(ErrorOf(full + "13\t1\tAutre\n").contains(QStringLiteral("date invalide")));
    EXPECT_TRUE(ErrorOf(full + "x\t1\tAutre\n").contains(QStringLiteral("date invalide")));
    EXPECT_TRUE(ErrorOf(full + "1\t1\n").contains(QStringLiteral("trois colonnes")));
    EXPECT_TRUE(
        ErrorOf(QByteArray(full).replace("\tSaint 2\n", "\t \n")).contains(QStringLiteral("vide")));
    EXPECT_TRUE(ErrorOf(full.mid(full.indexOf('\n') + 1)).contains(QStringLiteral("en-tête")));
    EXPECT_FALSE(ErrorOf("MOIS\tJOUR\tLIBELLE\n").isEmpty());
}

TEST(ParseSaints, TheDeliveredListIsValid) {
    const auto days =
        ReadSaints(QStringLiteral(VELMORA_TEST_SOURCE_DIR "/../resources/data/saints.tsv"));
    EXPECT_EQ(days.size(), 366);
}

TEST(WriteDeliveredFolder, WritesTemplatesSettingsAndPhoto) {
    QTemporaryDir out;
    QTemporaryDir in;
    QFile tsv(in.filePath(QStringLiteral("saints.tsv")));
    ASSERT_TRUE(tsv.open(QIODevice::WriteOnly));
    tsv.write(FullYear());
    tsv.close();
    WriteDeliveredFolder(tsv.fileName(), out.path());

    QFile ini(out.filePath(QStringLiteral("data/velmora.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[options]\n"));

    ASSERT_EQ(ReportTemplateNames().size(), 9);
    for (const QString& name : ReportTemplateNames()) {
        QFile f(out.filePath(QStringLiteral("data/") + name + QStringLiteral(".frf")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        // Each template is parsed by the report engine in the printing tests.
        EXPECT_TRUE(f.readAll().startsWith("velmora-report 1\n")) << name.toStdString();
    }

    const QImage photo(out.filePath(QStringLiteral("photos/empty.jpg")));
    ASSERT_FALSE(photo.isNull());
    EXPECT_EQ(photo.size(), QSize(96, 96));

    // A second run never replaces what is there.
    EXPECT_THROW(WriteDeliveredFolder(tsv.fileName(), out.path()), Error);
}

TEST(WriteDeliveredFolder, BadSaintsWriteNothing) {
    QTemporaryDir out;
    QTemporaryDir in;
    QFile tsv(in.filePath(QStringLiteral("saints.tsv")));
    ASSERT_TRUE(tsv.open(QIODevice::WriteOnly));
    tsv.write("MOIS\tJOUR\tLIBELLE\n1\t1\tMarie\n");
    tsv.close();
    EXPECT_THROW(WriteDeliveredFolder(tsv.fileName(), out.filePath(QStringLiteral("o"))), Error);
    EXPECT_FALSE(QDir(out.filePath(QStringLiteral("o"))).exists());
}

}  // namespace
}  // namespace velmora::store
