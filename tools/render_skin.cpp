// Draws the main window's skin at its size and writes it as a C++ source
// (the build's skin_pixels.cpp), so the program starts without drawing it.
//   velmora-render-skin SKIN.svg WIDTH HEIGHT OUT.cpp
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "app/ui/render_svg.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: velmora-render-skin SKIN.svg WIDTH HEIGHT OUT.cpp\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QSize size(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    const QImage image = velmora::RenderSvg(QString::fromLocal8Bit(argv[1]), size);
    if (image.isNull() || image.size() != size) {
        std::fputs("velmora-render-skin: the skin could not be drawn\n", stderr);
        return 1;
    }
    QByteArray out;
    out +=
        "// Drawn at build time by velmora-render-skin: do not edit.\n"
        "#include \"app/ui/skin_pixels.h\"\n\nnamespace velmora {\n\n"
        "const PrerenderedSkin kPrerenderedSkin{" +
        QByteArray::number(size.width()) + ", " + QByteArray::number(size.height()) + ",\n";
    static const char hex[] = "0123456789abcdef";
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = image.constScanLine(y);
        out += '"';
        for (qsizetype x = 0; x < image.bytesPerLine(); ++x) {
            out += "\\x";
            out += hex[line[x] >> 4];
            out += hex[line[x] & 15];
        }
        out += "\"\n";
    }
    out += "};\n\n}  // namespace velmora\n";
    QFile file(QString::fromLocal8Bit(argv[4]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fputs("velmora-render-skin: the source could not be written\n", stderr);
        return 1;
    }
    return 0;
}
