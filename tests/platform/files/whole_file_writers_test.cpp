// Every writer of a whole file (settings, new tables, notes, the delivered
// folder) on a disk that refuses the bytes: the old file stays as it was,
// byte for byte, and the error names the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <functional>

#include "common/error.h"
#include "platform/dbf/dbf_table.h"
#include "platform/ini/ini_file.h"
#include "platform/richtext/rtf.h"
#include "store/delivered_folder.h"
#include "support/full_disk.h"
#include "support/sync_spy.h"

using namespace velmora;
using velmora::testing::FileSizeLimit;
using velmora::testing::SmallDisk;
using velmora::testing::SyncSpy;

namespace {

QByteArray Slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct Writer {
    const char* name;
    const char* file;
    std::function<void(const QString& path)> write;  // writes more than a few KiB
};

const QList<Writer>& Writers() {
    static const QList<Writer> writers = {
        {"settings", "velmora.ini",
         [](const QString& path) {
             ini::WriteValue(path, u"options", u"name", QString(6000, u'n'));
         }},
        {"new table over an old one", "table.dbf",
         [](const QString& path) {
             QList<dbf::FieldSpec> fields;
             for (int i = 0; i < 200; ++i)
                 fields.append({QStringLiteral("F%1").arg(i), dbf::FieldType::Character, 10, 0});
             dbf::Table::create(path, fields, dbf::Codepage::Cp1252, true);
         }},
        {"note", "Postit.rtf",
         [](const QString& path) {
             QTextDocument doc;
             doc.setPlainText(QString(6000, u'é'));
             richtext::WriteRtfFile(path, doc);
         }},
    };
    return writers;
}

const QByteArray kOld = "[options]\r\nname=ancien\r\n; le contenu d'avant\r\n";

TEST(WholeFileWriters, KeepTheOldFileWhenTheSystemRefusesTheBytes) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(w.file));
        Put(path, kOld);
        QString message;
        {
            FileSizeLimit limit(1024);
            try {
                w.write(path);
            } catch (const Error& e) {
                message = e.message();
            }
        }
        EXPECT_EQ(Slurp(path), kOld);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QString::fromLatin1(w.file)})
            << "no temporary file is left behind";
    }
}

TEST(WholeFileWriters, KeepTheOldFileOnAFullDiskAndSaySo) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs here (needs root); the limit test covers it";
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const QString path = disk.path() + QString::fromLatin1(w.file);
        Put(path, kOld);
        disk.fill();
        QString message;
        try {
            w.write(path);
        } catch (const Error& e) {
            message = e.message();
        }
        EXPECT_EQ(Slurp(path), kOld);
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("disque plein"))) << message.toStdString();
        QFile::remove(disk.path() + QStringLiteral(".filler"));
        QFile::remove(path);
    }
}

void ExpectNoEmptyFile(const QString& folder) {
    const QDir data(folder + QStringLiteral("/data"));
    for (const QFileInfo& f : data.entryInfoList(QDir::Files | QDir::Hidden))
        EXPECT_GT(f.size(), 0) << f.fileName().toStdString();
}

const QString kSaints = QStringLiteral(VELMORA_TEST_SOURCE_DIR "/../resources/data/saints.tsv");

TEST(WholeFileWriters, DeliveredFolderOnAFullDiskLeavesNoEmptyTable) {
    QTemporaryDir dir;
    bool failed = false;
    {
        FileSizeLimit limit(200);
        try {
            store::WriteDeliveredFolder(kSaints, dir.path());
        } catch (const Error&) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed);
    ExpectNoEmptyFile(dir.path());

    SmallDisk disk;
    if (!disk.mounted()) return;
    disk.fill();
    EXPECT_THROW(store::WriteDeliveredFolder(kSaints, disk.path()), Error);
    ExpectNoEmptyFile(disk.path());
}

// Each replacement is synced, and so is the folder that holds the new name,
// else a power cut after the rename can bring back the old file or none.
TEST(WholeFileWriters, SyncTheFileThenItsFolder) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(w.file));
        Put(path, kOld);
        SyncSpy spy;
        w.write(path);
        const QStringList synced = spy.paths(dir.path());
        ASSERT_FALSE(synced.isEmpty());
        EXPECT_EQ(synced.last(), QStringLiteral(".")) << synced.join(u' ').toStdString();
        EXPECT_GE(synced.size(), 2);
    }
}

}  // namespace
