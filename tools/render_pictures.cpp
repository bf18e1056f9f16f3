// Draws the pictures of the program's first frame at the sizes the window
// draws them and writes them as a C++ source (the build's
// prerendered_pictures.cpp), so the program starts without drawing them.
//   velmora-render-pictures OUT.cpp RESOURCES_FOLDER (NAME WIDTH HEIGHT)...
// NAME is the picture's path in the resources ("skin/skin.svg").
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "app/ui/render_svg.h"

int main(int argc, char** argv) {
    if (argc < 3 || (argc - 3) % 3 != 0) {
        std::fputs("usage: velmora-render-pictures OUT.cpp RESOURCES (NAME WIDTH HEIGHT)...\n",
                   stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    static const char hex[] = "0123456789abcdef";
    QByteArray out =
        "// Drawn at build time by velmora-render-pictures: do not edit.\n"
        "#include \"app/ui/prerendered_pictures.h\"\n\nnamespace velmora {\n\n"
        "const PrerenderedPicture kPrerenderedPictures[] = {\n";
    int count = 0;
    for (int a = 3; a + 2 < argc; a += 3, ++count) {
        const QByteArray name(argv[a]);
        const QSize size(QByteArray(argv[a + 1]).toInt(), QByteArray(argv[a + 2]).toInt());
        const QImage image = velmora::RenderSvg(folder + u'/' + QString::fromLocal8Bit(name), size);
        if (image.isNull() || image.size() != size || image.bytesPerLine() != size.width() * 4) {
            std::fprintf(stderr, "velmora-render-pictures: %s could not be drawn\n", argv[a]);
            return 1;
        }
        out += "    {\":/" + name + "\", " + QByteArray::number(size.width()) + ", " +
               QByteArray::number(size.height()) + ",\n";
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
        out += "    },\n";
    }
    out += "};\nconst int kPrerenderedPictureCount = " + QByteArray::number(count) +
           ";\n\n}  // namespace velmora\n";
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fputs("velmora-render-pictures: the source could not be written\n", stderr);
        return 1;
    }
    return 0;
}
