#pragma once

// The font and colour tables and the style sheet of an RTF document
// ({\fonttbl}, {\colortbl}, {\stylesheet}), read word by word as the parser
// meets them.

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "platform/richtext/rtf_lexer.h"
#include "platform/richtext/rtf_reader_state.h"

namespace velmora::richtext::detail {

struct FontInfo {
    QString name;
    int charset = -1;   // -1: none given
    int codePage = -1;  // \cpgN, -1: none given
};

class FontTable {
public:
    // \fonttbl: a table of its own begins (entries already read stay).
    void begin() { open_ = false; }
    // `skip` is the parser's count of \uN fallback bytes still to pass over;
    // `uc` the current \ucN.
    void word(const RtfToken& t, int ansiCodePage, int uc, int& skip);
    void text(QByteArrayView text, int ansiCodePage, int& skip);
    // A group of the table closed: the entry it held is complete.
    void commit(int ansiCodePage);

    // The entry of font `font`, or of `defaultFont` for -1; null when none.
    const FontInfo* find(int font, int defaultFont) const;
    // The face shown for `font`: its own, else the default font's; empty when
    // neither is in the table.
    QString familyOf(int font, int defaultFont) const;
    int codePageOf(int font, int defaultFont, int ansiCodePage) const;

private:
    int pendingCodePage(int ansiCodePage) const;

    QHash<int, FontInfo> fonts_;
    QSet<QString> names_;
    int number_ = 0;
    FontInfo pending_;
    QByteArray nameBytes_;
    bool open_ = false;
};

class ColorTable {
public:
    // \colortbl: the table is read anew.
    void begin();
    void word(const RtfToken& t);
    void text(QByteArrayView text);
    // Invalid (the automatic colour) for index 0 and indexes not in the table.
    QColor at(int index) const;

private:
    QList<QColor> colors_;
    int red_ = -1, green_ = -1, blue_ = -1;
};

// Paragraph styles (\sN): what a paragraph that names one starts from.
// Word processors give the size and face of list items and body text by
// their style alone.
class StyleSheet {
public:
    struct Style {
        CharState ch;
        ParaState para;
    };
    // One entry of the sheet as read: its formatting words are played by the
    // parser on top of the style it is based on.
    struct Entry {
        int number = 0;         // \sN; 0 when the entry names none (Normal)
        int basedOn = -1;       // \sbasedonN
        bool paragraph = true;  // false for character, section and table styles
        QList<RtfToken> words;
    };

    void beginEntry() { entry_ = Entry{}; }
    void entryWord(const RtfToken& t);
    const Entry& entry() const { return entry_; }
    void define(int number, const Style& style);
    const Style* find(int number) const;

private:
    QHash<int, Style> styles_;
    Entry entry_;
};

}  // namespace velmora::richtext::detail
