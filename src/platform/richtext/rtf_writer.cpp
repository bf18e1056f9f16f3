// The RTF writer, in the form WordPad writes: \ansicpg1252, a font and a
// colour table, paragraph properties repeated only where they change. Lists
// are written three ways: a list table with one list per QTextList (\lsN,
// which LibreOffice and Word read, with each level's number style and bullet
// character), old style \pn numbering (WordPad, the rich-edit control) and a
// \pntext label for readers that know no lists.
//
// The writer never gives what the reader refuses: past one of the reader's
// limits it throws instead.

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "common/error.h"
#include "platform/richtext/rtf.h"
#include "platform/richtext/rtf_codepage.h"
#include "platform/richtext/rtf_texts.h"

namespace velmora::richtext {

namespace {

constexpr int kTwipsPerListLevel = 720;

struct RunState {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int foreground = 0;
    int background = 0;
    bool operator==(const RunState&) const = default;
};

struct ParaKey {
    Qt::Alignment alignment = Qt::AlignLeft;
    const QTextList* list = nullptr;
    int indent = 0;
    bool operator==(const ParaKey&) const = default;
};

bool IsBulletStyle(QTextListFormat::Style style) {
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

// The character of a bullet, as \uN.
int BulletCharacter(QTextListFormat::Style style) {
    switch (style) {
        case QTextListFormat::ListCircle:
            return 0x25E6;  // white bullet
        case QTextListFormat::ListSquare:
            return 0x25AA;  // small black square
        default:
            return 0x2022;
    }
}

// \levelnfcN of a list level.
int LevelFormat(QTextListFormat::Style style) {
    switch (style) {
        case QTextListFormat::ListUpperRoman:
            return 1;
        case QTextListFormat::ListLowerRoman:
            return 2;
        case QTextListFormat::ListUpperAlpha:
            return 3;
        case QTextListFormat::ListLowerAlpha:
            return 4;
        case QTextListFormat::ListDisc:
        case QTextListFormat::ListCircle:
        case QTextListFormat::ListSquare:
            return 23;
        default:
            return 0;
    }
}

const char* PnNumbering(QTextListFormat::Style style) {
    switch (style) {
        case QTextListFormat::ListLowerAlpha:
            return "\\pnlcltr";
        case QTextListFormat::ListUpperAlpha:
            return "\\pnucltr";
        case QTextListFormat::ListLowerRoman:
            return "\\pnlcrm";
        case QTextListFormat::ListUpperRoman:
            return "\\pnucrm";
        default:
            return "\\pndec";
    }
}

// The characters of a face name the reader keeps.
void AppendFontName(QString& into, const QString& family) {
    for (const QChar c : family) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == u';' || u == QChar::LineSeparator ||
            u == QChar::ParagraphSeparator || u == QChar::ObjectReplacementCharacter ||
            u == 0xFFFE || u == 0xFFFF) {
            continue;
        }
        into.append(c);
    }
}

Qt::Alignment HorizontalAlignment(const QTextBlockFormat& format) {
    const Qt::Alignment a = format.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify) return Qt::AlignJustify;
    if (a & Qt::AlignHCenter) return Qt::AlignHCenter;
    if (a & Qt::AlignRight) return Qt::AlignRight;
    return Qt::AlignLeft;
}

class Writer {
public:
    explicit Writer(const QTextDocument& document) : doc_(document) {}
    QByteArray run();

private:
    struct Resolved {
        QString family;
        int halfPoints = 24;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        QColor foreground;
        QColor background;
    };

    Resolved resolve(const QTextCharFormat& format) const;
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);
    void collect();
    void writeParagraphStart(const QTextBlock& block);
    void writeListFallback(const QTextBlock& block);
    void writeListTable();
    void writeState(const Resolved& wanted);
    void word(const char* text, int param);
    void word(const char* text);
    void writeText(QStringView text);
    void writeFontName(const QString& family);

    const QTextDocument& doc_;
    QByteArray out_;
    QStringList fonts_;
    QHash<QString, int> fontIndex_;  // a read document may hold thousands of fonts and colours
    QList<QColor> colors_;           // index 0 is the automatic colour
    QHash<QRgb, int> colorIndex_;
    int symbolFont_ = -1;
    QList<const QTextList*> lists_;  // \ls of each is its index + 1
    QHash<const QTextList*, int> listNumber_;
    qsizetype textChars_ = 0;  // the characters the reader counts
    bool countChars_ = false;
    RunState state_;
    bool needDelimiter_ = false;
    bool firstParagraph_ = true;
    ParaKey lastPara_;
};

Writer::Resolved Writer::resolve(const QTextCharFormat& format) const {
    Resolved r;
    const QFont font = format.font().resolve(doc_.defaultFont());
    r.family = font.family();
    double points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0) points = font.pixelSize() * 0.75;  // 96 dpi
    if (points <= 0) points = 12;
    r.halfPoints = qBound(2, qRound(points * 2), 3276);
    r.bold = font.weight() >= QFont::DemiBold;
    r.italic = font.italic();
    r.underline = font.underline() || format.underlineStyle() != QTextCharFormat::NoUnderline;
    r.strike = font.strikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush) {
        r.foreground = format.foreground().color();
    }
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush) {
        r.background = format.background().color();
    }
    return r;
}

int Writer::fontIndex(const QString& family) {
    const auto found = fontIndex_.constFind(family);
    if (found != fontIndex_.constEnd()) return *found;
    fonts_.append(family);
    const int index = static_cast<int>(fonts_.size() - 1);
    fontIndex_.insert(family, index);
    return index;
}

int Writer::colorIndex(const QColor& color) {
    if (!color.isValid()) return 0;
    const QRgb rgb = qRgb(color.red(), color.green(), color.blue());
    const auto found = colorIndex_.constFind(rgb);
    if (found != colorIndex_.constEnd()) return *found;
    colors_.append(QColor(rgb));
    const int index = static_cast<int>(colors_.size() - 1);
    colorIndex_.insert(rgb, index);
    return index;
}

void Writer::collect() {
    colors_.append(QColor());
    bool bullets = false;
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
        if (const QTextList* list = block.textList()) {
            bullets = bullets || list->format().style() == QTextListFormat::ListDisc;
            if (!listNumber_.contains(list)) {
                lists_.append(list);
                listNumber_.insert(list, static_cast<int>(lists_.size()));
            }
        }
        if (block.length() <= 1) {  // only an empty paragraph writes its mark's format
            const Resolved end = resolve(block.charFormat());
            fontIndex(end.family);
            colorIndex(end.foreground);
            colorIndex(end.background);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const Resolved r = resolve(it.fragment().charFormat());
            fontIndex(r.family);
            colorIndex(r.foreground);
            colorIndex(r.background);
        }
    }
    // Font 0 is the first one used, so that the RTF of a document whose
    // every run names its font does not depend on the default font.
    if (fonts_.isEmpty()) fontIndex(doc_.defaultFont().family());
    if (bullets) {
        // Its own entry (\fcharset2) even when the text uses a font of that name.
        fonts_.append(QStringLiteral("Symbol"));
        symbolFont_ = static_cast<int>(fonts_.size() - 1);
    }
}

void Writer::word(const char* text, int param) {
    out_ += text;
    out_ += QByteArray::number(param);
    needDelimiter_ = true;
}

void Writer::word(const char* text) {
    out_ += text;
    needDelimiter_ = true;
}

void Writer::writeText(QStringView text) {
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (countChars_) ++textChars_;  // one too many for the few dropped below: harmless
        // A note far past the limit stops here, not once all of it is written.
        if ((textChars_ & 0xFFF) == 0 && out_.size() > kMaxRtfBytes) {
            throw Error(texts::TooLarge(kMaxRtfBytes / (1024 * 1024)));
        }
        if (c == u'\t') {
            word("\\tab");
            continue;
        }
        if (c == QChar::LineSeparator || c == u'\n' || c == u'\r') {
            word("\\line");
            continue;
        }
        if (c == QChar::Nbsp) {
            out_ += "\\~";
            needDelimiter_ = false;
            continue;
        }
        if (c == QChar::SoftHyphen) {
            out_ += "\\-";
            needDelimiter_ = false;
            continue;
        }
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == QChar::ObjectReplacementCharacter ||
            c == QChar::ParagraphSeparator) {
            continue;  // control characters and embedded objects have no RTF text
        }
        if (c < 0x7F) {
            if (needDelimiter_) out_ += ' ';
            needDelimiter_ = false;
            if (c == u'\\' || c == u'{' || c == u'}') out_ += '\\';
            out_ += static_cast<char>(c);
            continue;
        }
        const int byte = detail::UnicodeToCp1252(c);
        if (byte >= 0) {
            out_ += "\\'";
            out_ += QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            // \uc1: one '?' for readers without Unicode; surrogates go as two.
            out_ += "\\u";
            out_ += QByteArray::number(c > 32767 ? int(c) - 65536 : int(c));
            out_ += '?';
        }
        needDelimiter_ = false;
    }
}

// A face name as the font table reads it: no control words, which mean
// nothing there (a \tab or \~ in a name would be lost), and no ';'.
void Writer::writeFontName(const QString& family) {
    QString name;
    AppendFontName(name, family);
    for (const QChar qc : name.trimmed()) {
        const char16_t c = qc.unicode();
        if (c < 0x7F) {
            if (needDelimiter_) out_ += ' ';
            if (c == u'\\' || c == u'{' || c == u'}') out_ += '\\';
            out_ += static_cast<char>(c);
        } else if (const int byte = detail::UnicodeToCp1252(c); byte >= 0) {
            out_ += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            out_ += "\\u" + QByteArray::number(c > 32767 ? int(c) - 65536 : int(c)) + '?';
        }
        needDelimiter_ = false;
    }
}

void Writer::writeState(const Resolved& wanted) {
    const int font = fontIndex(wanted.family);
    if (font != state_.font) word("\\f", font);
    if (wanted.halfPoints != state_.halfPoints) word("\\fs", wanted.halfPoints);
    if (wanted.bold != state_.bold) word(wanted.bold ? "\\b" : "\\b0");
    if (wanted.italic != state_.italic) word(wanted.italic ? "\\i" : "\\i0");
    if (wanted.underline != state_.underline) word(wanted.underline ? "\\ul" : "\\ulnone");
    if (wanted.strike != state_.strike) word(wanted.strike ? "\\strike" : "\\strike0");
    const int fg = colorIndex(wanted.foreground);
    if (fg != state_.foreground) word("\\cf", fg);
    const int bg = colorIndex(wanted.background);
    if (bg != state_.background) word("\\highlight", bg);
    state_ = RunState{
        font, wanted.halfPoints, wanted.bold, wanted.italic, wanted.underline, wanted.strike, fg,
        bg};
}

// The bullet or number a reader without lists shows in front of the item.
void Writer::writeListFallback(const QTextBlock& block) {
    const QTextListFormat::Style style = block.textList()->format().style();
    word("{\\pntext");
    if (style == QTextListFormat::ListDisc) {
        word("\\f", symbolFont_);
        out_ += "\\'B7";
    } else if (IsBulletStyle(style)) {
        writeText(QString(QChar(BulletCharacter(style))));
    } else {
        writeText(block.textList()->itemText(block));
    }
    out_ += "\\tab}";
    needDelimiter_ = false;
}

// One list per QTextList, so that two lists in a row number apart. A nested
// QTextList is a list of its own at a deeper level: the levels down to that
// one are written, in the list's style (readers fill in the rest).
void Writer::writeListTable() {
    if (lists_.isEmpty()) return;
    out_ += "{\\*\\listtable";
    for (int i = 0; i < lists_.size(); ++i) {
        const QTextListFormat::Style style = lists_[i]->format().style();
        const QByteArray nfc = QByteArray::number(LevelFormat(style));
        const QByteArray id = QByteArray::number(i + 1);
        out_ += "\r\n{\\list\\listtemplateid" + id;
        const int levels = qBound(1, lists_[i]->format().indent(), 9);
        for (int level = 0; level < levels; ++level) {
            out_ += "{\\listlevel\\levelnfc" + nfc + "\\levelnfcn" + nfc +
                    "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1";
            if (IsBulletStyle(style)) {
                out_ += "{\\leveltext\\'01\\u" + QByteArray::number(BulletCharacter(style)) +
                        " ?;}{\\levelnumbers;}";
            } else {
                out_ += "{\\leveltext\\'02\\'0" + QByteArray::number(level) +
                        ".;}{\\levelnumbers\\'01;}";
            }
            out_ += "\\fi-360\\li" + QByteArray::number(kTwipsPerListLevel * (level + 1)) + '}';
        }
        out_ += "{\\listname ;}\\listid" + id + '}';
    }
    out_ += "}\r\n{\\*\\listoverridetable";
    for (int i = 0; i < lists_.size(); ++i) {
        const QByteArray id = QByteArray::number(i + 1);
        out_ += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + '}';
    }
    out_ += "}\r\n";
}

void Writer::writeParagraphStart(const QTextBlock& block) {
    const QTextList* list = block.textList();
    ParaKey key;
    key.alignment = HorizontalAlignment(block.blockFormat());
    key.list = list;
    key.indent = list ? qBound(1, list->format().indent(), 9) : 0;
    const QTextListFormat::Style style = list ? list->format().style() : QTextListFormat::ListDisc;
    const bool bullet = list && IsBulletStyle(style);
    if (firstParagraph_ || !(key == lastPara_)) {
        word("\\pard");
        if (list) {
            writeListFallback(block);
            out_ += "{\\*\\pn";
            if (style == QTextListFormat::ListDisc) {
                out_ += "\\pnlvlblt\\pnf" + QByteArray::number(symbolFont_) +
                        "\\pnindent0{\\pntxtb\\'B7}}";
            } else if (bullet) {
                out_ += "\\pnlvlblt\\pnf" + QByteArray::number(state_.font) +
                        "\\pnindent0{\\pntxtb\\u" + QByteArray::number(BulletCharacter(style)) +
                        "?}}";
            } else {
                out_ += "\\pnlvlbody\\pnf" + QByteArray::number(state_.font) +
                        "\\pnindent0\\pnstart1" + PnNumbering(list->format().style()) +
                        "{\\pntxta.}}";
            }
            word("\\ls", listNumber_.value(list));
            word("\\ilvl", key.indent - 1);
            word("\\fi", -360);
            word("\\li", kTwipsPerListLevel * key.indent);
        }
        if (key.alignment == Qt::AlignHCenter) word("\\qc");
        if (key.alignment == Qt::AlignRight) word("\\qr");
        if (key.alignment == Qt::AlignJustify) word("\\qj");
    } else if (list) {
        writeListFallback(block);
    }
    firstParagraph_ = false;
    lastPara_ = key;
}

QByteArray Writer::run() {
    collect();
    QByteArray body;
    out_.swap(body);
    state_ = RunState{};
    if (doc_.blockCount() > kMaxParagraphs) throw Error(texts::TooManyParagraphs(kMaxParagraphs));
    qsizetype runs = 0;
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
        writeParagraphStart(block);
        bool any = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.text().isEmpty()) continue;
            const RunState before = state_;
            writeState(resolve(fragment.charFormat()));
            if (!any || !(state_ == before)) ++runs;  // as the reader counts its runs
            countChars_ = true;
            writeText(fragment.text());
            countChars_ = false;
            any = true;
        }
        if (runs > kMaxFormatRuns) throw Error(texts::TooManyRuns(kMaxFormatRuns));
        if (textChars_ > kMaxTextChars) throw Error(texts::TooLong(kMaxTextChars));
        if (out_.size() > kMaxRtfBytes) {
            throw Error(texts::TooLarge(kMaxRtfBytes / (1024 * 1024)));
        }
        if (!any) writeState(resolve(block.charFormat()));  // the height of an empty line
        word("\\par");
        out_ += "\r\n";
        needDelimiter_ = false;
    }
    out_.swap(body);

    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
        const bool symbol = i == symbolFont_;
        out_ += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (symbol ? "2" : "0");
        needDelimiter_ = true;
        writeFontName(fonts_[i]);
        out_ += ";}";
    }
    out_ += "}\r\n{\\colortbl ;";
    for (int i = 1; i < colors_.size(); ++i) {
        const QColor& c = colors_[i];
        out_ += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                "\\blue" + QByteArray::number(c.blue()) + ';';
    }
    out_ += "}\r\n";
    writeListTable();
    out_ += "{\\*\\generator Velmora;}\\viewkind4\\uc1 \r\n";
    out_ += body;
    out_ += "}\r\n";
    if (out_.size() > kMaxRtfBytes) throw Error(texts::TooLarge(kMaxRtfBytes / (1024 * 1024)));
    return out_;
}

}  // namespace

QByteArray WriteRtf(const QTextDocument& document) {
    try {
        return Writer(document).run();
    } catch (const Error& e) {
        throw Error(texts::NotSaved(e.message()));
    }
}

}  // namespace velmora::richtext
