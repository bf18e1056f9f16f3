#include "exchange/logic/ical_module.h"

#include <QCoreApplication>

#include "common/error.h"
#include "exchange/logic/exchange_texts.h"
#include "exchange/logic/ical_codec.h"
#include "platform/files/module_entry.h"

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
    const files::ModuleEntry found = files::LoadModuleEntry(path, ical::kIcalModuleEntry);
    switch (found.fault) {
        case files::ModuleFault::Missing:
            throw Error(texts::IcalModuleMissing(path));
        case files::ModuleFault::NotLoaded:
            throw Error(texts::IcalModuleNotLoaded(path, found.why));
        case files::ModuleFault::NoEntry:
            throw Error(texts::NotTheIcalModule(path));
        case files::ModuleFault::None:
            break;
    }
    // The codec's code and libical stay for the run.
    const auto entry = reinterpret_cast<ical::IcalModuleEntry>(found.entry);
    state.codec = entry(ical::kIcalModuleVersion);
    if (state.codec == nullptr) throw Error(texts::IcalModuleOtherVersion(path));
    return *state.codec;
}

}  // namespace velmora::exchange
