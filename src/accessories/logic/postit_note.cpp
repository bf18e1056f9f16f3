#include "accessories/logic/postit_note.h"

#include <QFileInfo>
#include <QTextDocument>

#include "accessories/logic/accessories_texts.h"
#include "platform/richtext/rtf.h"
#include "store/program_folder.h"

namespace velmora::accessories {

PostitNote::PostitNote(QString programFolder) : programFolder_(std::move(programFolder)) {
    file_ = DefaultFile(programFolder_);
    name_ = texts::DefaultNoteName();
    caption_ = texts::PostitMenu();
}

QString PostitNote::DefaultFile(const QString& programFolder) {
    return store::FindNoCase(programFolder, texts::DefaultNoteFile())
        .value_or(programFolder + texts::DefaultNoteFile());
}

QString PostitNote::NameOf(const QString& path) { return QFileInfo(path).completeBaseName(); }

QString PostitNote::folder() const { return QFileInfo(file_).absolutePath(); }

void PostitNote::open(QTextDocument& editor) {
    file_ = DefaultFile(programFolder_);
    name_ = texts::DefaultNoteName();
    caption_ = texts::PostitMenu();
    struct Clear {
        PostitNote& note;
        ~Clear() { note.modified_ = false; }
    } clear{*this};
    if (!QFileInfo(file_).isFile()) {
        editor.clear();
        return;
    }
    try {
        richtext::ReadRichTextFile(file_, editor);
    } catch (...) {
        editor.clear();
        throw;
    }
}

void PostitNote::load(const QString& path, QTextDocument& editor) {
    // The reader checks the whole file before it touches the document.
    richtext::ReadRichTextFile(path, editor);
    become(path);
    modified_ = false;
}

void PostitNote::save(const QTextDocument& editor) { richtext::WriteRtfFile(file_, editor); }

void PostitNote::saveAs(const QString& path, const QTextDocument& editor) {
    richtext::WriteRtfFile(path, editor);
    become(path);
    modified_ = false;
}

void PostitNote::become(const QString& path) {
    file_ = QFileInfo(path).absoluteFilePath();
    name_ = NameOf(path);
    caption_ = name_;
}

QStringList PrintLines(const QString& plainText) {
    QStringList lines{texts::PrintHeading(), QString()};
    QString text = plainText;
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty()) lines += text.split(u'\n');
    return lines;
}

}  // namespace velmora::accessories
