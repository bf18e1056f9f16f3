#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "common/error.h"
#include "platform/files/atomic_file.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_texts.h"

namespace velmora::report {

namespace {

const QByteArray kMagic = QByteArrayLiteral("VELMORA-PAGES\n");
constexpr qsizetype kMaxStringBytes = 4 * 1024 * 1024;
constexpr double kMaxCoordinate = 10'000;  // mm
enum Tag : quint8 { kText = 1, kImage = 2, kLine = 3, kBox = 4, kRichText = 5 };

// What a number read from the file may be; anything else is a forged file.
struct Range {
    double min, max;
};
constexpr Range kCoordinate{-kMaxCoordinate, kMaxCoordinate};
constexpr Range kExtent{0, kMaxCoordinate};
constexpr Range kPenWidth{0, 100};
constexpr Range kRadius{0, 1000};
constexpr Range kFontSize{0.5, 500};
constexpr Range kPageSide{10, 2000};

// Writer and Reader have the same field() for each kind of value, so that
// one description of an item's fields (ItemFields) both writes and reads it.
class Writer {
public:
    void u8(quint8 v) { out_.append(char(v)); }
    void u32(quint32 v) {
        char b[4];
        qToBigEndian(v, b);
        out_.append(b, 4);
    }
    void i32(qint32 v) { u32(quint32(v)); }
    void bytes(const QByteArray& b) {
        u32(quint32(b.size()));
        out_.append(b);
    }
    void field(double v, Range = kCoordinate) {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToBigEndian(bits, b);
        out_.append(b, 8);
    }
    void field(const QString& s) { bytes(s.toUtf8()); }
    void field(const QColor& c) {
        u8(c.isValid() ? 1 : 0);
        u32(c.isValid() ? c.rgba() : 0);
    }
    void field(const QRectF& r) {
        field(r.x());
        field(r.y());
        field(r.width());
        field(r.height());
    }
    void field(const QLineF& l) {
        field(l.x1());
        field(l.y1());
        field(l.x2());
        field(l.y2());
    }
    void field(const QImage& image) {
        QByteArray png;
        if (!image.isNull()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        bytes(png);
    }
    void field(const TextStyle& s) {
        field(s.family);
        field(s.size);
        u8((s.bold ? 1 : 0) | (s.italic ? 2 : 0) | (s.underline ? 4 : 0) | (s.wrap ? 8 : 0));
        field(s.color);
        i32(s.align);
    }
    void field(BoxKind kind) { u8(quint8(kind)); }
    QByteArray take() { return std::move(out_); }

private:
    QByteArray out_;
};

struct Bad {
    QString why;
};

class Reader {
public:
    explicit Reader(const QByteArray& in) : in_(in) {}
    qsizetype remaining() const { return in_.size() - pos_; }
    const char* take(qsizetype n) {
        if (n < 0 || n > remaining()) throw Bad{QStringLiteral("fichier tronqué")};
        const char* p = in_.constData() + pos_;
        pos_ += n;
        return p;
    }
    quint8 u8() { return quint8(*take(1)); }
    quint32 u32() { return qFromBigEndian<quint32>(take(4)); }
    qint32 i32() { return qint32(u32()); }
    quint32 count(quint32 max, const char* what) {
        const quint32 n = u32();
        if (n > max) throw Bad{QStringLiteral("trop de %1 (%2)").arg(QLatin1String(what)).arg(n)};
        return n;
    }
    QByteArray bytes(qsizetype max) {
        const quint32 n = u32();
        if (qsizetype(n) > max) throw Bad{QStringLiteral("donnée trop longue")};
        const char* p = take(n);
        return QByteArray(p, n);
    }
    // Each field read in place, or Bad.
    void field(double& v, Range range = kCoordinate) {
        const quint64 bits = qFromBigEndian<quint64>(take(8));
        std::memcpy(&v, &bits, 8);
        if (!std::isfinite(v) || v < range.min || v > range.max)
            throw Bad{QStringLiteral("valeur hors limites")};
    }
    void field(QString& s) {
        const QByteArray b = bytes(kMaxStringBytes);
        s = QString::fromUtf8(b);
        if (s.contains(QChar::ReplacementCharacter) && !b.contains("\xEF\xBF\xBD"))
            throw Bad{QStringLiteral("texte qui n'est pas de l'UTF-8")};
    }
    void field(QColor& c) {
        const quint8 valid = u8();
        const quint32 rgba = u32();
        if (valid > 1) throw Bad{QStringLiteral("couleur invalide")};
        c = valid ? QColor::fromRgba(rgba) : QColor();
    }
    void field(QRectF& r) {
        double x, y, w, h;
        field(x);
        field(y);
        field(w, kExtent);
        field(h, kExtent);
        r = QRectF(x, y, w, h);
    }
    void field(QLineF& l) {
        double x1, y1, x2, y2;
        field(x1);
        field(y1);
        field(x2);
        field(y2);
        l = QLineF(x1, y1, x2, y2);
    }
    void field(QImage& image) {
        const QByteArray png = bytes(kMaxPagesFileBytes);
        if (png.isEmpty()) {
            image = QImage();
            return;
        }
        QBuffer buffer;
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "PNG");
        const QSize size = reader.size();
        if (!size.isValid() || qint64(size.width()) * size.height() > kMaxImagePixels)
            throw Bad{QStringLiteral("image invalide ou trop grande")};
        image = reader.read();
        if (image.isNull()) throw Bad{QStringLiteral("image illisible")};
    }
    void field(TextStyle& s) {
        field(s.family);
        field(s.size, kFontSize);
        const quint8 flags = u8();
        if (flags > 15) throw Bad{QStringLiteral("style invalide")};
        s.bold = flags & 1;
        s.italic = flags & 2;
        s.underline = flags & 4;
        s.wrap = flags & 8;
        field(s.color);
        s.align = i32() & int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    }
    void field(BoxKind& kind) {
        const quint8 k = u8();
        if (k > quint8(BoxKind::Star)) throw Bad{QStringLiteral("forme inconnue")};
        kind = BoxKind(k);
    }

private:
    const QByteArray& in_;
    qsizetype pos_ = 0;
};

// Each kind of item, its tag and then its fields in file order, with the
// range each number is held to: Io is Writer (the item const) or Reader.
template <typename Io, typename Framed>
void Frame(Io& io, Framed& item) {
    io.field(item.frame, kPenWidth);
    io.field(item.frameColor);
}
template <typename Io>
void ItemFields(Io& io, auto& t) {
    using Kind = std::remove_const_t<std::remove_reference_t<decltype(t)>>;
    if constexpr (std::is_same_v<Kind, TextItem>) {
        io.field(t.rect);
        io.field(t.text);
        io.field(t.style);
        io.field(t.fill);
        Frame(io, t);
    } else if constexpr (std::is_same_v<Kind, ImageItem>) {
        io.field(t.rect);
        io.field(t.image);
        Frame(io, t);
    } else if constexpr (std::is_same_v<Kind, LineItem>) {
        io.field(t.line);
        io.field(t.pen, kPenWidth);
        io.field(t.color);
    } else if constexpr (std::is_same_v<Kind, BoxItem>) {
        io.field(t.kind);
        io.field(t.rect);
        io.field(t.pen, kPenWidth);
        io.field(t.color);
        io.field(t.fill);
        io.field(t.radius, kRadius);
    } else {
        static_assert(std::is_same_v<Kind, RichTextItem>);
        io.field(t.rect);
        io.field(t.memo);
        io.field(t.fill);
        Frame(io, t);
    }
}
template <typename T>
constexpr Tag kTagOf = std::is_same_v<T, TextItem>    ? kText
                       : std::is_same_v<T, ImageItem> ? kImage
                       : std::is_same_v<T, LineItem>  ? kLine
                       : std::is_same_v<T, BoxItem>   ? kBox
                                                      : kRichText;

void WriteItem(Writer& w, const Item& item) {
    std::visit(
        [&w](const auto& t) {
            w.u8(kTagOf<std::decay_t<decltype(t)>>);
            ItemFields(w, t);
        },
        item);
}

template <typename T>
Item ReadAs(Reader& r) {
    T item;
    ItemFields(r, item);
    return item;
}

Item ReadItem(Reader& r) {
    switch (r.u8()) {
        case kText:
            return ReadAs<TextItem>(r);
        case kImage:
            return ReadAs<ImageItem>(r);
        case kLine:
            return ReadAs<LineItem>(r);
        case kBox:
            return ReadAs<BoxItem>(r);
        case kRichText:
            return ReadAs<RichTextItem>(r);
        default:
            throw Bad{QStringLiteral("élément de dessin inconnu")};
    }
}

}  // namespace

QByteArray SavePages(const PreparedReport& report) {
    Writer w;
    QByteArray head = kMagic;
    w.u32(kPagesFormatVersion);
    w.field(report.name);
    w.u32(quint32(report.pages.size()));
    for (const PreparedPage& page : report.pages) {
        w.field(page.size.width());
        w.field(page.size.height());
        w.u32(quint32(page.items.size()));
        for (const Item& item : page.items) WriteItem(w, item);
    }
    return head + w.take();
}

PreparedReport LoadPages(const QByteArray& bytes, const QString& sourceName) {
    try {
        if (bytes.size() > kMaxPagesFileBytes) throw Bad{QStringLiteral("fichier trop volumineux")};
        if (!bytes.startsWith(kMagic))
            throw Bad{QStringLiteral("ce n'est pas un rapport d'impression de Velmora")};
        const QByteArray body = bytes.mid(kMagic.size());
        Reader r(body);
        const quint32 version = r.u32();
        if (version != kPagesFormatVersion)
            throw Bad{QStringLiteral("version %1 non prise en charge").arg(version)};
        PreparedReport report;
        r.field(report.name);
        const quint32 pages = r.count(kMaxPages, "pages");
        report.pages.reserve(pages);
        for (quint32 i = 0; i < pages; ++i) {
            PreparedPage page;
            double w, h;
            r.field(w, kPageSide);
            r.field(h, kPageSide);
            page.size = QSizeF(w, h);
            const quint32 items = r.count(kMaxItemsPerPage, "éléments");
            // Each item takes at least a few bytes: a count past what is left
            // is a cut or forged file, refused before anything is reserved.
            if (qsizetype(items) > r.remaining()) throw Bad{QStringLiteral("fichier tronqué")};
            page.items.reserve(items);
            for (quint32 k = 0; k < items; ++k) page.items.push_back(ReadItem(r));
            report.pages.push_back(std::move(page));
        }
        if (r.remaining() != 0) throw Bad{QStringLiteral("données en trop après la dernière page")};
        return report;
    } catch (const Bad& b) {
        throw Error(texts::PagesUnreadable(sourceName, b.why));
    }
}

namespace {
// The whole file or nothing; the error names the file and the cause.
void WriteWhole(const QString& path, const QByteArray& bytes) {
    files::WriteFileAtomically(path, bytes);
}
}  // namespace

void SavePagesFile(const PreparedReport& report, const QString& path) {
    WriteWhole(path, SavePages(report));
}

PreparedReport LoadPagesFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(texts::PagesUnreadable(path, QStringLiteral("impossible d'ouvrir le fichier")));
    if (f.size() > kMaxPagesFileBytes)
        throw Error(texts::PagesUnreadable(path, QStringLiteral("fichier trop volumineux")));
    return LoadPages(f.readAll(), path);
}

QByteArray PdfOf(const PreparedReport& report) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(report.name);
        writer.setCreator(QStringLiteral("Velmora"));
        const QSizeF first = report.pages.empty() ? QSizeF(210, 297) : report.pages.front().size;
        writer.setPageSize(QPageSize(first, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (size_t i = 0; i < report.pages.size(); ++i) {
            const PreparedPage& page = report.pages[i];
            if (i > 0) {
                writer.setPageSize(QPageSize(page.size, QPageSize::Millimeter));
                writer.newPage();
            }
            const double dotsPerMm = writer.resolution() / 25.4;
            DrawPage(painter, page,
                     QRectF(0, 0, page.size.width() * dotsPerMm, page.size.height() * dotsPerMm));
        }
        painter.end();
    }
    return pdf;
}

void ExportPdf(const PreparedReport& report, const QString& path) {
    WriteWhole(path, PdfOf(report));
}

}  // namespace velmora::report
