// Lists of the RTF reader: the list table, \pn numbering, list runs.

#include "platform/richtext/rtf_lists.h"

#include <cmath>

namespace velmora::richtext::detail {

namespace {

constexpr int kTwipsPerListLevel = 720;
constexpr int kMaxListLevels = 9;

bool Is(QByteArrayView word, const char* name) { return word == QByteArrayView(name); }

ListStyle StyleOfLevelFormat(int nfc, ListStyle bulletShape) {
    switch (nfc) {
        case 1:
            return ListStyle::UpperRoman;
        case 2:
            return ListStyle::LowerRoman;
        case 3:
            return ListStyle::UpperAlpha;
        case 4:
            return ListStyle::LowerAlpha;
        case 23:
            return bulletShape;
        case 255:
            return ListStyle::None;  // a level that shows no label
        default:
            return ListStyle::Decimal;
    }
}

}  // namespace

ListStyle BulletShapeOf(QStringView label) {
    for (const QChar c : label) {
        switch (c.unicode()) {
            case u' ':
            case u'\t':
                continue;
            case 0x25E6:  // white bullet
            case 0x25CB:  // white circle
            case 0xE009:  // OpenSymbol's circle
            case u'o':    // Word: "o" in Courier New
                return ListStyle::BulletCircle;
            case 0x25AA:  // small black square
            case 0x25A0:  // black square
            case 0xE00B:  // OpenSymbol's square
            case 0xF0A7:  // Wingdings' square, as Word writes it
            case 0x00A7:  // the same byte read without the symbol font
                return ListStyle::BulletSquare;
            default:
                return ListStyle::Bullet;
        }
    }
    return ListStyle::Bullet;
}

void PnWord(QByteArrayView w, PnState& pn) {
    if (Is(w, "pnlvlblt"))
        pn.bullet = true;
    else if (Is(w, "pnlvlcont"))
        pn.continuation = true;
    else if (Is(w, "pndec"))
        pn.numbering = ListStyle::Decimal;
    else if (Is(w, "pnucltr"))
        pn.numbering = ListStyle::UpperAlpha;
    else if (Is(w, "pnlcltr"))
        pn.numbering = ListStyle::LowerAlpha;
    else if (Is(w, "pnucrm"))
        pn.numbering = ListStyle::UpperRoman;
    else if (Is(w, "pnlcrm"))
        pn.numbering = ListStyle::LowerRoman;
}

bool ListTables::IsListDestination(Dest dest) {
    return dest == Dest::ListTable || dest == Dest::ListDef || dest == Dest::ListLevel ||
           dest == Dest::ListOverrideTable || dest == Dest::ListOverride;
}

void ListTables::word(const RtfToken& t, Dest& dest) {
    const QByteArrayView w = t.word;
    switch (dest) {
        case Dest::ListTable:
            if (Is(w, "list")) {
                dest = Dest::ListDef;
                pending_ = ListDef{};
            }
            return;
        case Dest::ListDef:
            if (Is(w, "listlevel")) {
                // Lists have nine levels; further ones are read and dropped.
                dest = pending_.levelFormats.size() < kMaxListLevels ? Dest::ListLevel : Dest::Skip;
                if (dest == Dest::ListLevel) {
                    pending_.levelFormats.append(0);
                    pending_.levelShapes.append(ListStyle::Bullet);
                }
            } else if (Is(w, "listid") && t.hasParam) {
                pending_.id = t.param;
            }
            return;
        case Dest::ListLevel:
            if ((Is(w, "levelnfc") || Is(w, "levelnfcn")) && t.hasParam &&
                !pending_.levelFormats.isEmpty()) {
                pending_.levelFormats.last() = t.param;
            }
            return;
        case Dest::ListOverrideTable:
            if (Is(w, "listoverride")) {
                dest = Dest::ListOverride;
                overrideListId_ = 0;
                overrideLs_ = 0;
            }
            return;
        case Dest::ListOverride:
            if (Is(w, "listid") && t.hasParam) overrideListId_ = t.param;
            if (Is(w, "ls") && t.hasParam) overrideLs_ = t.param;
            return;
        default:
            return;
    }
}

void ListTables::setLevelText(QStringView text) {
    if (!pending_.levelShapes.isEmpty()) pending_.levelShapes.last() = BulletShapeOf(text);
}

void ListTables::closed(Dest closing, Dest outer) {
    if (closing == Dest::ListDef && outer != Dest::ListDef && defs_.size() < kMaxTableEntries) {
        defs_.append(pending_);
    } else if (closing == Dest::ListOverride && outer != Dest::ListOverride &&
               overrides_.size() < kMaxTableEntries) {
        overrides_.insert(overrideLs_, overrideListId_);
    }
}

ListStyle ListTables::styleOf(int ls, int ilvl) const {
    const auto ov = overrides_.constFind(ls);
    const int listId = ov == overrides_.constEnd() ? ls : *ov;
    for (const ListDef& def : defs_) {
        if (def.id != listId) continue;
        if (ilvl < def.levelFormats.size()) {
            return StyleOfLevelFormat(def.levelFormats[ilvl], def.levelShapes[ilvl]);
        }
        break;
    }
    return ListStyle::Bullet;  // a list the table does not describe
}

void ListRuns::resolve(const ParaState& para, const ListTables& tables, ParagraphStyle& out) {
    ListStyle style = ListStyle::None;
    int level = 1;
    int source = 0;
    int ref = 0;
    if (para.source == ListSource::Pn) {
        style = para.pnStyle;
        level = qBound(
            1, static_cast<int>(std::lround(para.leftIndent / double(kTwipsPerListLevel))), 9);
        source = 1;
        ref = static_cast<int>(style);
    } else if (para.source == ListSource::Ls) {
        style = tables.styleOf(para.ls, para.ilvl);
        level = para.ilvl + 1;
        source = 2;
        ref = para.ls;
    }
    out.list = style;
    out.listLevel = level;
    if (style == ListStyle::None) {
        active_.clear();  // a paragraph outside lists ends them all
        out.listId = 0;
        return;
    }
    const auto key = std::make_tuple(source, ref, level, static_cast<int>(style));
    auto found = active_.constFind(key);
    if (found == active_.constEnd()) found = active_.insert(key, nextId_++);
    out.listId = *found;
}

}  // namespace velmora::richtext::detail
