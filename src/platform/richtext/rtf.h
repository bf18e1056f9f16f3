#pragma once

// Rich text between RTF and QTextDocument (Qt reads and writes no RTF).
//
// What the notes use survives a round trip: bold, italic, underline,
// strike-out, font face and size, text and background colours, paragraph
// alignment, bullet (disc, circle, square) and numbered lists, tabs, line and paragraph
// breaks, any character. The reader also takes what WordPad, the rich-edit
// control, LibreOffice Writer and Word write: what it does not know it skips.
//
// Input is never trusted: the reader has limits (size, nesting depth, number
// of paragraphs, of characters, of format changes) and never crashes or hangs; past a limit, or for
// data that is not RTF at all, it throws velmora::Error with a French message.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace velmora::richtext {

inline constexpr qsizetype kMaxRtfBytes = 64 * 1024 * 1024;  // pictures make notes big
inline constexpr int kMaxGroupDepth = 256;
inline constexpr qsizetype kMaxParagraphs = 200'000;
inline constexpr qsizetype kMaxTextChars = 8 * 1024 * 1024;
inline constexpr qsizetype kMaxFormatRuns = 500'000;  // runs of one format, whole document

// True when the data begins, after blanks, with "{\rtf".
bool LooksLikeRtf(const QByteArray& data);

// Replaces the whole content of `into` by the RTF document. Throws Error when
// the data is not RTF or passes a limit; damaged RTF (unbalanced groups, a cut
// file, unknown words) gives the text it holds.
void ReadRtf(const QByteArray& rtf, QTextDocument& into);

// The document as RTF: \ansi\ansicpg1252, \uc1, a font and a colour table
// built from the document, a list table; 7-bit ASCII only (\'hh for cp1252,
// \uN? beyond). Throws Error (a French message) for a document that
// ReadRtf would refuse: more text, paragraphs, format changes or bytes than
// its limits, so that a note once stored can always be opened again.
QByteArray WriteRtf(const QTextDocument& document);

// Memo fields (book.NOTES, matieres.NOTA) hold RTF, or plain text written by
// hand or by another program. ReadMemo takes either (plain text as it is, one
// paragraph per line); WriteMemo gives the RTF as text, or an empty text for an
// empty document so that an empty note takes no memo block, and throws as
// WriteRtf does.
void ReadMemo(const QString& memo, QTextDocument& into);
QString WriteMemo(const QTextDocument& document);

// The text of a memo without formatting (RTF read, plain text as it is), one
// line per paragraph; for lists, prints and searches. Damaged RTF gives what
// it holds; data past a limit gives an empty text.
QString MemoPlainText(const QString& memo);

// Files (the post-it note, any note the user opens): RTF, or plain text
// (UTF-8 when it is valid UTF-8, cp1252 otherwise) as a rich-edit control
// opens it. Throws Error naming the file when it cannot be read or passes a
// limit.
void ReadRichTextFile(const QString& path, QTextDocument& into);

// Writes the document as RTF through a temporary file that replaces the old
// one in one rename, so a failed write leaves the old note whole. Throws Error
// naming the file when it cannot be written or the note is too big to store.
void WriteRtfFile(const QString& path, const QTextDocument& document);

}  // namespace velmora::richtext
