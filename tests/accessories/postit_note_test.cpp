// The post-it's note without its window: what a failed read or write leaves,
// and the lines of a printed copy.

#include "accessories/logic/postit_note.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include "common/error.h"

namespace velmora::accessories {
namespace {

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray Slurp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

struct NoteFiles : ::testing::Test {
    QTemporaryDir dir;
    QString folder() const { return dir.path() + u'/'; }
};

TEST_F(NoteFiles, OpeningFindsTheDefaultNoteInAnyCase) {
    Put(folder() + QStringLiteral("POSTIT.RTF"), "{\\rtf1 Rendre le livre}");
    PostitNote note(folder());
    QTextDocument doc;
    note.setModified(true);
    note.open(doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Rendre le livre"));
    EXPECT_EQ(note.file(), folder() + QStringLiteral("POSTIT.RTF"));
    EXPECT_EQ(note.name(), QStringLiteral("PostIt"));
    EXPECT_EQ(note.menuCaption(), QStringLiteral("Post it"));
    EXPECT_FALSE(note.modified());
}

TEST_F(NoteFiles, AnUnreadableNoteChangesNothing) {
    // Nested past the reader's depth limit: refused as a whole.
    const QString bad = folder() + QStringLiteral("abime.rtf");
    Put(bad, "{\\rtf1 " + QByteArray(400, '{') + "x" + QByteArray(400, '}') + "}");
    PostitNote note(folder());
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("en cours"));
    note.setModified(true);
    EXPECT_THROW(note.load(bad, doc), Error);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("en cours"));
    EXPECT_EQ(note.file(), PostitNote::DefaultFile(folder()));
    EXPECT_TRUE(note.modified());

    // The default note itself unreadable: an empty note, and the error.
    QFile::rename(bad, folder() + QStringLiteral("Postit.rtf"));
    EXPECT_THROW(note.open(doc), Error);
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_FALSE(note.modified());
}

TEST_F(NoteFiles, AFailedSaveAsKeepsTheNoteFileAndTheFlag) {
    PostitNote note(folder());
    QTextDocument doc;
    note.open(doc);
    doc.setPlainText(QStringLiteral("Acheter des piles"));
    note.setModified(true);
    const QString locked = folder() + QStringLiteral("verrou.rtf");
    Put(locked, "{\\rtf1 ancien}");
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    EXPECT_THROW(note.saveAs(locked, doc), Error);
    EXPECT_EQ(Slurp(locked), QByteArray("{\\rtf1 ancien}"));
    EXPECT_EQ(note.file(), PostitNote::DefaultFile(folder()));
    EXPECT_EQ(note.menuCaption(), QStringLiteral("Post it"));
    EXPECT_TRUE(note.modified());

    note.saveAs(folder() + QStringLiteral("courses.v2.rtf"), doc);
    EXPECT_EQ(note.name(), QStringLiteral("courses.v2"));
    EXPECT_EQ(note.proposedFileName(), QStringLiteral("courses.v2.rtf"));
    EXPECT_EQ(note.folder(), dir.path());
    EXPECT_FALSE(note.modified());
}

TEST(PostitPrint, LinesOfACopy) {
    const QString heading = QStringLiteral("Velmora Planning");
    const struct {
        const char* name;
        QString text;
        QStringList lines;
    } rows[] = {
        {"empty note", QString(), {heading, QString()}},
        {"one line", QStringLiteral("Maths"), {heading, QString(), QStringLiteral("Maths")}},
        {"paragraphs and breaks",
         QStringLiteral("Lundi\nMardi") + QChar::LineSeparator + QStringLiteral("\n"),
         {heading, QString(), QStringLiteral("Lundi"), QStringLiteral("Mardi"), QString(),
          QString()}},
        {"carriage returns",
         QStringLiteral("a\r\nb"),
         {heading, QString(), QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const auto& row : rows) EXPECT_EQ(PrintLines(row.text), row.lines) << row.name;
}

}  // namespace
}  // namespace velmora::accessories
