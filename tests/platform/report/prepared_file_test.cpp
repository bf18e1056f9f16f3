// Saved reports load back as they were; the loader refuses cut, forged and
// foreign files with a message naming the file, never a crash.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "common/error.h"
#include "platform/report/prepared_report.h"

namespace velmora::report {
namespace {

PreparedReport Sample() {
    PreparedReport r;
    r.name = u"RepBook"_qs;
    PreparedPage p;
    TextStyle bold;
    bold.bold = true;
    bold.size = 14;
    bold.align = Qt::AlignHCenter | Qt::AlignVCenter;
    p.items.push_back(TextItem{QRectF(10, 10, 100, 8), u"Carnet d'adresses été"_qs, bold,
                               QColor(255, 255, 0), 0.2, Qt::blue});
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    p.items.push_back(ImageItem{QRectF(10, 20, 20, 20), image, 0.1, Qt::black});
    p.items.push_back(LineItem{QLineF(10, 50, 200, 50), 0.5, Qt::red});
    p.items.push_back(BoxItem{BoxKind::Star, QRectF(0, 0, 5, 5), 0.3, Qt::black, QColor(), 2});
    p.items.push_back(
        RichTextItem{QRectF(10, 60, 100, 30), u"{\\rtf1 note}"_qs, QColor(), 0, Qt::black, {}});
    r.pages.push_back(p);
    r.pages.push_back(PreparedPage{QSizeF(148, 210), {}});
    return r;
}

TEST(PreparedFile, RoundTripKeepsEveryItem) {
    const PreparedReport a = Sample();
    const QByteArray bytes = SavePages(a);
    const PreparedReport b = LoadPages(bytes, u"x.vrp"_qs);
    EXPECT_EQ(b.name, a.name);
    ASSERT_EQ(b.pages.size(), 2u);
    EXPECT_EQ(b.pages[1].size, QSizeF(148, 210));
    ASSERT_EQ(b.pages[0].items.size(), 5u);
    const auto& t = std::get<TextItem>(b.pages[0].items[0]);
    EXPECT_EQ(t.text, u"Carnet d'adresses été"_qs);
    EXPECT_TRUE(t.style.bold);
    EXPECT_EQ(t.style.size, 14);
    EXPECT_EQ(t.style.align, int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(t.fill, QColor(255, 255, 0));
    EXPECT_EQ(t.frameColor, QColor(Qt::blue));
    const auto& i = std::get<ImageItem>(b.pages[0].items[1]);
    EXPECT_EQ(i.image.size(), QSize(3, 2));
    EXPECT_EQ(i.image.pixelColor(1, 1), QColor(10, 20, 30));
    EXPECT_EQ(std::get<LineItem>(b.pages[0].items[2]).line, QLineF(10, 50, 200, 50));
    EXPECT_EQ(std::get<BoxItem>(b.pages[0].items[3]).kind, BoxKind::Star);
    EXPECT_FALSE(std::get<BoxItem>(b.pages[0].items[3]).fill.isValid());
    EXPECT_EQ(std::get<RichTextItem>(b.pages[0].items[4]).memo, u"{\\rtf1 note}"_qs);
    EXPECT_EQ(SavePages(b), bytes);  // nothing lost or added on the way
}

void ExpectRefused(const QByteArray& bytes, const char* label) {
    try {
        LoadPages(bytes, u"rapport.vrp"_qs);
        ADD_FAILURE() << label << ": accepted";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(u"Le rapport d'impression rapport.vrp est illisible"_qs))
            << label << ": " << e.what();
    }
}

TEST(PreparedFile, EveryTruncationIsRefused) {
    const QByteArray bytes = SavePages(Sample());
    for (qsizetype n = 0; n < bytes.size(); ++n) ExpectRefused(bytes.left(n), "truncated");
}

TEST(PreparedFile, ForgedAndForeignFilesAreRefused) {
    const QByteArray good = SavePages(Sample());
    const qsizetype body = QByteArrayLiteral("VELMORA-PAGES\n").size();
    auto patched = [&](qsizetype at, const QByteArray& with) {
        QByteArray b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    ExpectRefused(QByteArrayLiteral("%PDF-1.4"), "foreign");
    ExpectRefused(patched(body, QByteArray("\0\0\0\x02", 4)), "version");
    ExpectRefused(good + "x", "trailing");
    // The page count (after version and the name "RepBook") forged huge.
    ExpectRefused(patched(body + 4 + 4 + 7, QByteArray("\x7f\xff\xff\xff", 4)), "pages");
    // The first page's item count forged past what is left.
    ExpectRefused(patched(body + 4 + 4 + 7 + 4 + 16, QByteArray("\x00\x0f\xff\xff", 4)), "items");
    // The first item's tag, then its x as NaN.
    ExpectRefused(patched(body + 4 + 4 + 7 + 4 + 16 + 4, QByteArray("\x09", 1)), "tag");
    ExpectRefused(patched(body + 4 + 4 + 7 + 4 + 16 + 4 + 1, QByteArray("\x7f\xf8\0\0\0\0\0\0", 8)),
                  "nan");
    // Random bytes after a valid head: never a crash.
    quint32 seed = 12345;
    for (int round = 0; round < 300; ++round) {
        QByteArray b = good;
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1103515245u + 12345u;
            b[body + qsizetype(seed % quint32(b.size() - body))] = char(seed >> 16);
        }
        try {
            LoadPages(b, u"rapport.vrp"_qs);
        } catch (const Error&) {
        }
    }
}

TEST(PreparedFile, PdfHoldsTheTextAsText) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"r.pdf"_qs);
    ExportPdf(Sample(), pdf);
    QProcess p;
    p.start(u"pdftotext"_qs, {pdf, u"-"_qs});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(u"Carnet d'adresses été"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"note"_qs)) << text.toStdString();
    EXPECT_EQ(text.count(u'\f'), 2);  // two pages
}

}  // namespace
}  // namespace velmora::report
