#include "app/ui/velmora_application.h"

#include <QMessageBox>

#include "app/logic/error_guard.h"
#include "app/logic/shell_texts.h"

namespace velmora {

VelmoraApplication::VelmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VelmoraApplication::notify(QObject* receiver, QEvent* event) {
    return RunGuarded([&] { return QApplication::notify(receiver, event); },
                      [this](const QString& message) {
                          // An error raised while the box is up is not boxed again.
                          if (showingError_) return;
                          showingError_ = true;
                          QMessageBox::critical(nullptr, shell_texts::ErrorCaption(), message);
                          showingError_ = false;
                      },
                      false);
}

}  // namespace velmora
