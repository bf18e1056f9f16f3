// Between the reader's paragraphs and QTextDocument; memo fields and files.

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "common/error.h"
#include "platform/files/atomic_file.h"
#include "platform/richtext/rtf.h"
#include "platform/richtext/rtf_codepage.h"
#include "platform/richtext/rtf_model.h"
#include "platform/richtext/rtf_texts.h"

namespace velmora::richtext {

namespace {

using detail::ListStyle;

// Qt's lists cost their length on each item added, so one list of 100 000
// items would take an hour to open. Within a budget of that work a list keeps
// all its items; past it, long lists are cut into pieces that look the same
// (only a numbering starts again), so a hostile note opens in seconds.
constexpr qint64 kListWorkBudget = 2'000'000;  // one list of 2 000 items
constexpr int kListPiece = 64;

QTextCharFormat CharFormatOf(const detail::TextStyle& style) {
    QTextCharFormat format;
    if (!style.family.isEmpty()) format.setFontFamilies({style.family});
    format.setFontPointSize(style.pointSize);
    if (style.bold) format.setFontWeight(QFont::Bold);
    if (style.italic) format.setFontItalic(true);
    if (style.underline) format.setFontUnderline(true);
    if (style.strikeOut) format.setFontStrikeOut(true);
    if (style.foreground.isValid()) format.setForeground(style.foreground);
    if (style.background.isValid()) format.setBackground(style.background);
    return format;
}

QTextListFormat::Style QtListStyle(ListStyle style) {
    switch (style) {
        case ListStyle::Decimal:
            return QTextListFormat::ListDecimal;
        case ListStyle::LowerAlpha:
            return QTextListFormat::ListLowerAlpha;
        case ListStyle::UpperAlpha:
            return QTextListFormat::ListUpperAlpha;
        case ListStyle::LowerRoman:
            return QTextListFormat::ListLowerRoman;
        case ListStyle::UpperRoman:
            return QTextListFormat::ListUpperRoman;
        case ListStyle::BulletCircle:
            return QTextListFormat::ListCircle;
        case ListStyle::BulletSquare:
            return QTextListFormat::ListSquare;
        default:
            return QTextListFormat::ListDisc;
    }
}

// Replaces the document's content; nothing here throws, so a failed read has
// left the document as it was.
void Build(const detail::RichText& text, QTextDocument& doc) {
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    QHash<int, QTextList*> lists;
    qint64 listWork = 0;
    bool first = true;
    for (const detail::Paragraph& p : text.paragraphs) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(p.style.alignment);
        const QTextCharFormat end = CharFormatOf(p.endStyle);
        if (first) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(end);
            first = false;
        } else {
            cursor.insertBlock(blockFormat, end);
        }
        for (const detail::TextRun& run : p.runs)
            cursor.insertText(run.text, CharFormatOf(run.style));
        if (p.style.list == ListStyle::None) continue;
        QTextList* list = lists.value(p.style.listId);
        if (list && (list->count() < kListPiece || listWork + list->count() <= kListWorkBudget)) {
            listWork += list->count();
            list->add(cursor.block());
        } else {
            QTextListFormat format;
            format.setStyle(QtListStyle(p.style.list));
            format.setIndent(p.style.listLevel);
            lists.insert(p.style.listId, cursor.createList(format));
        }
    }
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
    doc.setModified(false);
}

// Plain text as a rich-edit control shows it: one paragraph per line.
void SetPlainText(QString text, QTextDocument& doc) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.size() > kMaxTextChars) throw Error(texts::TooLong(kMaxTextChars));
    if (text.count(u'\n') >= kMaxParagraphs) throw Error(texts::TooManyParagraphs(kMaxParagraphs));
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.setPlainText(text);
    doc.setUndoRedoEnabled(undo);
    doc.setModified(false);
}

// A memo holds the RTF as text, decoded by the table's code page; back to
// bytes, what cp1252 cannot hold goes as \uN so the reader sees the same
// character.
QByteArray MemoBytes(const QString& memo) {
    QByteArray bytes;
    bytes.reserve(memo.size());
    for (const QChar c : memo) {
        const int byte = detail::UnicodeToCp1252(c.unicode());
        if (byte >= 0) {
            bytes.append(static_cast<char>(byte));
        } else {
            const int code = c.unicode();
            bytes += "\\u" + QByteArray::number(code > 32767 ? code - 65536 : code) + '?';
        }
    }
    return bytes;
}

}  // namespace

bool LooksLikeRtf(const QByteArray& data) { return detail::StartsLikeRtf(data); }

void ReadRtf(const QByteArray& rtf, QTextDocument& into) { Build(detail::ParseRtf(rtf), into); }

void ReadMemo(const QString& memo, QTextDocument& into) {
    QStringView view(memo);
    if (view.trimmed().startsWith(u"{\\rtf")) {
        ReadRtf(MemoBytes(memo), into);
    } else {
        SetPlainText(memo, into);
    }
}

QString WriteMemo(const QTextDocument& document) {
    if (document.isEmpty()) return QString();
    return QString::fromLatin1(WriteRtf(document));
}

QString MemoPlainText(const QString& memo) {
    if (!QStringView(memo).trimmed().startsWith(u"{\\rtf")) {
        QString text = memo;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        return text;
    }
    try {
        const detail::RichText rich = detail::ParseRtf(MemoBytes(memo));
        QString text;
        for (const detail::Paragraph& p : rich.paragraphs) {
            if (&p != &rich.paragraphs.front()) text += u'\n';
            for (const detail::TextRun& run : p.runs) text += run.text;
        }
        text.replace(QChar::LineSeparator, u'\n');
        return text;
    } catch (const Error&) {
        return QString();
    }
}

void ReadRichTextFile(const QString& path, QTextDocument& into) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Error(texts::CannotReadFile(path));
    if (file.size() > kMaxRtfBytes) {
        throw Error(texts::InFile(path, texts::TooLarge(kMaxRtfBytes / (1024 * 1024))));
    }
    const QByteArray data = file.read(kMaxRtfBytes + 1);
    if (file.error() != QFileDevice::NoError) throw Error(texts::CannotReadFile(path));
    try {
        if (LooksLikeRtf(data)) {
            ReadRtf(data, into);
            return;
        }
        QByteArrayView bytes(data);
        if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
        QStringDecoder utf8(QStringConverter::Utf8);
        QString text = utf8.decode(bytes);
        if (utf8.hasError()) text = detail::DecodeBytes(bytes.toByteArray(), detail::kCp1252);
        SetPlainText(text, into);
    } catch (const Error& e) {
        throw Error(texts::InFile(path, e.message()));
    }
}

void WriteRtfFile(const QString& path, const QTextDocument& document) {
    // A read-only note stays as it is, as on the desktop where the attribute
    // protects it; being the superuser is no reason to replace it.
    if (QFileInfo::exists(path) && !(QFile::permissions(path) & QFileDevice::WriteOwner)) {
        throw Error(texts::CannotWriteFile(path));
    }
    QByteArray rtf;
    try {
        rtf = WriteRtf(document);  // before the file is touched
    } catch (const Error& e) {
        throw Error(texts::InFile(path, e.message()));
    }
    files::WriteFileAtomically(path, rtf);
}

}  // namespace velmora::richtext
