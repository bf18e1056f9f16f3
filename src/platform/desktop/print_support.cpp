#include "platform/desktop/print_support.h"

#include <QCoreApplication>

#include "common/error.h"
#include "platform/files/module_entry.h"

namespace velmora::desktop {

namespace {

struct ModuleState {
    QString path;
    const PrinterFactory* factory = nullptr;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

const PrinterFactory& Factory() {
    ModuleState& state = State();
    if (state.factory != nullptr) return *state.factory;
    const QString path = state.path.isEmpty() ? DefaultPrintModulePath() : state.path;
    const files::ModuleEntry found = files::LoadModuleEntry(path, kPrintModuleEntry);
    switch (found.fault) {
        case files::ModuleFault::Missing:
            throw Error(print_texts::ModuleMissing(path));
        case files::ModuleFault::NotLoaded:
            throw Error(print_texts::ModuleNotLoaded(path, found.why));
        case files::ModuleFault::NoEntry:
            throw Error(print_texts::NotThePrintModule(path));
        case files::ModuleFault::None:
            break;
    }
    // The module's code and Qt Print Support stay for the run.
    state.factory = reinterpret_cast<PrintModuleEntry>(found.entry)(kPrintModuleVersion);
    if (state.factory == nullptr) throw Error(print_texts::ModuleOtherVersion(path));
    return *state.factory;
}

}  // namespace

QString DefaultPrintModulePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-print.so");
}

void SetPrintModulePath(const QString& path) {
    State().path = path;
    State().factory = nullptr;
}

std::unique_ptr<Printer> NewPrinter() { return Factory().newPrinter(); }

}  // namespace velmora::desktop
