#include "platform/files/module_entry.h"

#include <QFileInfo>
#include <QLibrary>

namespace velmora::files {

ModuleEntry LoadModuleEntry(const QString& path, const char* symbol) {
    if (!QFileInfo(path).isFile()) return {.fault = ModuleFault::Missing};
    QLibrary library(path);
    if (!library.load()) return {.fault = ModuleFault::NotLoaded, .why = library.errorString()};
    void* entry = reinterpret_cast<void*>(library.resolve(symbol));
    if (entry == nullptr) return {.fault = ModuleFault::NoEntry};
    return {.entry = entry};
}

}  // namespace velmora::files
