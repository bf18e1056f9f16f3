// Draws the pictures of the program's first frame at the sizes the window
// draws them and writes them as a C++ source (the build's
// prerendered_pictures.cpp), so the program starts without drawing them.
//   velmora-render-pictures OUT.cpp RESOURCES_FOLDER (NAME WIDTH HEIGHT)...
//                           [--qt QT_PICTURE...]
// NAME is the picture's path in the resources ("skin/skin.svg"). A
// QT_PICTURE is one of Qt's own style pictures
// (":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), written
// decoded as a QPixmap holds it, with the resource's size and time.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <cstdio>
#include <cstring>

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

}  // namespace

int main(int argc, char** argv) {
    int svgEnd = 3;
    while (svgEnd < argc && std::strcmp(argv[svgEnd], "--qt") != 0) ++svgEnd;
    if (argc < 3 || (svgEnd - 3) % 3 != 0) {
        std::fputs(
            "usage: velmora-render-pictures OUT.cpp RESOURCES (NAME WIDTH HEIGHT)..."
            " [--qt QT_PICTURE...]\n",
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
        out += "    },\n";
    }
    out += "};\nconst int kPrerenderedPictureCount = " + QByteArray::number(count) + ";\n\n";

    // Qt's style pictures, as QPixmap(resource) decodes them.
    out += "const QtStylePicture kQtStylePictures[] = {\n";
    int styleCount = 0;
    for (int a = svgEnd + 1; a < argc; ++a, ++styleCount) {
        const QString resource = QString::fromLocal8Bit(argv[a]);
        const QFileInfo info(resource);
        const QImage image = QPixmap(resource).toImage();
        if (!info.exists() || image.isNull() ||
            (image.format() != QImage::Format_ARGB32_Premultiplied &&
             image.format() != QImage::Format_RGB32) ||
            image.bytesPerLine() != image.width() * 4) {
            std::fprintf(stderr, "velmora-render-pictures: %s could not be read\n", argv[a]);
            return 1;
        }
        out += "    {\"" + QByteArray(argv[a]) + "\", " + QByteArray::number(info.size()) + ", " +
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
