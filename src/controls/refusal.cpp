#include "controls/refusal.h"

#include <QMessageBox>
#include <QWidget>

#include "controls/dataaware_texts.h"

namespace velmora::dataaware {

void ShowRefusal(QWidget* control, const QString& message) {
    QMessageBox::warning(control ? control->window() : nullptr, texts::RefusalTitle(), message);
}

}  // namespace velmora::dataaware
