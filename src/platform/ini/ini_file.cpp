#include "platform/ini/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <vector>

#include "common/error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_errors.h"

// Encoding: a file that is valid UTF-8 (after an optional BOM) is read as
// UTF-8, anything else as cp1252. A value is written back in the encoding the
// file was read in, BOM included, so the other bytes stay as they were; a
// cp1252 file that must hold a character cp1252 lacks is rewritten as UTF-8,
// which the reader detects again. New files are UTF-8 without BOM.
// Every byte 0x80..0x9F cp1252 leaves undefined maps to the C1 control of the
// same number, so a cp1252 round trip never changes a byte.

namespace velmora::ini {

namespace {

constexpr qint64 kMaxFileSize = 1024 * 1024;

QString CannotRead(const QString& path) {
    return QStringLiteral("Le fichier de paramètres « %1 » ne peut pas être lu.").arg(path);
}
QString NotText(const QString& path) {
    return QStringLiteral("Le fichier de paramètres « %1 » n'est pas un fichier texte.").arg(path);
}
QString TooLarge(const QString& path) {
    return QStringLiteral("Le fichier de paramètres « %1 » est trop grand (plus de 1 Mo).")
        .arg(path);
}
QString CannotWrite(const QString& path, int error) {
    return QStringLiteral("Le fichier de paramètres « %1 » ne peut pas être écrit : %2.")
        .arg(path, files::Reason(error));
}
QString BadName(QStringView name) {
    return QStringLiteral(
               "Le nom « %1 » ne peut pas être enregistré dans le fichier de "
               "paramètres.")
        .arg(name);
}
QString BadValue(QStringView key) {
    return QStringLiteral("La valeur de « %1 » ne peut pas contenir de saut de ligne.").arg(key);
}

// cp1252 0x80..0x9F; 0 marks the five undefined bytes (kept as C1 controls).
// clang-format off
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
// clang-format on

QString DecodeCp1252(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0)
            out.append(QChar(kCp1252High[b - 0x80]));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

// nullopt when a character has no cp1252 byte.
std::optional<QByteArray> EncodeCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) ||
            (u >= 0x80 && u <= 0x9F && kCp1252High[u - 0x80] == 0)) {
            out.append(char(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] == u) {
                found = i;
                break;
            }
        }
        if (found < 0) return std::nullopt;
        out.append(char(0x80 + found));
    }
    return out;
}

enum class Encoding { Utf8, Utf8Bom, Cp1252 };

struct Line {
    QString text;
    QString ending;  // "\n", "\r\n" or "" for a last line without one
};

struct Document {
    Encoding encoding = Encoding::Utf8;
    std::vector<Line> lines;
    QString newline = QStringLiteral("\n");  // for added lines: the file's first ending
};

Document Parse(const QByteArray& bytes) {
    Document doc;
    QByteArrayView body(bytes);
    const bool bom = body.startsWith("\xEF\xBB\xBF");
    if (bom) body = body.sliced(3);
    QString text;
    {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(body);
        if (utf8.hasError()) {
            text = DecodeCp1252(QByteArrayView(bytes));
            doc.encoding = Encoding::Cp1252;
        } else {
            doc.encoding = bom ? Encoding::Utf8Bom : Encoding::Utf8;
        }
    }
    qsizetype start = 0;
    bool endingSeen = false;
    while (start < text.size()) {
        const qsizetype nl = text.indexOf(QLatin1Char('\n'), start);
        Line line;
        if (nl < 0) {
            line.text = text.mid(start);
            start = text.size();
        } else {
            const bool crlf = nl > start && text.at(nl - 1) == QLatin1Char('\r');
            line.text = text.mid(start, nl - start - (crlf ? 1 : 0));
            line.ending = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
            if (!endingSeen) {
                doc.newline = line.ending;
                endingSeen = true;
            }
            start = nl + 1;
        }
        doc.lines.push_back(std::move(line));
    }
    return doc;
}

// What one line means. Anything unrecognised is Other: kept, ignored.
struct LineKind {
    enum Kind { Other, Section, Value } kind = Other;
    QStringView name;   // section name or key, trimmed
    QStringView value;  // trimmed
};

LineKind Classify(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty() || t.front() == QLatin1Char(';') || t.front() == QLatin1Char('#')) return {};
    if (t.front() == QLatin1Char('[')) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close < 0) return {};  // unterminated: not a section
        return {LineKind::Section, t.sliced(1, close - 1).trimmed(), {}};
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) return {};
    const QStringView key = t.first(eq).trimmed();
    if (key.isEmpty()) return {};
    return {LineKind::Value, key, t.sliced(eq + 1).trimmed()};
}

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Returns the file's bytes; nullopt when it does not exist.
std::optional<QByteArray> Load(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    if (!info.isFile()) throw Unusable(CannotRead(path));
    if (info.size() > kMaxFileSize) throw Unusable(TooLarge(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Unusable(CannotRead(path));
    // Read one byte past the limit: the file may have grown since the stat.
    QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) throw Unusable(CannotRead(path));
    if (bytes.size() > kMaxFileSize) throw Unusable(TooLarge(path));
    // No text holds a NUL byte (UTF-16 included, which we do not read):
    // rewriting a line of such a file would only damage it further.
    if (bytes.contains('\0')) throw Unusable(NotText(path));
    return bytes;
}

QByteArray Serialise(const Document& doc) {
    QString text;
    for (const Line& line : doc.lines) text += line.text + line.ending;
    if (doc.encoding == Encoding::Cp1252) {
        if (auto bytes = EncodeCp1252(text)) return *bytes;
    }
    QByteArray bytes = text.toUtf8();
    if (doc.encoding == Encoding::Utf8Bom) bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

bool HasLineBreak(QStringView s) {
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

void CheckNames(QStringView section, QStringView key, const QString& value) {
    if (section.isEmpty() || section.trimmed() != section || HasLineBreak(section) ||
        section.contains(QLatin1Char(']')))
        throw ValueRefused(BadName(section));
    if (key.isEmpty() || key.trimmed() != key || HasLineBreak(key) ||
        key.contains(QLatin1Char('=')) || key.front() == QLatin1Char('[') ||
        key.front() == QLatin1Char(';') || key.front() == QLatin1Char('#'))
        throw ValueRefused(BadName(key));
    if (HasLineBreak(value)) throw ValueRefused(BadValue(key));
}

// Rewrites the key's first occurrence in place, keeping the key as the file
// spells it; false when it has none.
bool ReplaceExisting(Document& doc, QStringView section, QStringView key, const QString& value) {
    bool inSection = false;
    for (Line& l : doc.lines) {
        const LineKind kind = Classify(l.text);
        if (kind.kind == LineKind::Section) {
            inSection = SameName(kind.name, section);
        } else if (kind.kind == LineKind::Value && inSection && SameName(kind.name, key)) {
            l.text = kind.name.toString() + QLatin1Char('=') + value;
            return true;
        }
    }
    return false;
}

void Set(Document& doc, QStringView section, QStringView key, const QString& value) {
    if (!ReplaceExisting(doc, section, key, value)) {
        const QString newLine = key.toString() + QLatin1Char('=') + value;
        // New keys go after the last value of the first matching section, so
        // blank lines and comments before the next section stay there.
        std::optional<size_t> insertAfter;
        for (size_t i = 0; i < doc.lines.size(); ++i) {
            const LineKind kind = Classify(doc.lines[i].text);
            if (kind.kind == LineKind::Section) {
                if (insertAfter) break;
                if (SameName(kind.name, section)) insertAfter = i;
            } else if (kind.kind == LineKind::Value && insertAfter) {
                insertAfter = i;
            }
        }
        // The line before the new one must end, or the two would join.
        auto terminate = [&doc](size_t index) {
            if (doc.lines[index].ending.isEmpty()) doc.lines[index].ending = doc.newline;
        };
        if (insertAfter) {
            terminate(*insertAfter);
            doc.lines.insert(doc.lines.begin() + qsizetype(*insertAfter) + 1,
                             Line{newLine, doc.newline});
        } else {
            if (!doc.lines.empty()) terminate(doc.lines.size() - 1);
            doc.lines.push_back(Line{QLatin1Char('[') + section + QLatin1Char(']'), doc.newline});
            doc.lines.push_back(Line{newLine, doc.newline});
        }
    }
}

}  // namespace

std::optional<QString> Problem(const QString& path) {
    try {
        Load(path);
    } catch (const Unusable& e) {
        return e.message();
    }
    return std::nullopt;
}

std::optional<QString> ReadValue(const QString& path, QStringView section, QStringView key) {
    const std::optional<QByteArray> bytes = Load(path);
    if (!bytes) return std::nullopt;
    const Document doc = Parse(*bytes);
    bool inSection = false;
    // The first occurrence wins; a section named twice is searched in both.
    for (const Line& line : doc.lines) {
        const LineKind kind = Classify(line.text);
        if (kind.kind == LineKind::Section)
            inSection = SameName(kind.name, section);
        else if (kind.kind == LineKind::Value && inSection && SameName(kind.name, key))
            return kind.value.toString();
    }
    return std::nullopt;
}

void WriteValue(const QString& path, QStringView section, QStringView key, const QString& value) {
    WriteValues(path, section, {{key.toString(), value}});
}

void WriteValues(const QString& path, QStringView section, const QList<KeyValue>& values) {
    for (const auto& [key, value] : values) CheckNames(section, key, value);
    const std::optional<QByteArray> original = Load(path);
    Document doc = original ? Parse(*original) : Document{};
    for (const auto& [key, value] : values) Set(doc, section, key, value);

    const QByteArray bytes = Serialise(doc);
    if (bytes.size() > kMaxFileSize) throw Error(TooLarge(path));
    if (original && bytes == *original) return;
    try {
        files::WriteFileAtomically(path, bytes);
    } catch (const files::WriteFailed& e) {
        throw Error(CannotWrite(path, e.error()));
    }
}

}  // namespace velmora::ini
