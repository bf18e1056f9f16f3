#pragma once

// The RTF reader's state, shared by its parts: the text parser
// (rtf_parser.cpp), the font and colour tables (rtf_tables.cpp) and the lists
// (rtf_lists.cpp). One Group per open group, so that a closing brace restores
// what its group changed.

#include <Qt>

#include "platform/richtext/rtf_model.h"

class QString;
class QStringView;

namespace velmora::richtext::detail {

enum class Dest {
    Text,
    Skip,
    FontTable,
    ColorTable,
    ListTable,
    ListDef,
    ListLevel,
    LevelGroup,  // a group in a list level, named by its first word
    LevelText,   // {\leveltext ...}: the label, for a bullet its character
    ListOverrideTable,
    ListOverride,
    Pn,
    PnGroup,  // a group in a {\*\pn ...}, named by its first word
    PnText,   // {\pntxtb ...}: the text before the number, for a bullet its character
    StyleSheet,
    StyleEntry,  // one style of the style sheet
    Upr,         // {\upr ansi-text {\*\ud unicode-text}}: only the \ud part counts
};

struct CharState {
    int font = -1;  // -1: the default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int foreground = 0;  // colour table index
    int background = 0;  // colour table index, 0 for none
    // Double-byte (East Asian) text may have a font and size of its own:
    // \dbch\afN\afsN. -1 and 0: the same as the other text.
    int eastAsianFont = -1;
    int eastAsianHalfPoints = 0;
    bool associatedIsDbch = false;  // \afN and \afsN now name the double-byte ones
    bool operator==(const CharState&) const = default;
};

enum class ListSource { None, Pn, Ls };

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;  // twips
    ListSource source = ListSource::None;
    ListStyle pnStyle = ListStyle::Bullet;
    int ls = 0;
    int ilvl = 0;
};

// What one {\*\pn ...} group says.
struct PnState {
    bool bullet = false;
    ListStyle bulletShape = ListStyle::Bullet;  // from the character of {\pntxtb}
    bool continuation = false;
    ListStyle numbering = ListStyle::Decimal;
};

struct Group {
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
    bool starPending = false;
    PnState pn;
};

// Tables hold at most this many entries: far more than any writer uses.
inline constexpr int kMaxTableEntries = 4096;

// Appends `text` without control characters other than the tab and without
// lone surrogates, which would make a document no editor can save.
void AppendClean(QString& into, QStringView text);

// The bullet a label character draws: a disc unless it is one of the
// circles or squares writers use (Unicode, OpenSymbol, Wingdings, "o").
ListStyle BulletShapeOf(QStringView label);

}  // namespace velmora::richtext::detail
