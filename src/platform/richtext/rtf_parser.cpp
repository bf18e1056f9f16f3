// The RTF reader: tokens to paragraphs of styled runs.
//
// Group state (character and paragraph properties, destination, \uc) is kept
// on a stack with one entry per open group, so a closing brace restores what
// its group changed. What the reader does not know is skipped: unknown
// control words are ignored, {\*\...} destinations and known non-text
// destinations (pictures, headers, style sheet, info) are passed over whole.

#include <QHash>
#include <QMap>
#include <QSet>
#include <cmath>
#include <tuple>
#include <vector>

#include "common/error.h"
#include "platform/richtext/rtf.h"
#include "platform/richtext/rtf_codepage.h"
#include "platform/richtext/rtf_lexer.h"
#include "platform/richtext/rtf_model.h"
#include "platform/richtext/rtf_texts.h"

namespace velmora::richtext::detail {

namespace {

constexpr int kMaxTableEntries = 4096;  // fonts, colours, lists: far more than any writer uses
// Qt compares formats that differ only in their font family one by one, so a
// note cycling through thousands of names took most of a minute to open;
// past this many names a font shows in the default face.
constexpr int kMaxFontNames = 256;
constexpr int kMaxUnicodeSkip = 16;
constexpr int kTwipsPerListLevel = 720;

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

struct FontInfo {
    QString name;
    int charset = -1;   // -1: none given
    int codePage = -1;  // \cpgN, -1: none given
};

struct ListDef {
    int id = 0;
    QList<int> levelFormats;  // \levelnfc of each level
};

bool Is(QByteArrayView word, const char* name) { return word == QByteArrayView(name); }

bool IsSkippedDestination(QByteArrayView w) {
    // clang-format off
    static const char* const kNames[] = {
        "stylesheet", "info", "pict", "pntext", "listtext", "header", "footer", "headerl",
        "headerr", "headerf", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid",
        "atnauthor", "atnicn", "atnref", "atndate", "atntime", "atrfstart", "atrfend", "xe", "tc",
        "txe", "rxe", "filetbl", "revtbl", "nonshppict", "objdata", "objclass", "template",
        "fldinst", "bkmkstart", "bkmkend", "shp", "do", "private", "ftnsep", "ftnsepc", "ftncn",
        "aftnsep", "aftnsepc", "aftncn", "pnseclvl", "comment", "author", "operator", "title",
        "subject", "keywords", "doccomm", "datafield", "formfield", "ud", "themedata",
        "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "generator", "rsidtbl",
        "pgdsctbl", "mmathPr", "userprops", "docvar", "picprop", "blipuid", "background"};
    // clang-format on
    for (const char* name : kNames) {
        if (w == QByteArrayView(name)) return true;
    }
    return false;
}

ListStyle StyleOfLevelFormat(int nfc) {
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
            return ListStyle::Bullet;
        case 255:
            return ListStyle::None;  // a level that shows no label
        default:
            return ListStyle::Decimal;
    }
}

// Drops control characters other than the tab, and lone surrogates, which
// would make a document no editor can save.
void AppendClean(QString& into, QStringView text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 < n && text[i + 1].isLowSurrogate()) {
                into.append(c);
                into.append(text[++i]);
            } else {
                into.append(QChar(QChar::ReplacementCharacter));
            }
            continue;
        }
        if (c.isLowSurrogate()) {
            into.append(QChar(QChar::ReplacementCharacter));
            continue;
        }
        if (c.unicode() < 0x20 && c != u'\t') continue;
        if (c.unicode() >= 0x7F && c.unicode() < 0xA0) continue;
        if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) continue;
        into.append(c);
    }
}

class Parser {
public:
    explicit Parser(QByteArrayView data) : lexer_(data) {}

    RichText run();

private:
    Group& top() { return stack_.back(); }

    void openGroup();
    void closeGroup();
    void onWord(const RtfToken& t);
    void onSymbol(const RtfToken& t);
    void onText(QByteArrayView text);
    void onHexByte(unsigned char byte);

    bool consumesSkip();  // true when the token is eaten by the \uN fallback
    bool enterDestination(QByteArrayView w);
    void textWord(const RtfToken& t);
    void fontTableWord(const RtfToken& t);
    void fontTableText(QByteArrayView text);
    void commitFont();
    void colorTableWord(const RtfToken& t);
    void colorTableText(QByteArrayView text);

    // Text building.
    void addBytes(QByteArrayView bytes);
    void addChars(QStringView text);
    void addUnicode(char16_t c);  // \uN: pairs of surrogates come as two
    void flushSurrogate();
    void flushBytes();
    void addText(QStringView text, const CharState& state);
    void endParagraph();
    void breakParagraphIfContent();
    void finish();
    const Group& current() const { return stack_.empty() ? lastRoot_ : stack_.back(); }

    int codePageOf(int font) const;
    TextStyle styleOf(const CharState& state) const;
    QColor colorAt(int index) const;
    void resolveList(const ParaState& para, ParagraphStyle& out);

    RtfLexer lexer_;
    std::vector<Group> stack_;
    Group lastRoot_;  // the state at the end of the document's group
    bool done_ = false;
    int ansiCodePage_ = kCp1252;
    int defaultFont_ = 0;
    int skip_ = 0;  // fallback characters still to skip after \uN

    QHash<int, FontInfo> fonts_;
    QSet<QString> fontNames_;
    int fontNumber_ = 0;
    FontInfo fontPending_;
    QByteArray fontNameBytes_;
    bool fontOpen_ = false;

    QList<QColor> colors_;
    int red_ = -1, green_ = -1, blue_ = -1;

    QList<ListDef> listDefs_;
    ListDef listDefPending_;
    QHash<int, int> overrides_;  // \lsN -> \listidN
    int overrideListId_ = 0;
    int overrideLs_ = 0;

    RichText out_;
    Paragraph paragraph_;
    bool paragraphHasContent_ = false;
    bool cellPending_ = false;
    QByteArray bytes_;
    CharState bytesState_;
    char16_t highSurrogate_ = 0;
    qsizetype totalChars_ = 0;
    qsizetype totalRuns_ = 0;

    QMap<std::tuple<int, int, int, int>, int> activeLists_;  // key of a list run -> listId
    int nextListId_ = 1;
};

RichText Parser::run() {
    for (;;) {
        const RtfToken t = lexer_.next();
        switch (t.kind) {
            case RtfToken::Kind::End:
                finish();
                return std::move(out_);
            case RtfToken::Kind::GroupOpen:
                openGroup();
                break;
            case RtfToken::Kind::GroupClose:
                closeGroup();
                break;
            case RtfToken::Kind::Word:
                onWord(t);
                break;
            case RtfToken::Kind::Symbol:
                onSymbol(t);
                break;
            case RtfToken::Kind::Text:
                onText(t.word);
                break;
            case RtfToken::Kind::HexByte:
                onHexByte(t.byte);
                break;
        }
        if (done_) {
            finish();
            return std::move(out_);
        }
    }
}

void Parser::openGroup() {
    skip_ = 0;
    if (stack_.size() >= static_cast<size_t>(kMaxGroupDepth)) {
        throw Error(texts::TooDeep(kMaxGroupDepth));
    }
    Group g = stack_.empty() ? Group{} : top();
    g.starPending = false;
    g.pn = PnState{};
    // Inside a list table a group is named by its first word (\list,
    // \listlevel, \listoverride); groups within a level, an override or a
    // \pn ({\leveltext}, {\pntxtb}) hold nothing the reader uses.
    if (g.dest == Dest::ListLevel || g.dest == Dest::ListOverride || g.dest == Dest::Pn) {
        g.dest = Dest::Skip;
    }
    stack_.push_back(g);
}

void Parser::closeGroup() {
    skip_ = 0;
    if (stack_.empty()) return;
    const Group closing = stack_.back();
    stack_.pop_back();
    if (stack_.empty()) {
        lastRoot_ = closing;
        done_ = true;  // the document's own group: what follows is not RTF
        return;
    }
    switch (closing.dest) {
        case Dest::FontTable:
            commitFont();
            break;
        case Dest::ListDef:
            if (top().dest != Dest::ListDef && listDefs_.size() < kMaxTableEntries) {
                listDefs_.append(listDefPending_);
            }
            break;
        case Dest::ListOverride:
            if (top().dest != Dest::ListOverride && overrides_.size() < kMaxTableEntries) {
                overrides_.insert(overrideLs_, overrideListId_);
            }
            break;
        case Dest::Pn:
            if (top().dest == Dest::Text && !closing.pn.continuation) {
                ParaState& para = top().para;
                para.source = ListSource::Pn;
                para.pnStyle = closing.pn.bullet ? ListStyle::Bullet : closing.pn.numbering;
            }
            break;
        default:
            break;
    }
}

bool Parser::consumesSkip() {
    if (skip_ <= 0) return false;
    --skip_;
    return true;
}

bool Parser::enterDestination(QByteArrayView w) {
    Group& g = top();
    if (Is(w, "fonttbl")) {
        g.dest = Dest::FontTable;
        fontOpen_ = false;
    } else if (Is(w, "colortbl")) {
        g.dest = Dest::ColorTable;
        colors_.clear();
        red_ = green_ = blue_ = -1;
    } else if (Is(w, "listtable")) {
        g.dest = Dest::ListTable;
    } else if (Is(w, "listoverridetable")) {
        g.dest = Dest::ListOverrideTable;
    } else if (Is(w, "pn")) {
        g.dest = Dest::Pn;
    } else if (Is(w, "upr")) {
        g.dest = Dest::Upr;
    } else if (IsSkippedDestination(w)) {
        g.dest = Dest::Skip;
    } else {
        return false;
    }
    return true;
}

void Parser::onWord(const RtfToken& t) {
    const QByteArrayView w = t.word;
    if (Is(w, "bin")) {  // binary data is never RTF, whatever the destination
        lexer_.skipBytes(t.hasParam ? t.param : 0);
        consumesSkip();
        return;
    }
    if (stack_.empty()) return;
    Group& g = top();
    if (g.starPending) {
        g.starPending = false;
        // The starred destinations with something to read; the rest
        // ({\*\generator}, {\*\panose}, {\*\shppict}...) are skipped whole.
        if (g.dest == Dest::Upr && Is(w, "ud")) {
            g.dest = Dest::Text;
        } else if (g.dest == Dest::Text &&
                   (Is(w, "pn") || Is(w, "listtable") || Is(w, "listoverridetable"))) {
            enterDestination(w);
        } else {
            g.dest = Dest::Skip;
        }
        return;
    }
    switch (g.dest) {
        case Dest::Skip:
        case Dest::Upr:
            return;
        case Dest::FontTable:
            fontTableWord(t);
            return;
        case Dest::ColorTable:
            colorTableWord(t);
            return;
        case Dest::ListTable:
            if (Is(w, "list")) {
                g.dest = Dest::ListDef;
                listDefPending_ = ListDef{};
            }
            return;
        case Dest::ListDef:
            if (Is(w, "listlevel")) {
                // Lists have nine levels; further ones are read and dropped.
                g.dest = listDefPending_.levelFormats.size() < 9 ? Dest::ListLevel : Dest::Skip;
                if (g.dest == Dest::ListLevel) listDefPending_.levelFormats.append(0);
            } else if (Is(w, "listid") && t.hasParam) {
                listDefPending_.id = t.param;
            }
            return;
        case Dest::ListLevel:
            if ((Is(w, "levelnfc") || Is(w, "levelnfcn")) && t.hasParam &&
                !listDefPending_.levelFormats.isEmpty()) {
                listDefPending_.levelFormats.last() = t.param;
            }
            return;
        case Dest::ListOverrideTable:
            if (Is(w, "listoverride")) {
                g.dest = Dest::ListOverride;
                overrideListId_ = 0;
                overrideLs_ = 0;
            }
            return;
        case Dest::ListOverride:
            if (Is(w, "listid") && t.hasParam) overrideListId_ = t.param;
            if (Is(w, "ls") && t.hasParam) overrideLs_ = t.param;
            return;
        case Dest::Pn:
            if (Is(w, "pnlvlblt"))
                g.pn.bullet = true;
            else if (Is(w, "pnlvlcont"))
                g.pn.continuation = true;
            else if (Is(w, "pndec"))
                g.pn.numbering = ListStyle::Decimal;
            else if (Is(w, "pnucltr"))
                g.pn.numbering = ListStyle::UpperAlpha;
            else if (Is(w, "pnlcltr"))
                g.pn.numbering = ListStyle::LowerAlpha;
            else if (Is(w, "pnucrm"))
                g.pn.numbering = ListStyle::UpperRoman;
            else if (Is(w, "pnlcrm"))
                g.pn.numbering = ListStyle::LowerRoman;
            return;
        case Dest::Text:
            textWord(t);
            return;
    }
}

void Parser::textWord(const RtfToken& t) {
    const QByteArrayView w = t.word;
    Group& g = top();
    CharState& ch = g.ch;
    ParaState& para = g.para;
    const bool on = !t.hasParam || t.param != 0;

    // Breaks end a fallback instead of being eaten by it: some writers give
    // \uN no fallback character at all.
    if (Is(w, "par")) {
        skip_ = 0;
        endParagraph();
        return;
    }
    if (Is(w, "line")) {
        skip_ = 0;
        addChars(u"\u2028");
        return;
    }
    if (Is(w, "tab")) {
        skip_ = 0;
        addChars(u"\t");
        return;
    }
    if (Is(w, "row") || Is(w, "nestrow")) {
        skip_ = 0;
        cellPending_ = false;
        endParagraph();
        return;
    }
    if (Is(w, "sect") || Is(w, "page")) {
        skip_ = 0;
        breakParagraphIfContent();
        return;
    }
    if (Is(w, "cell") || Is(w, "nestcell")) {
        skip_ = 0;
        flushBytes();
        cellPending_ = true;
        return;
    }
    if (consumesSkip()) return;
    if (enterDestination(w)) return;

    if (Is(w, "u")) {
        if (!t.hasParam) return;
        int code = t.param;
        if (code < 0 && code >= -32768) code += 65536;
        if (code > 0 && code <= 0xFFFF) addUnicode(static_cast<char16_t>(code));
        skip_ = g.uc;
        return;
    }
    if (Is(w, "uc")) {
        g.uc = t.hasParam ? qBound(0, t.param, kMaxUnicodeSkip) : 1;
    } else if (Is(w, "b")) {
        ch.bold = on;
    } else if (Is(w, "i")) {
        ch.italic = on;
    } else if (Is(w, "strike") || Is(w, "striked")) {
        ch.strike = on;
    } else if (Is(w, "ul") || Is(w, "uld") || Is(w, "uldb") || Is(w, "ulw") || Is(w, "ulwave") ||
               Is(w, "uldash") || Is(w, "uldashd") || Is(w, "uldashdd") || Is(w, "ulth") ||
               Is(w, "ulhwave") || Is(w, "ululdbwave") || Is(w, "ulthd") || Is(w, "ulthdash") ||
               Is(w, "ulldash") || Is(w, "ulthldash") || Is(w, "ulthdashd") ||
               Is(w, "ulthdashdd") || Is(w, "ulhair")) {
        ch.underline = on;
    } else if (Is(w, "ulnone")) {
        ch.underline = false;
    } else if (Is(w, "v")) {
        ch.hidden = on;
    } else if (Is(w, "f")) {
        ch.font = t.hasParam ? t.param : -1;
    } else if (Is(w, "fs")) {
        ch.halfPoints = (t.hasParam && t.param > 0) ? qBound(2, t.param, 3276) : 24;
    } else if (Is(w, "cf")) {
        ch.foreground = t.hasParam ? t.param : 0;
    } else if (Is(w, "cb") || Is(w, "highlight") || Is(w, "chcbpat")) {
        ch.background = t.hasParam ? t.param : 0;
    } else if (Is(w, "plain")) {
        ch = CharState{};
    } else if (Is(w, "pard")) {
        para = ParaState{};
    } else if (Is(w, "ql")) {
        para.alignment = Qt::AlignLeft;
    } else if (Is(w, "qc")) {
        para.alignment = Qt::AlignHCenter;
    } else if (Is(w, "qr")) {
        para.alignment = Qt::AlignRight;
    } else if (Is(w, "qj") || Is(w, "qd")) {
        para.alignment = Qt::AlignJustify;
    } else if (Is(w, "li")) {
        para.leftIndent = t.hasParam ? qBound(-31680, t.param, 31680) : 0;
    } else if (Is(w, "ls")) {
        if (t.hasParam && t.param > 0) {
            para.source = ListSource::Ls;
            para.ls = t.param;
        }
    } else if (Is(w, "ilvl")) {
        para.ilvl = t.hasParam ? qBound(0, t.param, 8) : 0;
    } else if (Is(w, "emdash")) {
        addChars(u"\u2014");
    } else if (Is(w, "endash")) {
        addChars(u"\u2013");
    } else if (Is(w, "bullet")) {
        addChars(u"\u2022");
    } else if (Is(w, "lquote")) {
        addChars(u"\u2018");
    } else if (Is(w, "rquote")) {
        addChars(u"\u2019");
    } else if (Is(w, "ldblquote")) {
        addChars(u"\u201C");
    } else if (Is(w, "rdblquote")) {
        addChars(u"\u201D");
    } else if (Is(w, "emspace")) {
        addChars(u"\u2003");
    } else if (Is(w, "enspace")) {
        addChars(u"\u2002");
    } else if (Is(w, "qmspace")) {
        addChars(u"\u2005");
    } else if (Is(w, "ansi")) {
        ansiCodePage_ = kCp1252;
    } else if (Is(w, "mac")) {
        ansiCodePage_ = 10000;
    } else if (Is(w, "pc")) {
        ansiCodePage_ = 437;
    } else if (Is(w, "pca")) {
        ansiCodePage_ = 850;
    } else if (Is(w, "ansicpg")) {
        if (t.hasParam && t.param > 0) ansiCodePage_ = t.param;
    } else if (Is(w, "deff")) {
        if (t.hasParam) defaultFont_ = t.param;
    }
}

void Parser::onSymbol(const RtfToken& t) {
    if (stack_.empty()) return;
    Group& g = top();
    if (t.symbol == '*') {
        g.starPending = true;
        return;
    }
    if (g.starPending) {  // "\*" not followed by a word: skip the group all the same
        g.starPending = false;
        g.dest = Dest::Skip;
    }
    if (g.dest == Dest::FontTable) {
        if (t.symbol == '\\' || t.symbol == '{' || t.symbol == '}') {
            fontTableText(QByteArrayView(&t.symbol, 1));
        }
        return;
    }
    if (g.dest != Dest::Text) return;
    if (t.symbol == '\n') {
        skip_ = 0;
        endParagraph();
        return;
    }
    if (consumesSkip()) return;
    switch (t.symbol) {
        case '\\':
        case '{':
        case '}':
            addBytes(QByteArrayView(&t.symbol, 1));
            break;
        case '~':
            addChars(u"\u00A0");
            break;
        case '_':
            addChars(u"\u2011");
            break;
        case '-':
            addChars(u"\u00AD");
            break;  // optional hyphen: shown only where a line breaks
        default:
            break;  // \: index entry, \| formula
    }
}

void Parser::onText(QByteArrayView text) {
    if (stack_.empty()) return;
    Group& g = top();
    if (g.starPending) {
        g.starPending = false;
        g.dest = Dest::Skip;
    }
    switch (g.dest) {
        case Dest::Text: {
            if (skip_ > 0) {
                const qsizetype n = qMin<qsizetype>(skip_, text.size());
                skip_ -= static_cast<int>(n);
                text = text.sliced(n);
            }
            if (!text.isEmpty()) addBytes(text);
            return;
        }
        case Dest::FontTable:
            fontTableText(text);
            return;
        case Dest::ColorTable:
            colorTableText(text);
            return;
        default:
            return;
    }
}

void Parser::onHexByte(unsigned char byte) {
    if (stack_.empty()) return;
    Group& g = top();
    if (g.starPending) {
        g.starPending = false;
        g.dest = Dest::Skip;
    }
    const char c = static_cast<char>(byte);
    if (g.dest == Dest::FontTable) {
        fontTableText(QByteArrayView(&c, 1));
        return;
    }
    if (g.dest != Dest::Text) return;
    if (consumesSkip()) return;
    addBytes(QByteArrayView(&c, 1));
}

// ---- font and colour tables ----

void Parser::fontTableWord(const RtfToken& t) {
    const QByteArrayView w = t.word;
    if (Is(w, "f")) {
        if (fontOpen_) commitFont();
        fontOpen_ = true;
        fontNumber_ = t.hasParam ? t.param : 0;
        fontPending_ = FontInfo{};
        fontNameBytes_.clear();
    } else if (Is(w, "fcharset") && t.hasParam) {
        fontPending_.charset = t.param;
    } else if (Is(w, "cpg") && t.hasParam) {
        fontPending_.codePage = t.param;
    } else if (Is(w, "u") && t.hasParam && fontOpen_) {
        int code = t.param < 0 ? t.param + 65536 : t.param;
        if (code > 0 && code <= 0xFFFF && fontPending_.name.size() < 256) {
            fontPending_.name += DecodeBytes(
                fontNameBytes_, fontPending_.codePage > 0
                                    ? fontPending_.codePage
                                    : CodePageOfCharset(fontPending_.charset, ansiCodePage_));
            fontNameBytes_.clear();
            fontPending_.name.append(QChar(static_cast<char16_t>(code)));
        }
        skip_ = top().uc;
    }
}

void Parser::fontTableText(QByteArrayView text) {
    if (!fontOpen_) return;
    for (char c : text) {
        if (skip_ > 0) {
            --skip_;
            continue;
        }
        if (c == ';') {
            commitFont();
            return;  // the rest of the entry is not its name
        }
        if (fontNameBytes_.size() < 256) fontNameBytes_.append(c);
    }
}

void Parser::commitFont() {
    if (!fontOpen_) return;
    fontOpen_ = false;
    const int codePage = fontPending_.codePage > 0
                             ? fontPending_.codePage
                             : CodePageOfCharset(fontPending_.charset, ansiCodePage_);
    QString name = fontPending_.name + DecodeBytes(fontNameBytes_, codePage);
    fontNameBytes_.clear();
    QString clean;
    AppendClean(clean, name);
    fontPending_.name = clean.trimmed();
    if (!fontNames_.contains(fontPending_.name)) {
        if (fontNames_.size() < kMaxFontNames)
            fontNames_.insert(fontPending_.name);
        else
            fontPending_.name.clear();
    }
    if (fonts_.size() < kMaxTableEntries || fonts_.contains(fontNumber_)) {
        fonts_.insert(fontNumber_, fontPending_);
    }
}

void Parser::colorTableWord(const RtfToken& t) {
    const int value = t.hasParam ? qBound(0, t.param, 255) : 0;
    if (Is(t.word, "red"))
        red_ = value;
    else if (Is(t.word, "green"))
        green_ = value;
    else if (Is(t.word, "blue"))
        blue_ = value;
}

void Parser::colorTableText(QByteArrayView text) {
    for (char c : text) {
        if (c != ';') continue;
        if (colors_.size() < kMaxTableEntries) {
            if (red_ < 0 && green_ < 0 && blue_ < 0) {
                colors_.append(QColor());  // the automatic colour
            } else {
                colors_.append(QColor(qMax(red_, 0), qMax(green_, 0), qMax(blue_, 0)));
            }
        }
        red_ = green_ = blue_ = -1;
    }
}

// ---- text building ----

int Parser::codePageOf(int font) const {
    const auto it = fonts_.constFind(font < 0 ? defaultFont_ : font);
    if (it == fonts_.constEnd()) return ansiCodePage_;
    if (it->codePage > 0) return it->codePage;
    return CodePageOfCharset(it->charset, ansiCodePage_);
}

void Parser::addBytes(QByteArrayView bytes) {
    const CharState& state = top().ch;
    if (state.hidden) return;
    flushSurrogate();
    if (!bytes_.isEmpty() && !(state == bytesState_)) flushBytes();
    if (bytes_.isEmpty()) bytesState_ = state;
    bytes_.append(bytes);
    if (bytes_.size() > 65536) flushBytes();  // keep the buffer small; DBCS pairs may split rarely
}

void Parser::addChars(QStringView text) {
    const CharState& state = top().ch;
    if (state.hidden) return;
    flushBytes();
    flushSurrogate();
    addText(text, state);
}

void Parser::addUnicode(char16_t c) {
    const CharState& state = top().ch;
    if (state.hidden) return;
    flushBytes();
    if (QChar::isHighSurrogate(c)) {
        flushSurrogate();
        highSurrogate_ = c;
        return;
    }
    if (QChar::isLowSurrogate(c) && highSurrogate_ != 0) {
        const char16_t pair[2] = {highSurrogate_, c};
        highSurrogate_ = 0;
        addText(QStringView(pair, 2), state);
        return;
    }
    flushSurrogate();
    addText(QStringView(&c, 1), state);
}

// A high surrogate that no low one followed: shown as the replacement mark.
void Parser::flushSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    const char16_t mark = QChar::ReplacementCharacter;
    addText(QStringView(&mark, 1), top().ch);
}

void Parser::flushBytes() {
    if (bytes_.isEmpty()) return;
    const QString text = DecodeBytes(bytes_, codePageOf(bytesState_.font));
    bytes_.clear();
    addText(text, bytesState_);
}

void Parser::addText(QStringView text, const CharState& state) {
    QString clean;
    if (cellPending_) {
        cellPending_ = false;
        clean.append(u'\t');
    }
    AppendClean(clean, text);
    if (clean.isEmpty()) return;
    totalChars_ += clean.size();
    if (totalChars_ > kMaxTextChars) throw Error(texts::TooLong(kMaxTextChars));
    const TextStyle style = styleOf(state);
    if (!paragraph_.runs.isEmpty() && paragraph_.runs.last().style == style) {
        paragraph_.runs.last().text += clean;
    } else {
        if (++totalRuns_ > kMaxFormatRuns) throw Error(texts::TooManyRuns(kMaxFormatRuns));
        paragraph_.runs.append(TextRun{clean, style});
    }
    paragraphHasContent_ = true;
}

void Parser::breakParagraphIfContent() {
    flushBytes();
    if (paragraphHasContent_) endParagraph();
}

void Parser::endParagraph() {
    flushBytes();
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        addText(u"\uFFFD", current().ch);
    }
    cellPending_ = false;
    const Group& g = current();
    paragraph_.endStyle = styleOf(g.ch);
    paragraph_.style.alignment = g.para.alignment;
    resolveList(g.para, paragraph_.style);
    if (out_.paragraphs.size() >= kMaxParagraphs)
        throw Error(texts::TooManyParagraphs(kMaxParagraphs));
    out_.paragraphs.append(std::move(paragraph_));
    paragraph_ = Paragraph{};
    paragraphHasContent_ = false;
}

void Parser::finish() {
    flushBytes();
    // Text after the last \par is a last paragraph of its own; a \par that
    // ends the document adds no empty paragraph (every writer ends so).
    if (paragraphHasContent_ || out_.paragraphs.isEmpty()) endParagraph();
}

QColor Parser::colorAt(int index) const {
    if (index < 0 || index >= colors_.size()) return QColor();
    return colors_[index];
}

TextStyle Parser::styleOf(const CharState& state) const {
    TextStyle style;
    auto it = fonts_.constFind(state.font < 0 ? defaultFont_ : state.font);
    if (it == fonts_.constEnd()) it = fonts_.constFind(defaultFont_);
    if (it != fonts_.constEnd()) style.family = it->name;
    style.pointSize = state.halfPoints / 2.0;
    style.bold = state.bold;
    style.italic = state.italic;
    style.underline = state.underline;
    style.strikeOut = state.strike;
    style.foreground = colorAt(state.foreground);
    if (state.background > 0) style.background = colorAt(state.background);
    return style;
}

void Parser::resolveList(const ParaState& para, ParagraphStyle& out) {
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
        style = ListStyle::Bullet;  // a list the table does not describe
        const auto ov = overrides_.constFind(para.ls);
        const int listId = ov == overrides_.constEnd() ? para.ls : *ov;
        for (const ListDef& def : listDefs_) {
            if (def.id != listId) continue;
            if (para.ilvl < def.levelFormats.size()) {
                style = StyleOfLevelFormat(def.levelFormats[para.ilvl]);
            }
            break;
        }
        level = para.ilvl + 1;
        source = 2;
        ref = para.ls;
    }
    out.list = style;
    out.listLevel = level;
    if (style == ListStyle::None) {
        activeLists_.clear();  // a paragraph outside lists ends them all
        out.listId = 0;
        return;
    }
    const auto key = std::make_tuple(source, ref, level, static_cast<int>(style));
    auto found = activeLists_.constFind(key);
    if (found == activeLists_.constEnd()) found = activeLists_.insert(key, nextListId_++);
    out.listId = *found;
}

}  // namespace

bool StartsLikeRtf(QByteArrayView data) {
    qsizetype i = 0;
    if (data.startsWith("\xEF\xBB\xBF")) i = 3;
    while (i < data.size() &&
           (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) {
        ++i;
    }
    return data.sliced(i).startsWith("{\\rtf");
}

RichText ParseRtf(QByteArrayView rtf) {
    if (rtf.size() > kMaxRtfBytes) throw Error(texts::TooLarge(kMaxRtfBytes / (1024 * 1024)));
    if (!StartsLikeRtf(rtf)) throw Error(texts::NotRtf());
    return Parser(rtf.sliced(rtf.indexOf('{'))).run();
}

}  // namespace velmora::richtext::detail
