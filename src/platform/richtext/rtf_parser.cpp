// The RTF reader: tokens to paragraphs of styled runs. The font and colour
// tables are read by rtf_tables.cpp, lists by rtf_lists.cpp.
//
// Group state (character and paragraph properties, destination, \uc) is kept
// on a stack with one entry per open group, so a closing brace restores what
// its group changed. What the reader does not know is skipped: unknown
// control words are ignored, {\*\...} destinations and known non-text
// destinations (pictures, headers, style sheet, info) are passed over whole.

#include <vector>

#include "common/error.h"
#include "platform/richtext/rtf.h"
#include "platform/richtext/rtf_codepage.h"
#include "platform/richtext/rtf_lexer.h"
#include "platform/richtext/rtf_lists.h"
#include "platform/richtext/rtf_model.h"
#include "platform/richtext/rtf_reader_state.h"
#include "platform/richtext/rtf_tables.h"
#include "platform/richtext/rtf_texts.h"

namespace velmora::richtext::detail {

namespace {

constexpr int kMaxUnicodeSkip = 16;

bool Is(QByteArrayView word, const char* name) { return word == QByteArrayView(name); }

bool IsSkippedDestination(QByteArrayView w) {
    // clang-format off
    static const char* const kNames[] = {
        "info", "pict", "pntext", "listtext", "header", "footer", "headerl",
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
    // Character and paragraph formatting, in the text or in a style; false
    // for a word that is none.
    bool formatWord(const RtfToken& t, CharState& ch, ParaState& para);
    void applyStyle(int number, CharState& ch, ParaState& para);
    void defineStyle();
    void labelWord(const RtfToken& t);  // {\leveltext} and {\pntxtb}
    void labelBytes(QByteArrayView bytes);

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

    TextStyle styleOf(const CharState& state) const;
    void addStyledText(const QString& clean, const CharState& state);

    RtfLexer lexer_;
    std::vector<Group> stack_;
    Group lastRoot_;  // the state at the end of the document's group
    bool done_ = false;
    int ansiCodePage_ = kCp1252;
    int defaultFont_ = 0;
    int skip_ = 0;  // fallback characters still to skip after \uN

    FontTable fonts_;
    ColorTable colors_;
    ListTables lists_;
    ListRuns listRuns_;
    StyleSheet styles_;
    QString label_;  // the text of a {\leveltext} or {\pntxtb} being read
    int footnotes_ = 0;

    RichText out_;
    Paragraph paragraph_;
    bool paragraphHasContent_ = false;
    int pendingCells_ = 0;  // cells ended since the last text: one tab each before it
    QByteArray bytes_;
    CharState bytesState_;
    char16_t highSurrogate_ = 0;
    qsizetype totalChars_ = 0;
    qsizetype totalRuns_ = 0;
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
    // \listlevel, \listoverride); of the groups within a level or a \pn
    // only {\leveltext} and {\pntxtb} hold something the reader uses.
    switch (g.dest) {
        case Dest::ListLevel:
            g.dest = Dest::LevelGroup;
            break;
        case Dest::Pn:
            g.dest = Dest::PnGroup;
            break;
        case Dest::StyleSheet:
            g.dest = Dest::StyleEntry;
            styles_.beginEntry();
            break;
        case Dest::ListOverride:
        case Dest::LevelGroup:
        case Dest::LevelText:
        case Dest::PnGroup:
        case Dest::PnText:
        case Dest::StyleEntry:
            g.dest = Dest::Skip;
            break;
        default:
            break;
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
            fonts_.commit(ansiCodePage_);
            break;
        case Dest::ListDef:
        case Dest::ListOverride:
            lists_.closed(closing.dest, top().dest);
            break;
        case Dest::Pn:
            // Writers give \ls lists a \pn form for older readers: the list
            // table says more, so \ls wins whatever the order.
            if (top().dest == Dest::Text && !closing.pn.continuation &&
                top().para.source != ListSource::Ls) {
                ParaState& para = top().para;
                para.source = ListSource::Pn;
                para.pnStyle = closing.pn.bullet ? closing.pn.bulletShape : closing.pn.numbering;
            }
            break;
        case Dest::LevelText:
            if (top().dest == Dest::ListLevel) lists_.setLevelText(label_);
            break;
        case Dest::PnText:
            if (top().dest == Dest::Pn) top().pn.bulletShape = BulletShapeOf(label_);
            break;
        case Dest::StyleEntry:
            if (top().dest == Dest::StyleSheet) defineStyle();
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
        fonts_.begin();
    } else if (Is(w, "colortbl")) {
        g.dest = Dest::ColorTable;
        colors_.begin();
    } else if (Is(w, "listtable")) {
        g.dest = Dest::ListTable;
    } else if (Is(w, "listoverridetable")) {
        g.dest = Dest::ListOverrideTable;
    } else if (Is(w, "pn")) {
        g.dest = Dest::Pn;
    } else if (Is(w, "upr")) {
        g.dest = Dest::Upr;
    } else if (Is(w, "stylesheet")) {
        g.dest = Dest::StyleSheet;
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
            fonts_.word(t, ansiCodePage_, g.uc, skip_);
            return;
        case Dest::ColorTable:
            colors_.word(t);
            return;
        case Dest::ListTable:
        case Dest::ListDef:
        case Dest::ListLevel:
        case Dest::ListOverrideTable:
        case Dest::ListOverride:
            lists_.word(t, g.dest);
            return;
        case Dest::Pn:
            PnWord(w, g.pn);
            return;
        case Dest::LevelGroup:
        case Dest::PnGroup:
            if (Is(w, g.dest == Dest::LevelGroup ? "leveltext" : "pntxtb")) {
                g.dest = g.dest == Dest::LevelGroup ? Dest::LevelText : Dest::PnText;
                label_.clear();
            } else {
                g.dest = Dest::Skip;
            }
            return;
        case Dest::LevelText:
        case Dest::PnText:
            labelWord(t);
            return;
        case Dest::StyleSheet:
            return;
        case Dest::StyleEntry:
            styles_.entryWord(t);
            return;
        case Dest::Text:
            textWord(t);
            return;
    }
}

void Parser::labelWord(const RtfToken& t) {
    if (Is(t.word, "u") && t.hasParam) {
        int code = t.param;
        if (code < 0 && code >= -32768) code += 65536;
        if (code >= 0x20 && code <= 0xFFFF && label_.size() < 16) {
            label_.append(QChar(static_cast<char16_t>(code)));
        }
        skip_ = top().uc;
    }
}

void Parser::labelBytes(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (consumesSkip()) continue;
        const auto byte = static_cast<unsigned char>(c);
        // The first byte of a \leveltext is the label's length.
        if (byte >= 0x20 && label_.size() < 16) label_.append(QChar(Cp1252ToUnicode(byte)));
    }
}

void Parser::defineStyle() {
    const StyleSheet::Entry& entry = styles_.entry();
    if (!entry.paragraph) return;
    CharState ch;
    ParaState para;
    if (entry.basedOn >= 0 && entry.basedOn != entry.number) applyStyle(entry.basedOn, ch, para);
    for (const RtfToken& word : entry.words) formatWord(word, ch, para);
    styles_.define(entry.number, StyleSheet::Style{ch, para});
}

void Parser::applyStyle(int number, CharState& ch, ParaState& para) {
    if (const StyleSheet::Style* style = styles_.find(number)) {
        ch = style->ch;
        para = style->para;
    }
}

void Parser::textWord(const RtfToken& t) {
    const QByteArrayView w = t.word;
    Group& g = top();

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
        // The last cell needs no tab after it; empty cells before it keep
        // theirs, so that the columns stay where they were.
        skip_ = 0;
        flushBytes();
        if (--pendingCells_ > 0) addText(u"", top().ch);
        pendingCells_ = 0;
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
        if (pendingCells_ >= kMaxTextChars) throw Error(texts::TooLong(kMaxTextChars));
        ++pendingCells_;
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
        return;
    }
    if (formatWord(t, g.ch, g.para)) return;
    if (Is(w, "chftn")) {
        // The footnote's mark; the note itself is not part of the text.
        addChars(QString::number(++footnotes_));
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

bool Parser::formatWord(const RtfToken& t, CharState& ch, ParaState& para) {
    const QByteArrayView w = t.word;
    const bool on = !t.hasParam || t.param != 0;
    if (Is(w, "b")) {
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
        if (ch.associatedIsDbch) ch.eastAsianFont = ch.font;  // \dbch\fN as Word writes it
    } else if (Is(w, "fs")) {
        ch.halfPoints = (t.hasParam && t.param > 0) ? qBound(2, t.param, 3276) : 24;
    } else if (Is(w, "dbch")) {
        ch.associatedIsDbch = true;
    } else if (Is(w, "loch") || Is(w, "hich") || Is(w, "rtlch") || Is(w, "ltrch")) {
        ch.associatedIsDbch = false;
    } else if (Is(w, "af")) {
        if (ch.associatedIsDbch) ch.eastAsianFont = t.hasParam ? t.param : -1;
    } else if (Is(w, "afs")) {
        if (ch.associatedIsDbch) {
            ch.eastAsianHalfPoints = (t.hasParam && t.param > 0) ? qBound(2, t.param, 3276) : 0;
        }
    } else if (Is(w, "cf")) {
        ch.foreground = t.hasParam ? t.param : 0;
    } else if (Is(w, "cb") || Is(w, "highlight") || Is(w, "chcbpat")) {
        ch.background = t.hasParam ? t.param : 0;
    } else if (Is(w, "plain")) {
        ch = CharState{};
    } else if (Is(w, "pard")) {
        para = ParaState{};
    } else if (Is(w, "s")) {
        applyStyle(t.hasParam ? t.param : 0, ch, para);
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
    } else {
        return false;
    }
    return true;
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
            fonts_.text(QByteArrayView(&t.symbol, 1), ansiCodePage_, skip_);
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
            fonts_.text(text, ansiCodePage_, skip_);
            return;
        case Dest::ColorTable:
            colors_.text(text);
            return;
        case Dest::LevelText:
        case Dest::PnText:
            labelBytes(text);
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
        fonts_.text(QByteArrayView(&c, 1), ansiCodePage_, skip_);
        return;
    }
    if (g.dest == Dest::LevelText || g.dest == Dest::PnText) {
        labelBytes(QByteArrayView(&c, 1));
        return;
    }
    if (g.dest != Dest::Text) return;
    if (consumesSkip()) return;
    addBytes(QByteArrayView(&c, 1));
}

// ---- text building ----

void Parser::addBytes(QByteArrayView bytes) {
    const CharState& state = top().ch;
    if (state.hidden) return;
    flushSurrogate();
    if (!bytes_.isEmpty() && !(state == bytesState_)) flushBytes();
    if (bytes_.isEmpty()) bytesState_ = state;
    bytes_.append(bytes);
    if (bytes_.size() > 65536) {
        // Keeps the buffer small, but never between the two bytes of a
        // double-byte character: the lead byte waits for its trail.
        const int codePage = fonts_.codePageOf(bytesState_.font, defaultFont_, ansiCodePage_);
        const qsizetype whole = WholeCharactersLength(bytes_, codePage);
        const QByteArray rest = bytes_.sliced(whole);
        bytes_.truncate(whole);
        flushBytes();
        if (!rest.isEmpty()) {
            bytesState_ = state;
            bytes_ = rest;
        }
    }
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
    const QString text =
        DecodeBytes(bytes_, fonts_.codePageOf(bytesState_.font, defaultFont_, ansiCodePage_));
    bytes_.clear();
    addText(text, bytesState_);
}

// Characters of the East Asian scripts, which \dbch\afN\afsN format.
bool IsEastAsian(char16_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xD840 && c <= 0xD8BF) ||  // planes 2 and 3
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

void Parser::addText(QStringView text, const CharState& state) {
    QString clean;
    if (pendingCells_ > 0) {
        clean.fill(u'\t', pendingCells_);
        pendingCells_ = 0;
    }
    AppendClean(clean, text);
    if (clean.isEmpty()) return;
    totalChars_ += clean.size();
    if (totalChars_ > kMaxTextChars) throw Error(texts::TooLong(kMaxTextChars));
    if (state.eastAsianFont < 0 && state.eastAsianHalfPoints == 0) {
        addStyledText(clean, state);
        return;
    }
    // Split into runs of East Asian and other characters; a low surrogate
    // goes with its high one.
    qsizetype start = 0;
    bool eastAsian = IsEastAsian(clean[0].unicode());
    for (qsizetype i = 1; i <= clean.size(); ++i) {
        if (i < clean.size()) {
            const char16_t c = clean[i].unicode();
            if (QChar::isLowSurrogate(c) || IsEastAsian(c) == eastAsian) continue;
        }
        CharState part = state;
        if (eastAsian) {
            if (state.eastAsianFont >= 0) part.font = state.eastAsianFont;
            if (state.eastAsianHalfPoints > 0) part.halfPoints = state.eastAsianHalfPoints;
        }
        addStyledText(clean.sliced(start, i - start), part);
        start = i;
        if (i < clean.size()) eastAsian = !eastAsian;
    }
}

void Parser::addStyledText(const QString& clean, const CharState& state) {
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
    pendingCells_ = 0;
    const Group& g = current();
    paragraph_.endStyle = styleOf(g.ch);
    paragraph_.style.alignment = g.para.alignment;
    listRuns_.resolve(g.para, lists_, paragraph_.style);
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

TextStyle Parser::styleOf(const CharState& state) const {
    TextStyle style;
    style.family = fonts_.familyOf(state.font, defaultFont_);
    style.pointSize = state.halfPoints / 2.0;
    style.bold = state.bold;
    style.italic = state.italic;
    style.underline = state.underline;
    style.strikeOut = state.strike;
    style.foreground = colors_.at(state.foreground);
    if (state.background > 0) style.background = colors_.at(state.background);
    return style;
}

}  // namespace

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
        // An embedded object's place holder means nothing without the object
        // (which the reader skips), and no writer can write it back.
        if (c.unicode() == QChar::ObjectReplacementCharacter) continue;
        into.append(c);
    }
}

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
