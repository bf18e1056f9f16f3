#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>
#include <cmath>
#include <cstring>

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

class Writer {
public:
    void u8(quint8 v) { out_.append(char(v)); }
    void u32(quint32 v) {
        char b[4];
        qToBigEndian(v, b);
        out_.append(b, 4);
    }
    void i32(qint32 v) { u32(quint32(v)); }
    void f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToBigEndian(bits, b);
        out_.append(b, 8);
    }
    void bytes(const QByteArray& b) {
        u32(quint32(b.size()));
        out_.append(b);
    }
    void string(const QString& s) { bytes(s.toUtf8()); }
    void color(const QColor& c) {
        u8(c.isValid() ? 1 : 0);
        u32(c.isValid() ? c.rgba() : 0);
    }
    void rect(const QRectF& r) {
        f64(r.x());
        f64(r.y());
        f64(r.width());
        f64(r.height());
    }
    void image(const QImage& image) {
        QByteArray png;
        if (!image.isNull()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        bytes(png);
    }
    void style(const TextStyle& s) {
        string(s.family);
        f64(s.size);
        u8((s.bold ? 1 : 0) | (s.italic ? 2 : 0) | (s.underline ? 4 : 0) | (s.wrap ? 8 : 0));
        color(s.color);
        i32(s.align);
    }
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
    double f64(double min = -kMaxCoordinate, double max = kMaxCoordinate) {
        const quint64 bits = qFromBigEndian<quint64>(take(8));
        double v;
        std::memcpy(&v, &bits, 8);
        if (!std::isfinite(v) || v < min || v > max)
            throw Bad{QStringLiteral("valeur hors limites")};
        return v;
    }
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
    QString string() {
        const QByteArray b = bytes(kMaxStringBytes);
        QString s = QString::fromUtf8(b);
        if (s.contains(QChar::ReplacementCharacter) && !b.contains("\xEF\xBF\xBD"))
            throw Bad{QStringLiteral("texte qui n'est pas de l'UTF-8")};
        return s;
    }
    QColor color() {
        const quint8 valid = u8();
        const quint32 rgba = u32();
        if (valid > 1) throw Bad{QStringLiteral("couleur invalide")};
        return valid ? QColor::fromRgba(rgba) : QColor();
    }
    QRectF rect(bool signedExtent = false) {
        const double x = f64(), y = f64();
        const double w = f64(signedExtent ? -kMaxCoordinate : 0),
                     h = f64(signedExtent ? -kMaxCoordinate : 0);
        return QRectF(x, y, w, h);
    }
    QImage image() {
        const QByteArray png = bytes(kMaxPagesFileBytes);
        if (png.isEmpty()) return QImage();
        QBuffer buffer;
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "PNG");
        const QSize size = reader.size();
        if (!size.isValid() || qint64(size.width()) * size.height() > kMaxImagePixels)
            throw Bad{QStringLiteral("image invalide ou trop grande")};
        QImage image = reader.read();
        if (image.isNull()) throw Bad{QStringLiteral("image illisible")};
        return image;
    }
    TextStyle style() {
        TextStyle s;
        s.family = string();
        s.size = f64(0.5, 500);
        const quint8 flags = u8();
        if (flags > 15) throw Bad{QStringLiteral("style invalide")};
        s.bold = flags & 1;
        s.italic = flags & 2;
        s.underline = flags & 4;
        s.wrap = flags & 8;
        s.color = color();
        s.align = i32() & int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
        return s;
    }
    double width() { return f64(0, 100); }

private:
    const QByteArray& in_;
    qsizetype pos_ = 0;
};

struct ItemWriter {
    Writer& w;
    void operator()(const TextItem& t) {
        w.u8(kText);
        w.rect(t.rect);
        w.string(t.text);
        w.style(t.style);
        w.color(t.fill);
        w.f64(t.frame);
        w.color(t.frameColor);
    }
    void operator()(const ImageItem& i) {
        w.u8(kImage);
        w.rect(i.rect);
        w.image(i.image);
        w.f64(i.frame);
        w.color(i.frameColor);
    }
    void operator()(const LineItem& l) {
        w.u8(kLine);
        w.f64(l.line.x1());
        w.f64(l.line.y1());
        w.f64(l.line.x2());
        w.f64(l.line.y2());
        w.f64(l.pen);
        w.color(l.color);
    }
    void operator()(const BoxItem& b) {
        w.u8(kBox);
        w.u8(quint8(b.kind));
        w.rect(b.rect);
        w.f64(b.pen);
        w.color(b.color);
        w.color(b.fill);
        w.f64(b.radius);
    }
    void operator()(const RichTextItem& r) {
        w.u8(kRichText);
        w.rect(r.rect);
        w.string(r.memo);
        w.color(r.fill);
        w.f64(r.frame);
        w.color(r.frameColor);
    }
};

Item ReadItem(Reader& r) {
    switch (r.u8()) {
        case kText: {
            TextItem t;
            t.rect = r.rect();
            t.text = r.string();
            t.style = r.style();
            t.fill = r.color();
            t.frame = r.width();
            t.frameColor = r.color();
            return t;
        }
        case kImage: {
            ImageItem i;
            i.rect = r.rect();
            i.image = r.image();
            i.frame = r.width();
            i.frameColor = r.color();
            return i;
        }
        case kLine: {
            LineItem l;
            const double x1 = r.f64(), y1 = r.f64(), x2 = r.f64(), y2 = r.f64();
            l.line = QLineF(x1, y1, x2, y2);
            l.pen = r.width();
            l.color = r.color();
            return l;
        }
        case kBox: {
            BoxItem b;
            const quint8 kind = r.u8();
            if (kind > quint8(BoxKind::Star)) throw Bad{QStringLiteral("forme inconnue")};
            b.kind = BoxKind(kind);
            b.rect = r.rect();
            b.pen = r.width();
            b.color = r.color();
            b.fill = r.color();
            b.radius = r.f64(0, 1000);
            return b;
        }
        case kRichText: {
            RichTextItem t;
            t.rect = r.rect();
            t.memo = r.string();
            t.fill = r.color();
            t.frame = r.width();
            t.frameColor = r.color();
            return t;
        }
        default:
            throw Bad{QStringLiteral("élément de dessin inconnu")};
    }
}

}  // namespace

QByteArray SavePages(const PreparedReport& report) {
    Writer w;
    QByteArray head = kMagic;
    w.u32(kPagesFormatVersion);
    w.string(report.name);
    w.u32(quint32(report.pages.size()));
    ItemWriter iw{w};
    for (const PreparedPage& page : report.pages) {
        w.f64(page.size.width());
        w.f64(page.size.height());
        w.u32(quint32(page.items.size()));
        for (const Item& item : page.items) std::visit(iw, item);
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
        report.name = r.string();
        const quint32 pages = r.count(kMaxPages, "pages");
        report.pages.reserve(pages);
        for (quint32 i = 0; i < pages; ++i) {
            PreparedPage page;
            const double w = r.f64(10, 2000), h = r.f64(10, 2000);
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
