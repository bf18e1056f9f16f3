#include "platform/report/report_template.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <optional>

#include "common/error.h"
#include "platform/report/report_texts.h"

namespace velmora::report {

const Band* ReportTemplate::band(BandKind kind) const {
    for (const Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

namespace {

struct Failure {
    QString why;
};

// One line: a keyword, attributes key=value (values may be "quoted", with
// \" and \\ inside) or bare flags, then after an unquoted '|' the text.
struct Line {
    QString keyword;
    QHash<QString, QString> attrs;
    QStringList order;  // attribute names as written, to refuse unknown ones
    std::optional<QString> text;
};

QString Unescape(QStringView raw) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == u'\\' && i + 1 < raw.size()) {
            const QChar n = raw.at(++i);
            if (n == u'n')
                out += u'\n';
            else
                out += n;  // \\ \| \" and anything else: the character itself
        } else {
            out += c;
        }
    }
    return out;
}

Line Tokenize(QStringView text) {
    Line line;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text.at(i).isSpace()) ++i;
    };
    bool first = true;
    for (;;) {
        skipBlanks();
        if (i >= n) break;
        if (text.at(i) == u'|') {
            ++i;
            if (i < n && text.at(i) == u' ') ++i;
            line.text = Unescape(text.mid(i));
            break;
        }
        const qsizetype start = i;
        while (i < n && !text.at(i).isSpace() && text.at(i) != u'=' && text.at(i) != u'|') ++i;
        const QString name = text.mid(start, i - start).toString();
        if (name.isEmpty()) throw Failure{QStringLiteral("« = » sans nom d'attribut")};
        QString value;
        bool hasValue = false;
        if (i < n && text.at(i) == u'=') {
            ++i;
            hasValue = true;
            if (i < n && text.at(i) == u'"') {
                ++i;
                QString raw;
                bool closed = false;
                while (i < n) {
                    const QChar c = text.at(i++);
                    if (c == u'\\' && i < n) {
                        raw += c;
                        raw += text.at(i++);
                    } else if (c == u'"') {
                        closed = true;
                        break;
                    } else {
                        raw += c;
                    }
                }
                if (!closed) throw Failure{QStringLiteral("guillemet non fermé")};
                value = Unescape(raw);
            } else {
                const qsizetype vs = i;
                while (i < n && !text.at(i).isSpace() && text.at(i) != u'|') ++i;
                value = text.mid(vs, i - vs).toString();
            }
        }
        if (first) {
            if (hasValue) throw Failure{QStringLiteral("mot-clé attendu en début de ligne")};
            line.keyword = name;
            first = false;
            continue;
        }
        if (line.attrs.contains(name))
            throw Failure{QStringLiteral("attribut « %1 » répété").arg(name)};
        line.attrs.insert(name, hasValue ? value : QString());
        line.order.append(name);
    }
    return line;
}

class Reader {
public:
    explicit Reader(const Line& line) : line_(line) {}

    void allow(std::initializer_list<const char*> names) const {
        for (const QString& a : line_.order) {
            bool known = false;
            for (const char* n : names)
                if (a == QLatin1String(n)) known = true;
            if (!known) throw Failure{QStringLiteral("attribut inconnu « %1 »").arg(a)};
        }
    }
    bool has(const char* name) const { return line_.attrs.contains(QLatin1String(name)); }
    QString text(const char* name, const QString& fallback = {}) const {
        return line_.attrs.value(QLatin1String(name), fallback);
    }
    bool flag(const char* name) const {
        if (!has(name)) return false;
        const QString v = text(name);
        if (v.isEmpty() || v == u"1" || v == u"oui") return true;
        if (v == u"0" || v == u"non") return false;
        throw Failure{QStringLiteral("valeur « %1 » invalide pour %2").arg(v, QLatin1String(name))};
    }
    double number(const char* name, double fallback, double min, double max) const {
        if (!has(name)) return fallback;
        bool ok = false;
        const double v = text(name).toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < min || v > max)
            throw Failure{QStringLiteral("nombre invalide pour %1 : « %2 » (de %3 à %4)")
                              .arg(QLatin1String(name), text(name))
                              .arg(min)
                              .arg(max)};
        return v;
    }
    double required(const char* name, double min, double max) const {
        if (!has(name))
            throw Failure{QStringLiteral("attribut %1 manquant").arg(QLatin1String(name))};
        return number(name, 0, min, max);
    }
    QColor color(const char* name, const QColor& fallback) const {
        if (!has(name)) return fallback;
        const QString v = text(name);
        const QColor c = QColor::fromString(v);
        if (!v.startsWith(u'#') || !c.isValid())
            throw Failure{QStringLiteral("couleur invalide « %1 » (#rrvvbb attendu)").arg(v)};
        return c;
    }

private:
    const Line& line_;
};

BandKind BandKindOf(const QString& word) {
    static const QHash<QString, BandKind> kinds = {
        {QStringLiteral("title"), BandKind::Title},
        {QStringLiteral("pageheader"), BandKind::PageHeader},
        {QStringLiteral("data"), BandKind::MasterData},
        {QStringLiteral("pagefooter"), BandKind::PageFooter},
        {QStringLiteral("summary"), BandKind::Summary},
    };
    const auto it = kinds.find(word);
    if (it == kinds.end()) throw Failure{QStringLiteral("type de bande inconnu « %1 »").arg(word)};
    return *it;
}

void ReadPage(const Line& line, ReportTemplate& t) {
    Reader r(line);
    r.allow({"size", "width", "height", "orientation", "margins"});
    QSizeF size(210, 297);
    const QString name = r.text("size", QStringLiteral("A4"));
    if (name == u"A4")
        size = {210, 297};
    else if (name == u"A5")
        size = {148, 210};
    else if (name == u"A3")
        size = {297, 420};
    else if (name == u"Letter")
        size = {215.9, 279.4};
    else
        throw Failure{QStringLiteral("format de page inconnu « %1 »").arg(name)};
    size.setWidth(r.number("width", size.width(), 50, 1000));
    size.setHeight(r.number("height", size.height(), 50, 1000));
    const QString orientation = r.text("orientation", QStringLiteral("portrait"));
    if (orientation == u"landscape")
        size.transpose();
    else if (orientation != u"portrait")
        throw Failure{QStringLiteral("orientation inconnue « %1 »").arg(orientation)};
    t.pageSize = size;
    if (r.has("margins")) {
        const QStringList parts = r.text("margins").split(u',');
        if (parts.size() != 4) throw Failure{QStringLiteral("marges : quatre nombres attendus")};
        double m[4];
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            m[i] = parts.at(i).toDouble(&ok);
            if (!ok || !std::isfinite(m[i]) || m[i] < 0 || m[i] > 100)
                throw Failure{QStringLiteral("marge invalide « %1 »").arg(parts.at(i))};
        }
        t.marginLeft = m[0];
        t.marginTop = m[1];
        t.marginRight = m[2];
        t.marginBottom = m[3];
    }
    if (t.marginLeft + t.marginRight >= size.width() ||
        t.marginTop + t.marginBottom >= size.height())
        throw Failure{QStringLiteral("les marges couvrent toute la page")};
}

int AlignOf(const Reader& r) {
    int h = Qt::AlignLeft, v = Qt::AlignTop;
    const QString a = r.text("align", QStringLiteral("left"));
    if (a == u"center")
        h = Qt::AlignHCenter;
    else if (a == u"right")
        h = Qt::AlignRight;
    else if (a == u"justify")
        h = Qt::AlignJustify;
    else if (a != u"left")
        throw Failure{QStringLiteral("alignement inconnu « %1 »").arg(a)};
    const QString va = r.text("valign", QStringLiteral("top"));
    if (va == u"middle")
        v = Qt::AlignVCenter;
    else if (va == u"bottom")
        v = Qt::AlignBottom;
    else if (va != u"top")
        throw Failure{QStringLiteral("alignement vertical inconnu « %1 »").arg(va)};
    return h | v;
}

ReportObject ReadObject(const Line& line, int lineNo) {
    Reader r(line);
    ReportObject o;
    o.line = lineNo;
    const QString& k = line.keyword;
    if (k == u"text") {
        o.kind = ObjectKind::Text;
        r.allow({"x", "y", "w", "h", "font", "size", "bold", "italic", "underline", "color", "fill",
                 "frame", "framecolor", "align", "valign", "nowrap"});
    } else if (k == u"picture") {
        o.kind = ObjectKind::Picture;
        r.allow({"x", "y", "w", "h", "frame", "framecolor", "fill"});
    } else if (k == u"line") {
        o.kind = ObjectKind::Line;
        r.allow({"x", "y", "w", "h", "pen", "color"});
    } else if (k == u"rect" || k == u"roundrect" || k == u"shape") {
        o.kind = k == u"rect"        ? ObjectKind::Rect
                 : k == u"roundrect" ? ObjectKind::RoundRect
                                     : ObjectKind::Shape;
        r.allow({"x", "y", "w", "h", "pen", "color", "fill", "radius", "kind"});
    } else if (k == u"richtext") {
        o.kind = ObjectKind::RichText;
        r.allow({"x", "y", "w", "h", "field", "frame", "framecolor", "fill"});
    } else {
        throw Failure{QStringLiteral("mot-clé inconnu « %1 »").arg(k)};
    }
    const double x = r.required("x", 0, kMaxMillimetres);
    const double y = r.required("y", 0, kMaxMillimetres);
    const double minExtent = o.kind == ObjectKind::Line ? -kMaxMillimetres : 0;
    const double w = r.required("w", minExtent, kMaxMillimetres);
    const double h = r.required("h", minExtent, kMaxMillimetres);
    o.rect = QRectF(x, y, w, h);

    o.style.family = r.text("font", o.style.family);
    if (o.style.family.isEmpty() || o.style.family.size() > 100)
        throw Failure{QStringLiteral("nom de police invalide")};
    o.style.size = r.number("size", o.style.size, 1, 200);
    o.style.bold = r.flag("bold");
    o.style.italic = r.flag("italic");
    o.style.underline = r.flag("underline");
    o.style.wrap = !r.flag("nowrap");
    if (o.kind == ObjectKind::Text) o.style.align = AlignOf(r);
    o.style.color = r.color("color", Qt::black);
    o.fill = r.color("fill", QColor());
    o.frameColor = r.color("framecolor", o.kind == ObjectKind::Text ? Qt::black : o.style.color);
    const bool outlined = o.kind == ObjectKind::Line || o.kind == ObjectKind::Rect ||
                          o.kind == ObjectKind::RoundRect || o.kind == ObjectKind::Shape;
    o.frame = outlined ? r.number("pen", 0.3, 0, 20) : r.number("frame", 0, 0, 20);
    if (outlined) o.frameColor = o.style.color;
    o.radius = r.number("radius", 3, 0, 500);
    if (o.kind == ObjectKind::Shape) {
        const QString kind = r.text("kind", QStringLiteral("ellipse"));
        if (kind == u"ellipse")
            o.shape = ShapeKind::Ellipse;
        else if (kind == u"triangle")
            o.shape = ShapeKind::Triangle;
        else if (kind == u"diamond")
            o.shape = ShapeKind::Diamond;
        else if (kind == u"star")
            o.shape = ShapeKind::Star;
        else
            throw Failure{QStringLiteral("forme inconnue « %1 »").arg(kind)};
    }
    if (o.kind == ObjectKind::RichText) {
        o.field = r.text("field");
        if (o.field.isEmpty()) throw Failure{QStringLiteral("texte enrichi sans champ (field=)")};
    }
    if (line.text) o.lines = line.text->split(u'\n');
    return o;
}

}  // namespace

ReportTemplate ParseTemplate(const QByteArray& bytes, const QString& sourceName) {
    if (bytes.size() > kMaxTemplateBytes) throw Error(texts::TemplateTooBig(sourceName));
    ReportTemplate t;
    t.name = QFileInfo(sourceName).completeBaseName();
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    if (lines.size() > kMaxTemplateLines)
        throw Error(texts::TemplateError(sourceName, kMaxTemplateLines + 1,
                                         QStringLiteral("trop de lignes")));
    bool sawHeader = false;
    bool sawPage = false;
    int lineNo = 0;
    try {
        for (const QString& raw : lines) {
            ++lineNo;
            QStringView l(raw);
            if (l.endsWith(u'\r')) l.chop(1);
            if (l.trimmed().isEmpty() || l.trimmed().startsWith(u'#')) continue;
            if (l.contains(QChar::ReplacementCharacter))
                throw Failure{QStringLiteral("texte qui n'est pas de l'UTF-8")};
            const Line line = Tokenize(l);
            if (!sawHeader) {
                bool ok = false;
                const int version = line.order.isEmpty() ? 0 : line.order.first().toInt(&ok);
                if (line.keyword != u"velmora-report" || line.order.size() != 1 || !ok || line.text)
                    throw Failure{QStringLiteral("« velmora-report 1 » attendu en tête")};
                if (version != kTemplateVersion)
                    throw Failure{QStringLiteral("version %1 non prise en charge").arg(version)};
                sawHeader = true;
                continue;
            }
            if (line.keyword == u"page") {
                if (sawPage || !t.bands.empty())
                    throw Failure{QStringLiteral("« page » une seule fois, avant les bandes")};
                ReadPage(line, t);
                sawPage = true;
            } else if (line.keyword == u"band") {
                if (line.order.isEmpty()) throw Failure{QStringLiteral("type de bande manquant")};
                Band b;
                b.line = lineNo;
                b.kind = BandKindOf(line.order.first());
                if (!line.attrs.value(line.order.first()).isEmpty())
                    throw Failure{QStringLiteral("type de bande attendu après « band »")};
                for (const Band& other : t.bands)
                    if (other.kind == b.kind)
                        throw Failure{
                            QStringLiteral("bande « %1 » en double").arg(line.order.first())};
                Line rest = line;
                rest.order.removeFirst();
                Reader r(rest);
                r.allow({"height", "breakafter"});
                b.height = r.required("height", 0, kMaxMillimetres);
                b.breakAfter = r.flag("breakafter");
                if (b.breakAfter && b.kind != BandKind::MasterData)
                    throw Failure{QStringLiteral("breakafter ne vaut que pour la bande data")};
                if (line.text) throw Failure{QStringLiteral("une bande n'a pas de texte")};
                t.bands.push_back(std::move(b));
            } else {
                if (t.bands.empty())
                    throw Failure{
                        QStringLiteral("objet « %1 » hors de toute bande").arg(line.keyword)};
                Band& b = t.bands.back();
                if (b.objects.size() >= static_cast<size_t>(kMaxObjectsPerBand))
                    throw Failure{QStringLiteral("trop d'objets dans la bande")};
                b.objects.push_back(ReadObject(line, lineNo));
            }
        }
    } catch (const Failure& f) {
        throw Error(texts::TemplateError(sourceName, lineNo, f.why));
    }
    if (!sawHeader)
        throw Error(texts::TemplateError(
            sourceName, lineNo, QStringLiteral("modèle vide (« velmora-report 1 » attendu)")));
    const double usable = t.pageSize.height() - t.marginTop - t.marginBottom;
    double fixed = 0;
    for (BandKind k : {BandKind::PageHeader, BandKind::PageFooter})
        if (const Band* b = t.band(k)) fixed += b->height;
    if (fixed >= usable)
        throw Error(texts::TemplateError(
            sourceName, t.band(BandKind::PageFooter) ? t.band(BandKind::PageFooter)->line : lineNo,
            QStringLiteral("l'en-tête et le pied de page ne laissent aucune place")));
    return t;
}

ReportTemplate LoadTemplate(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw Error(texts::TemplateUnreadable(path));
    if (f.size() > kMaxTemplateBytes) throw Error(texts::TemplateTooBig(path));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) throw Error(texts::TemplateUnreadable(path));
    return ParseTemplate(bytes, path);
}

}  // namespace velmora::report
