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
    ListOverrideTable,
    ListOverride,
    Pn,
    Upr,  // {\upr ansi-text {\*\ud unicode-text}}: only the \ud part counts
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

}  // namespace velmora::richtext::detail
