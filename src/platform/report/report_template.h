#pragma once

// A banded report template: the page, the bands and the objects of each
// band, read from the text format described in docs/report-templates.md.
//
// Templates lie in the data folder, where a user may edit or replace them:
// the reader has limits (size, lines, objects, geometry) and fails with a
// French message naming the file and the line, never a crash.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace velmora::report {

inline constexpr int kTemplateVersion = 1;
inline constexpr qsizetype kMaxTemplateBytes = 1024 * 1024;
inline constexpr int kMaxTemplateLines = 20'000;
inline constexpr int kMaxObjectsPerBand = 2'000;
inline constexpr double kMaxMillimetres = 2'000.0;

enum class BandKind { Title, PageHeader, MasterData, PageFooter, Summary };
enum class ObjectKind { Text, Picture, Line, Rect, RoundRect, Shape, RichText };
enum class ShapeKind { Ellipse, Triangle, Diamond, Star };

struct TextStyle {
    QString family = QStringLiteral("Liberation Sans");
    double size = 10.0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    int align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;        // millimetres from the band's top-left corner; a line
                        // runs from rect's top-left to its bottom-right
    QStringList lines;  // the object's text as written, expressions unexpanded
    TextStyle style;
    QColor fill;       // invalid: not filled
    double frame = 0;  // frame (or line, or outline) width in mm, 0: none
    QColor frameColor = Qt::black;
    double radius = 3;  // rounded rectangles, mm
    ShapeKind shape = ShapeKind::Ellipse;
    QString field;   // rich text: the memo field shown
    QImage picture;  // pictures: set by the enter-rect callback
    int line = 0;    // line of the template, for messages
};

struct Band {
    BandKind kind = BandKind::MasterData;
    double height = 0;        // mm
    bool breakAfter = false;  // data bands: a new page after each record
    std::vector<ReportObject> objects;
    int line = 0;
};

struct ReportTemplate {
    QString name;               // the file's base name
    QSizeF pageSize{210, 297};  // mm
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    std::vector<Band> bands;

    const Band* band(BandKind kind) const;  // the first of that kind, or nullptr
};

// Throws velmora::Error "Modèle d'impression <source>, ligne <n> : <why>".
ReportTemplate ParseTemplate(const QByteArray& text, const QString& sourceName);
// Reads the file; throws Error naming it when it cannot be read or parsed.
ReportTemplate LoadTemplate(const QString& path);

}  // namespace velmora::report
