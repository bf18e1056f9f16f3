#pragma once

// The post-it's note, without its window: which file "Enregistrer" writes,
// the name shown in the menu and proposed by the file dialogs, and the
// modified flag. Every write goes through the rich-text writer (one rename
// over the old file), so a failed write leaves the old note whole.

#include <QString>
#include <QStringList>

class QTextDocument;

namespace velmora::accessories {

class PostitNote {
public:
    // `programFolder` ends with a separator.
    explicit PostitNote(QString programFolder);

    // Each opening of the window: the default note "Postit.rtf" of the
    // program folder, loaded into `editor` when it exists, else an empty
    // note; not modified. Throws Error (naming the file) when the default
    // note exists but cannot be read: the editor is left empty.
    void open(QTextDocument& editor);

    // Replaces the text by another note; it becomes the note file. Throws
    // Error when the file cannot be read: nothing changes then.
    void load(const QString& path, QTextDocument& editor);
    // Writes the note file; the modified flag stays as it was. Throws Error.
    void save(const QTextDocument& editor);
    // Writes `path`, which becomes the note file; not modified. Throws Error:
    // nothing changes then.
    void saveAs(const QString& path, const QTextDocument& editor);

    const QString& file() const { return file_; }
    const QString& name() const { return name_; }
    QString folder() const;
    // The name proposed by the open and save dialogs.
    QString proposedFileName() const { return name_ + QStringLiteral(".rtf"); }
    // The menu's caption: "Post it" until another note is opened or saved.
    const QString& menuCaption() const { return caption_; }

    bool modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }

    // The default note's path in a program folder.
    static QString DefaultFile(const QString& programFolder);
    // A file's name without folder and extension.
    static QString NameOf(const QString& path);

private:
    void become(const QString& path);

    QString programFolder_;
    QString file_;
    QString name_;
    QString caption_;
    bool modified_ = false;
};

// The lines of one printed copy: the heading, an empty line, then each line
// of the note's text without formatting.
QStringList PrintLines(const QString& plainText);

}  // namespace velmora::accessories
