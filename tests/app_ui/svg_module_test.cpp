// The picture module loaded on first use: it draws what RenderSvg draws, and
// without a usable module a picture stays transparent, one French line says
// why, and the program runs on.

#include "app/ui/svg_module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "app/ui/prerendered_pictures.h"
#include "app/ui/render_svg.h"
#include "support/broken_modules.h"

namespace velmora {
namespace {

using namespace Qt::StringLiterals;

// Puts the built module back whatever the test did.
struct ModuleRestorer {
    ~ModuleRestorer() { SetSvgModulePath(QStringLiteral(VELMORA_SVG_MODULE)); }
};

// What `draw` writes on standard error.
QString StandardError(const std::function<void()>& draw) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(u"err"_qs));
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* file = std::fopen(path.constData(), "w");
    dup2(fileno(file), 2);
    draw();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(file);
    QFile f(QString::fromLocal8Bit(path));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : u"<absent>"_qs;
}

bool Transparent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0) return false;
    return true;
}

TEST(SvgModule, DrawsWhatRenderSvgDraws) {
    for (const QSize size : {QSize(84, 472), QSize(37, 5), QSize(160, 144)}) {
        const QImage drawn = RenderSvgThroughModule(u":/skin/star_panel.svg"_qs, size);
        const QImage direct = RenderSvg(u":/skin/star_panel.svg"_qs, size);
        EXPECT_EQ(drawn.format(), direct.format());
        EXPECT_TRUE(drawn == direct) << size.width();
        EXPECT_FALSE(Transparent(drawn));
    }
    // A size not drawn at build time is drawn through the module.
    EXPECT_TRUE(PrerenderedSvg(u":/buttons/today.svg"_qs, {56, 56}).isNull());
    EXPECT_TRUE(DrawSvg(u":/buttons/today.svg"_qs, {56, 56}) ==
                RenderSvg(u":/buttons/today.svg"_qs, {56, 56}));
    EXPECT_EQ(DefaultSvgModulePath(),
              QCoreApplication::applicationDirPath() + u"/velmora-svg.so"_qs);
}

TEST(SvgModule, WithoutAUsableModuleAPictureStaysTransparentAndOneLineSaysWhy) {
    ModuleRestorer restorer;
    const velmora::testing::BrokenModules broken(u"velmora-svg.so"_qs);
    ASSERT_TRUE(broken.ready);
    const QString& missing = broken.missing;
    const QString& garbage = broken.garbage;
    const QString& noEntry = broken.noEntry;
    const struct {
        QString module;
        QString said;
    } cases[] = {
        {missing, u"velmora: images absentes, le module "_qs + missing + u" est introuvable\n"_qs},
        {garbage,
         u"velmora: images absentes, le module "_qs + garbage + u" ne se charge pas : "_qs},
        {noEntry,
         u"velmora: images absentes, "_qs + noEntry + u" n'est pas le module d'images\n"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module.toStdString());
        SetSvgModulePath(c.module);
        QImage first, second;
        const QString said = StandardError([&] {
            first = DrawSvg(u":/buttons/today.svg"_qs, {56, 56});
            second = DrawSvg(u":/skin/star_panel.svg"_qs, {10, 20});
        });
        EXPECT_TRUE(said.startsWith(c.said)) << qPrintable(said);
        EXPECT_EQ(said.count(u'\n'), 1) << qPrintable(said);  // once, not per picture
        EXPECT_EQ(first.size(), QSize(56, 56));
        EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(Transparent(first));
        EXPECT_EQ(second.size(), QSize(10, 20));
        EXPECT_TRUE(Transparent(second));
        // The pictures drawn at build time need no module.
        EXPECT_FALSE(Transparent(DrawSvg(u":/skin/skin.svg"_qs, {800, 600})));
    }
}

}  // namespace
}  // namespace velmora
