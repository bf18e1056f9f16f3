#include "exchange/logic/ical_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "common/error.h"
#include "exchange/logic/exchange_texts.h"
#include "exchange/logic/ical_codec.h"

namespace velmora::exchange {

namespace {

struct ModuleState {
    QString path;
    const ical::Codec* codec = nullptr;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

}  // namespace

QString DefaultIcalModulePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-ical.so");
}

void SetIcalModulePath(const QString& path) {
    State().path = path;
    State().codec = nullptr;
}

const ical::Codec& IcalCodec() {
    ModuleState& state = State();
    if (state.codec != nullptr) return *state.codec;
    const QString path = state.path.isEmpty() ? DefaultIcalModulePath() : state.path;
    // Only this file: QLibrary would otherwise try other names and folders.
    if (!QFileInfo(path).isFile()) throw Error(texts::IcalModuleMissing(path));
    // Never unloaded: the codec's code and libical stay for the run.
    QLibrary library(path);
    if (!library.load()) throw Error(texts::IcalModuleNotLoaded(path, library.errorString()));
    const auto entry =
        reinterpret_cast<ical::IcalModuleEntry>(library.resolve(ical::kIcalModuleEntry));
    if (!entry) throw Error(texts::NotTheIcalModule(path));
    state.codec = entry(ical::kIcalModuleVersion);
    if (state.codec == nullptr) throw Error(texts::IcalModuleOtherVersion(path));
    return *state.codec;
}

}  // namespace velmora::exchange
