#pragma once

// A module that stands beside the program (the alarm's sound player, the
// iCalendar codec), loaded on first use and never unloaded: its code stays
// for the run. Only the named file is tried: QLibrary would otherwise try
// other names and folders. Each caller words its own faults and checks the
// version through the entry it gets.

#include <QString>

namespace velmora::files {

enum class ModuleFault { None, Missing, NotLoaded, NoEntry };

struct ModuleEntry {
    void* entry = nullptr;  // the symbol, when fault is None
    ModuleFault fault = ModuleFault::None;
    QString why;  // the loader's words, for NotLoaded
};

ModuleEntry LoadModuleEntry(const QString& path, const char* symbol);

}  // namespace velmora::files
