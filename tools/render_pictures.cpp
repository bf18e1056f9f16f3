// Draws the pictures of the program's first frame at the sizes the window
// draws them and writes them as a C++ source (the build's
// prerendered_pictures.cpp), so the program starts without drawing them.
//   velmora-render-pictures OUT.cpp RESOURCES_FOLDER (NAME WIDTH HEIGHT)...
//                           [--shape NAME...] [--qt QT_PICTURE...]
// NAME is the picture's path in the resources ("skin/skin.svg"). A picture
// named after --shape is a window's ground: its window shape is stored with
// it (app/logic/picture_shape.h), so the window need not find it. A
// QT_PICTURE is one of Qt's own style pictures
// (":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), written
// decoded as a QPixmap holds it, with the resource's size and time.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <cstdio>
#include <cstring>

#include "app/logic/picture_shape.h"
#include "app/ui/render_svg.h"

namespace {

// The picture's bytes as string literals, a row a line.
void AppendPixels(QByteArray& out, const QImage& image) {
    static const char hex[] = "0123456789abcdef";
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        out += "     \"";
        for (qsizetype x = 0; x < image.bytesPerLine(); ++x) {
            out += "\\x";
            out += hex[line[x] >> 4];
            out += hex[line[x] & 15];
        }
        out += "\"\n";
    }
}

// Bytes as string literals, 64 a line.
void AppendBytes(QByteArray& out, const QByteArray& bytes) {
    static const char hex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < bytes.size(); i += 64) {
        out += "     \"";
        for (qsizetype j = i; j < qMin(bytes.size(), i + 64); ++j) {
            const auto byte = uchar(bytes[j]);
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
        out += "\"\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    int svgEnd = 3;
    while (svgEnd < argc && std::strncmp(argv[svgEnd], "--", 2) != 0) ++svgEnd;
    QList<QByteArray> shapes;
    QList<QByteArray> qtPictures;
    bool usage = argc < 3 || (svgEnd - 3) % 3 != 0;
    QList<QByteArray>* list = nullptr;
    for (int a = svgEnd; a < argc && !usage; ++a) {
        if (std::strcmp(argv[a], "--shape") == 0)
            list = &shapes;
        else if (std::strcmp(argv[a], "--qt") == 0)
            list = &qtPictures;
        else if (list && std::strncmp(argv[a], "--", 2) != 0)
            list->append(argv[a]);
        else
            usage = true;
    }
    if (usage) {
        std::fputs(
            "usage: velmora-render-pictures OUT.cpp RESOURCES (NAME WIDTH HEIGHT)..."
            " [--shape NAME...] [--qt QT_PICTURE...]\n",
            stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt Widgets' own resources (its style pictures) are there with it.
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QByteArray out =
        "// Drawn at build time by velmora-render-pictures: do not edit.\n"
        "#include \"app/ui/prerendered_pictures.h\"\n\nnamespace velmora {\n\n"
        "const PrerenderedPicture kPrerenderedPictures[] = {\n";
    int count = 0;
    for (int a = 3; a + 2 < svgEnd; a += 3, ++count) {
        const QByteArray name(argv[a]);
        const QSize size(QByteArray(argv[a + 1]).toInt(), QByteArray(argv[a + 2]).toInt());
        const QImage image = velmora::RenderSvg(folder + u'/' + QString::fromLocal8Bit(name), size);
        if (image.isNull() || image.size() != size || image.bytesPerLine() != size.width() * 4) {
            std::fprintf(stderr, "velmora-render-pictures: %s could not be drawn\n", argv[a]);
            return 1;
        }
        out += "    {\":/" + name + "\", " + QByteArray::number(size.width()) + ", " +
               QByteArray::number(size.height()) + ",\n";
        AppendPixels(out, image);
        out += "     , " + QByteArray::number(velmora::PictureFingerprint(image)) + "ull,\n";
        if (shapes.removeAll(name) > 0) {
            const QByteArray shape = velmora::StoreShape(velmora::ShapeOf(image), image);
            AppendBytes(out, shape);
            out += "     , " + QByteArray::number(shape.size()) + "},\n";
        } else {
            out += "     nullptr, 0},\n";
        }
    }
    if (!shapes.isEmpty()) {
        std::fprintf(stderr, "velmora-render-pictures: %s is not among the pictures\n",
                     shapes.first().constData());
        return 1;
    }
    out += "};\nconst int kPrerenderedPictureCount = " + QByteArray::number(count) + ";\n\n";

    // Qt's style pictures, as QPixmap(resource) decodes them.
    out += "const QtStylePicture kQtStylePictures[] = {\n";
    int styleCount = 0;
    for (const QByteArray& name : qtPictures) {
        ++styleCount;
        const QString resource = QString::fromLocal8Bit(name);
        const QFileInfo info(resource);
        const QImage image = QPixmap(resource).toImage();
        if (!info.exists() || image.isNull() ||
            (image.format() != QImage::Format_ARGB32_Premultiplied &&
             image.format() != QImage::Format_RGB32) ||
            image.bytesPerLine() != image.width() * 4) {
            std::fprintf(stderr, "velmora-render-pictures: %s could not be read\n",
                         name.constData());
            return 1;
        }
        out += "    {\"" + name + "\", " + QByteArray::number(info.size()) + ", " +
               QByteArray::number(info.lastModified().toSecsSinceEpoch()) + ", " +
               (image.format() == QImage::Format_RGB32 ? "false" : "true") + ", " +
               QByteArray::number(image.width()) + ", " + QByteArray::number(image.height()) +
               ",\n";
        AppendPixels(out, image);
        out += "    },\n";
    }
    // An empty array is not C++: a last entry that names nothing.
    if (styleCount == 0) out += "    {\"\", 0, 0, false, 0, 0, \"\"},\n";
    out += "};\nconst int kQtStylePictureCount = " + QByteArray::number(styleCount) +
           ";\n\n}  // namespace velmora\n";
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fputs("velmora-render-pictures: the source could not be written\n", stderr);
        return 1;
    }
    return 0;
}
