// The font and colour tables of the RTF reader.

#include "platform/richtext/rtf_tables.h"

#include "platform/richtext/rtf_codepage.h"
#include "platform/richtext/rtf_reader_state.h"

namespace velmora::richtext::detail {

namespace {

// Qt compares formats that differ only in their font family one by one, so a
// note cycling through thousands of names took most of a minute to open;
// past this many names a font shows in the default face.
constexpr int kMaxFontNames = 256;
constexpr qsizetype kMaxFontNameLength = 256;  // what a name keeps
constexpr qsizetype kMaxFontNameRead = 1024;   // what is read of one, bytes and \uN together
constexpr qsizetype kMaxStyleWords = 512;

bool Is(QByteArrayView word, const char* name) { return word == QByteArrayView(name); }

}  // namespace

// ---- fonts ----

int FontTable::pendingCodePage(int ansiCodePage) const {
    return pending_.codePage > 0 ? pending_.codePage
                                 : CodePageOfCharset(pending_.charset, ansiCodePage);
}

void FontTable::word(const RtfToken& t, int ansiCodePage, int uc, int& skip) {
    const QByteArrayView w = t.word;
    if (Is(w, "f")) {
        if (open_) commit(ansiCodePage);
        open_ = true;
        number_ = t.hasParam ? t.param : 0;
        pending_ = FontInfo{};
        nameBytes_.clear();
    } else if (Is(w, "fcharset") && t.hasParam) {
        pending_.charset = t.param;
    } else if (Is(w, "cpg") && t.hasParam) {
        pending_.codePage = t.param;
    } else if (Is(w, "u") && t.hasParam && open_) {
        const int code = t.param < 0 ? t.param + 65536 : t.param;
        if (code > 0 && code <= 0xFFFF &&
            pending_.name.size() + nameBytes_.size() < kMaxFontNameRead) {
            pending_.name += DecodeBytes(nameBytes_, pendingCodePage(ansiCodePage));
            nameBytes_.clear();
            pending_.name.append(QChar(static_cast<char16_t>(code)));
        }
        skip = uc;
    }
}

void FontTable::text(QByteArrayView text, int ansiCodePage, int& skip) {
    if (!open_) return;
    for (char c : text) {
        if (skip > 0) {
            --skip;
            continue;
        }
        if (c == ';') {
            commit(ansiCodePage);
            return;  // the rest of the entry is not its name
        }
        if (pending_.name.size() + nameBytes_.size() < kMaxFontNameRead) nameBytes_.append(c);
    }
}

void FontTable::commit(int ansiCodePage) {
    if (!open_) return;
    open_ = false;
    const QString name = pending_.name + DecodeBytes(nameBytes_, pendingCodePage(ansiCodePage));
    nameBytes_.clear();
    QString clean;
    AppendClean(clean, name);
    // A face name is one line of plain text.
    clean.removeIf([](QChar c) {
        return c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    // Cut once the name is whole, so that a name written again reads the same.
    if (clean.size() > kMaxFontNameLength) {
        clean.truncate(kMaxFontNameLength);
        if (clean.back().isHighSurrogate()) clean.chop(1);
    }
    pending_.name = clean.trimmed();
    if (!names_.contains(pending_.name)) {
        if (names_.size() < kMaxFontNames)
            names_.insert(pending_.name);
        else
            pending_.name.clear();
    }
    if (fonts_.size() < kMaxTableEntries || fonts_.contains(number_)) {
        fonts_.insert(number_, pending_);
    }
}

const FontInfo* FontTable::find(int font, int defaultFont) const {
    const auto it = fonts_.constFind(font < 0 ? defaultFont : font);
    return it == fonts_.constEnd() ? nullptr : &*it;
}

QString FontTable::familyOf(int font, int defaultFont) const {
    const FontInfo* info = find(font, defaultFont);
    if (info == nullptr) info = find(defaultFont, defaultFont);
    return info ? info->name : QString();
}

int FontTable::codePageOf(int font, int defaultFont, int ansiCodePage) const {
    const FontInfo* info = find(font, defaultFont);
    if (info == nullptr) return ansiCodePage;
    if (info->codePage > 0) return info->codePage;
    return CodePageOfCharset(info->charset, ansiCodePage);
}

// ---- colours ----

void ColorTable::begin() {
    colors_.clear();
    red_ = green_ = blue_ = -1;
}

void ColorTable::word(const RtfToken& t) {
    const int value = t.hasParam ? qBound(0, t.param, 255) : 0;
    if (Is(t.word, "red"))
        red_ = value;
    else if (Is(t.word, "green"))
        green_ = value;
    else if (Is(t.word, "blue"))
        blue_ = value;
}

void ColorTable::text(QByteArrayView text) {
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

QColor ColorTable::at(int index) const {
    if (index < 0 || index >= colors_.size()) return QColor();
    return colors_[index];
}

// ---- style sheet ----

void StyleSheet::entryWord(const RtfToken& t) {
    const QByteArrayView w = t.word;
    if (Is(w, "s")) {
        entry_.number = t.hasParam ? t.param : 0;
    } else if (Is(w, "sbasedon")) {
        entry_.basedOn = t.hasParam ? t.param : -1;
    } else if (Is(w, "cs") || Is(w, "ds") || Is(w, "ts") || Is(w, "tsrowd")) {
        entry_.paragraph = false;
    } else if (entry_.words.size() < kMaxStyleWords) {
        entry_.words.append(t);
    }
}

void StyleSheet::define(int number, const Style& style) {
    if (styles_.size() < kMaxTableEntries || styles_.contains(number)) {
        styles_.insert(number, style);
    }
}

const StyleSheet::Style* StyleSheet::find(int number) const {
    const auto it = styles_.constFind(number);
    return it == styles_.constEnd() ? nullptr : &*it;
}

}  // namespace velmora::richtext::detail
