// Memo fields and note files: RTF or plain text in, RTF out; failures are
// errors that name the file and leave the old note whole.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "common/error.h"
#include "platform/richtext/rtf.h"
#include "rtf_test_support.h"

namespace velmora::richtext {
namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RtfMemo, PlainTextMemoKeepsItsLines) {
    QTextDocument doc;
    ReadMemo(QStringLiteral("Prof : M. Dupré\r\nSalle 12\rMardi"), doc);
    EXPECT_EQ(testing::ParagraphTexts(doc),
              (QStringList{QStringLiteral("Prof : M. Dupré"), QStringLiteral("Salle 12"),
                           QStringLiteral("Mardi")}));
    EXPECT_FALSE(doc.isModified());
}

TEST(RtfMemo, RtfMemoWithCharactersTheTableDecoded) {
    // The table hands RTF over as text: a raw 'é' came from cp1252, a raw
    // Cyrillic letter from a table in another code page.
    QTextDocument doc;
    ReadMemo(QStringLiteral("  {\\rtf1\\ansi {\\b é}Привет\\'e0\\u8364?}"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("éПриветà€"));
    EXPECT_EQ(testing::FormatOf(doc, 0, QStringLiteral("é")).fontWeight(), QFont::Bold);
}

TEST(RtfMemo, WrittenMemoReadsBackAndEmptyNoteIsEmpty) {
    QTextDocument empty;
    EXPECT_EQ(WriteMemo(empty), QString());

    QTextDocument doc;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor(&doc).insertText(QStringLiteral("Réviser 日本"), bold);
    const QString memo = WriteMemo(doc);
    EXPECT_TRUE(memo.startsWith(u"{\\rtf1"));
    QTextDocument back;
    ReadMemo(memo, back);
    EXPECT_EQ(testing::DescribeDocument(back), testing::DescribeDocument(doc));
}

TEST(RtfMemo, PlainTextOfAMemo) {
    EXPECT_EQ(
        MemoPlainText(QStringLiteral("{\\rtf1 Un\\line deux\\par {\\pict 0a0b}trois\\tab !}")),
        QStringLiteral("Un\ndeux\ntrois\t!"));
    EXPECT_EQ(MemoPlainText(QStringLiteral("simple\r\ntexte")), QStringLiteral("simple\ntexte"));
    EXPECT_EQ(MemoPlainText(QStringLiteral("{\\rtf1 coupé{\\b")), QStringLiteral("coupé"));
    EXPECT_EQ(MemoPlainText(QStringLiteral("{\\rtf1 ") + QString(300, u'{')), QString());
    EXPECT_EQ(MemoPlainText(QString()), QString());
}

class RtfFile : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir_;
};

TEST_F(RtfFile, WrittenNoteReadsBack) {
    QTextDocument doc;
    QTextCharFormat red;
    red.setForeground(QColor(200, 10, 10));
    QTextCursor(&doc).insertText(QStringLiteral("Acheter du pain"), red);
    WriteRtfFile(path("Postit.rtf"), doc);
    EXPECT_EQ(ReadBytes(path("Postit.rtf")), WriteRtf(doc));

    QTextDocument back;
    ReadRichTextFile(path("Postit.rtf"), back);
    EXPECT_EQ(testing::DescribeDocument(back), testing::DescribeDocument(doc));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("Postit.rtf")});
}

TEST_F(RtfFile, PlainTextFilesOpenInUtf8OrCp1252) {
    QTextDocument doc;
    WriteBytes(path("utf8.txt"), "\xEF\xBB\xBFR\xC3\xA9vision\nfin");
    ReadRichTextFile(path("utf8.txt"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Révision\nfin"));

    WriteBytes(path("ansi.txt"), "R\xE9vision \x80");
    ReadRichTextFile(path("ansi.txt"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Révision €"));
}

TEST_F(RtfFile, ErrorsNameTheFile) {
    QTextDocument doc;
    const QString missing = path("absent.rtf");
    try {
        ReadRichTextFile(missing, doc);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(missing)) << e.message().toStdString();
    }

    WriteBytes(path("deep.rtf"), "{\\rtf1 " + QByteArray(1000, '{'));
    try {
        ReadRichTextFile(path("deep.rtf"), doc);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(path("deep.rtf"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("imbriqué"))) << e.message().toStdString();
    }

    EXPECT_THROW(WriteRtfFile(path("nowhere/Postit.rtf"), doc), Error);
}

TEST_F(RtfFile, ReadOnlyNoteIsNotReplaced) {
    WriteBytes(path("Postit.rtf"), "{\\rtf1 ancien}");
    ASSERT_TRUE(QFile::setPermissions(path("Postit.rtf"), QFile::ReadOwner | QFile::ReadGroup));
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("nouveau"));
    try {
        WriteRtfFile(path("Postit.rtf"), doc);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(path("Postit.rtf"))) << e.message().toStdString();
    }
    EXPECT_EQ(ReadBytes(path("Postit.rtf")), QByteArray("{\\rtf1 ancien}"));
}

}  // namespace
}  // namespace velmora::richtext
