// The whole-file writer against a file layer that fails at each step in
// turn: nothing the writer does before its rename can cost the old file.
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/files/file_errors.h"

using namespace velmora;
using namespace velmora::files;

namespace {

QByteArray Slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

enum class Step { OpenTemp, Write, Chmod, Sync, Close, Rename, OpenFolder, SyncFolder };

// Fails one step with an errno, and can cut every write short.
class FailingOps : public FileOps {
public:
    Step failing = Step::Write;
    int error = ENOSPC;
    bool armed = true;
    size_t shortWrites = 0;  // cut each write to this many bytes (0: whole)
    int writes = 0;

    bool fails(Step s) { return armed && failing == s; }
    int refuse() {
        errno = error;
        return -1;
    }
    int open(const QByteArray& path, int flags, mode_t mode) override {
        const bool folder = flags & O_DIRECTORY;
        if (fails(folder ? Step::OpenFolder : Step::OpenTemp)) return refuse();
        return FileOps::open(path, flags, mode);
    }
    ssize_t pwrite(int fd, const void* b, size_t n, off_t at) override {
        ++writes;
        if (fails(Step::Write) && writes > 1) return refuse();  // after a first, partial one
        return FileOps::pwrite(fd, b, shortWrites ? std::min(n, shortWrites) : n, at);
    }
    int fchmod(int fd, mode_t m) override {
        return fails(Step::Chmod) ? refuse() : FileOps::fchmod(fd, m);
    }
    int fsync(int fd) override {
        struct stat st {};
        FileOps::fstat(fd, &st);
        const Step s = S_ISDIR(st.st_mode) ? Step::SyncFolder : Step::Sync;
        return fails(s) ? refuse() : FileOps::fsync(fd);
    }
    int close(int fd) override {
        const int rc = FileOps::close(fd);
        return fails(Step::Close) ? refuse() : rc;
    }
    int rename(const QByteArray& a, const QByteArray& b) override {
        return fails(Step::Rename) ? refuse() : FileOps::rename(a, b);
    }
};

const QByteArray kOld = "l'ancien contenu\n";
const QByteArray kNew = QByteArray(10000, 'N');

TEST(AtomicFile, AFailureAtAnyStepBeforeTheRenameKeepsTheOldFile) {
    const struct {
        const char* name;
        Step step;
        int error;
        const char* reason;
    } cases[] = {
        {"temporary file refused", Step::OpenTemp, EACCES, "accès refusé"},
        {"disk full mid-way", Step::Write, ENOSPC, "disque plein"},
        {"permissions not copied", Step::Chmod, EPERM, "accès refusé"},
        {"sync refused", Step::Sync, EIO, "erreur matérielle du disque"},
        {"close reports the lost write", Step::Close, ENOSPC, "disque plein"},
        {"rename refused", Step::Rename, EACCES, "accès refusé"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("velmora.ini"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kOld);
        }
        FailingOps ops;
        ops.failing = c.step;
        ops.error = c.error;
        ops.shortWrites = 4000;
        try {
            WriteFileAtomically(path, kNew, Existing::Replace, ops);
            ADD_FAILURE() << "no error";
        } catch (const WriteFailed& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Impossible d'écrire le fichier %1 : %2.")
                          .arg(QDir::toNativeSeparators(path), QString::fromUtf8(c.reason)));
        }
        EXPECT_EQ(Slurp(path), kOld);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("velmora.ini")});
    }
}

TEST(AtomicFile, AFolderThatCannotBeSyncedIsReportedAfterTheRename) {
    for (const Step step : {Step::OpenFolder, Step::SyncFolder}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("note.rtf"));
        FailingOps ops;
        ops.failing = step;
        ops.error = EIO;
        EXPECT_THROW(WriteFileAtomically(path, kNew, Existing::Replace, ops), WriteFailed);
        EXPECT_EQ(Slurp(path), kNew);  // in place, but not known to be durable
    }
}

TEST(AtomicFile, ShortWritesAreCarriedOnAndPermissionsKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kOld);
    }
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    FailingOps ops;
    ops.armed = false;
    ops.shortWrites = 999;
    WriteFileAtomically(path, kNew, Existing::Replace, ops);
    EXPECT_EQ(Slurp(path), kNew);
    EXPECT_EQ(ops.writes, 11);
    // The "User" flags only mirror the owner ones for the current user.
    const auto mask = ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(QFile::permissions(path) & mask,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
}

TEST(AtomicFile, RefusesReadOnlyFilesExistingOnesWhenAskedAndMissingFolders) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Postit.rtf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kOld);
    }
    EXPECT_THROW(WriteFileAtomically(path, kNew, Existing::Refuse), WriteFailed);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    try {
        WriteFileAtomically(path, kNew);
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const WriteFailed& e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(" : fichier en lecture seule.")))
            << e.message().toStdString();
    }
    EXPECT_EQ(Slurp(path), kOld);
    try {
        WriteFileAtomically(dir.filePath(QStringLiteral("absent/x.ini")), kNew);
        ADD_FAILURE() << "no error";
    } catch (const WriteFailed& e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(" : dossier introuvable.")));
    }
}

TEST(FileErrors, EachCauseIsToldInFrench) {
    EXPECT_EQ(Reason(ENOSPC), QStringLiteral("disque plein"));
    EXPECT_EQ(Reason(EDQUOT), QStringLiteral("disque plein"));
    EXPECT_EQ(Reason(EACCES), QStringLiteral("accès refusé"));
    EXPECT_EQ(Reason(kReadOnlyFile), QStringLiteral("fichier en lecture seule"));
    EXPECT_EQ(Reason(ENOENT), QStringLiteral("dossier introuvable"));
    EXPECT_EQ(Reason(EROFS), QStringLiteral("disque en lecture seule"));
    EXPECT_EQ(Reason(12345), QStringLiteral("erreur système n° 12345"));
}

}  // namespace
