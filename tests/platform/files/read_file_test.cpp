// The reader of the files the user hands the program: its refusals say the
// system's cause in French.
#include "platform/files/read_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

using namespace velmora;
using namespace velmora::files;

namespace {

// Refuses every read with a disk fault.
class UnreadableDisk : public FileOps {
public:
    ssize_t pread(int, void*, size_t, off_t) override {
        errno = EIO;
        return -1;
    }
};

TEST(ReadFile, ReadsWholeOrUpToTheLimitAndTellsEachFaultInFrench) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(10000, 'x') + "fin");
    }
    EXPECT_EQ(ReadFile(path), QByteArray(10000, 'x') + "fin");
    EXPECT_EQ(ReadFile(path, 5).size(), 6);  // one past the limit: the caller tells
    EXPECT_EQ(ReadFile(path, 20000).size(), 10003);

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dossier.csv")));
    UnreadableDisk unreadable;
    const struct {
        const char* name;
        QString path;
        FileOps& ops;
        int error;
        QString cause;
    } cases[] = {
        {"missing", dir.filePath(QStringLiteral("absent.csv")), SystemFileOps(), ENOENT,
         QStringLiteral("fichier introuvable")},
        {"a folder in its place", dir.filePath(QStringLiteral("dossier.csv")), SystemFileOps(),
         EISDIR, QStringLiteral("c'est un dossier, pas un fichier")},
        {"a disk fault", path, unreadable, EIO, QStringLiteral("erreur matérielle du disque")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadFile(c.path, -1, c.ops);
            ADD_FAILURE() << "read";
        } catch (const ReadFailed& e) {
            EXPECT_EQ(e.error(), c.error);
            EXPECT_EQ(
                e.message(),
                QStringLiteral("Impossible de lire le fichier %1 : %2.").arg(c.path, c.cause));
        }
    }
}

}  // namespace
