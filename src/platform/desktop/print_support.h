#pragma once

// The print module (printer.h), velmora-print.so beside the executable,
// loaded at the first print or preview and kept for the run.

#include <QString>
#include <memory>

#include "platform/desktop/printer.h"

namespace velmora::desktop {

// A new printer of the module, loaded at the first call. A module missing,
// not loadable, without the entry or of another version throws Error with
// the French cause, and the next call tries again (a module installed since
// then is taken).
std::unique_ptr<Printer> NewPrinter();

// The module beside the running executable.
QString DefaultPrintModulePath();
// The module used from now on (empty: the default); one already loaded is
// left, its printers no longer handed out.
void SetPrintModulePath(const QString& path);

namespace print_texts {

inline QString ModuleMissing(const QString& path) {
    return QStringLiteral(
               "Le module d'impression « %1 » est introuvable : rien ne peut être imprimé. "
               "Réinstallez Velmora.")
        .arg(path);
}
inline QString ModuleNotLoaded(const QString& path, const QString& cause) {
    return QStringLiteral(
               "Le module d'impression « %1 » ne peut pas être chargé (%2) : rien ne peut être "
               "imprimé. Réinstallez Velmora.")
        .arg(path, cause);
}
inline QString NotThePrintModule(const QString& path) {
    return QStringLiteral(
               "« %1 » n'est pas le module d'impression de Velmora : rien ne peut être imprimé. "
               "Réinstallez Velmora.")
        .arg(path);
}
inline QString ModuleOtherVersion(const QString& path) {
    return QStringLiteral(
               "Le module d'impression « %1 » est d'une autre version de Velmora : rien ne peut "
               "être imprimé. Réinstallez Velmora.")
        .arg(path);
}

}  // namespace print_texts

}  // namespace velmora::desktop
