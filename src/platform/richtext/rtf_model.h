#pragma once

// Rich text as plain data: what the RTF reader finds, before it becomes a
// QTextDocument. Lets the reader fail without touching the target document
// and gives plain text without building one.

#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QString>

namespace velmora::richtext::detail {

struct TextStyle {
    QString family;  // empty when the RTF names no font
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor foreground;  // invalid: the automatic colour
    QColor background;  // invalid: none
    bool operator==(const TextStyle&) const = default;
};

// Bullet is the disc; circles and squares are bullets too.
enum class ListStyle {
    None,
    Bullet,
    BulletCircle,
    BulletSquare,
    Decimal,
    LowerAlpha,
    UpperAlpha,
    LowerRoman,
    UpperRoman
};

struct ParagraphStyle {
    Qt::Alignment alignment = Qt::AlignLeft;
    ListStyle list = ListStyle::None;
    int listLevel = 1;  // 1 for the outermost list
    int listId = 0;     // paragraphs of one list share it
};

struct TextRun {
    QString text;  // tabs as '\t', line breaks as U+2028
    TextStyle style;
};

struct Paragraph {
    QList<TextRun> runs;
    ParagraphStyle style;
    TextStyle endStyle;  // the style of the paragraph mark (the height of an empty line)
};

struct RichText {
    QList<Paragraph> paragraphs;
};

// True when the data begins, after blanks (and a UTF-8 mark), with "{\rtf".
bool StartsLikeRtf(QByteArrayView data);

// Throws Error when the data is not RTF or passes a limit of rtf.h.
RichText ParseRtf(QByteArrayView rtf);

}  // namespace velmora::richtext::detail
