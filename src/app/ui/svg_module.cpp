#include "app/ui/svg_module.h"

#include <QCoreApplication>
#include <cstdio>

#include "platform/files/module_entry.h"

namespace velmora {

namespace {

struct ModuleState {
    QString path;
    bool tried = false;
    SvgDrawing draw = nullptr;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

void Warn(const QString& text) { std::fprintf(stderr, "velmora: %s\n", qUtf8Printable(text)); }

SvgDrawing Drawing() {
    ModuleState& state = State();
    if (state.tried) return state.draw;
    state.tried = true;
    const QString path = state.path.isEmpty() ? DefaultSvgModulePath() : state.path;
    const files::ModuleEntry found = files::LoadModuleEntry(path, kSvgModuleEntry);
    switch (found.fault) {
        case files::ModuleFault::Missing:
            Warn(QStringLiteral("images absentes, le module %1 est introuvable").arg(path));
            return nullptr;
        case files::ModuleFault::NotLoaded:
            Warn(QStringLiteral("images absentes, le module %1 ne se charge pas : %2")
                     .arg(path, found.why));
            return nullptr;
        case files::ModuleFault::NoEntry:
            Warn(QStringLiteral("images absentes, %1 n'est pas le module d'images").arg(path));
            return nullptr;
        case files::ModuleFault::None:
            break;
    }
    // The module's code and Qt Svg stay for the run.
    state.draw = reinterpret_cast<SvgModuleEntry>(found.entry)(kSvgModuleVersion);
    if (state.draw == nullptr)
        Warn(QStringLiteral("images absentes, le module %1 est d'une autre version").arg(path));
    return state.draw;
}

}  // namespace

QString DefaultSvgModulePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-svg.so");
}

void SetSvgModulePath(const QString& path) { State() = {.path = path}; }

QImage RenderSvgThroughModule(const QString& svgFile, QSize pixels) {
    if (const SvgDrawing draw = Drawing()) return draw(svgFile, pixels);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace velmora
