#pragma once

// Prepared pages: what a report gives once its bands have been laid out,
// as a list of drawing items per page in millimetres. The same items are
// drawn on the preview, on a printer and into a PDF (text as text), and
// are saved to a file and loaded again.

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

#include "platform/report/report_template.h"

class QPainter;
class QTextDocument;

namespace velmora::report {

struct TextItem {
    QRectF rect;
    QString text;
    TextStyle style;
    QColor fill;
    double frame = 0;
    QColor frameColor = Qt::black;
};

struct ImageItem {
    QRectF rect;
    QImage image;  // drawn scaled to fit, centred, its proportions kept
    double frame = 0;
    QColor frameColor = Qt::black;
};

struct LineItem {
    QLineF line;
    double pen = 0.3;
    QColor color = Qt::black;
};

enum class BoxKind { Rect, RoundRect, Ellipse, Triangle, Diamond, Star };

struct BoxItem {
    BoxKind kind = BoxKind::Rect;
    QRectF rect;
    double pen = 0.3;
    QColor color = Qt::black;
    QColor fill;  // invalid: not filled
    double radius = 3;
};

struct RichTextItem {
    QRectF rect;
    QString memo;  // RTF or plain text, as the memo field holds it
    QColor fill;
    double frame = 0;
    QColor frameColor = Qt::black;
    // The memo read once, at its first drawing.
    mutable std::shared_ptr<QTextDocument> document;
};

using Item = std::variant<TextItem, ImageItem, LineItem, BoxItem, RichTextItem>;

struct PreparedPage {
    QSizeF size{210, 297};  // mm
    std::vector<Item> items;
};

struct PreparedReport {
    QString name;
    std::vector<PreparedPage> pages;
};

// Draws the page into `target` (device coordinates of the painter, the
// whole page mapped onto it). The painter's state is restored after.
void DrawPage(QPainter& painter, const PreparedPage& page, const QRectF& target);

// The text of every text item of a page, in drawing order, one per line.
QString PageText(const PreparedPage& page);

// Saved reports: a versioned binary file (see docs/report-templates.md),
// written whole through a temporary file. The loader is a parser of
// untrusted input: limits on every count, size and value, a clear French
// error naming the file on anything else.
inline constexpr quint32 kPagesFormatVersion = 1;
inline constexpr qsizetype kMaxPagesFileBytes = 256 * 1024 * 1024;
inline constexpr int kMaxPages = 10'000;
inline constexpr int kMaxItemsPerPage = 200'000;
inline constexpr int kMaxImagePixels = 6000 * 6000;

QByteArray SavePages(const PreparedReport& report);
PreparedReport LoadPages(const QByteArray& bytes, const QString& sourceName);
void SavePagesFile(const PreparedReport& report, const QString& path);
PreparedReport LoadPagesFile(const QString& path);

// A PDF of every page at the page's own size, its text selectable.
QByteArray PdfOf(const PreparedReport& report);
void ExportPdf(const PreparedReport& report, const QString& path);

}  // namespace velmora::report
