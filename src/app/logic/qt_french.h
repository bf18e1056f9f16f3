#pragma once

// Qt's own texts (file and print dialogs, an edit's context menu, the
// standard buttons) in French, as the rest of the program.

class QCoreApplication;

namespace velmora {

// Installs Qt's French translation on the application. Returns false, and
// changes nothing, when the system has no such translation (Qt's texts then
// stay in English; nothing else depends on them).
bool InstallQtFrench(QCoreApplication& app);

}  // namespace velmora
