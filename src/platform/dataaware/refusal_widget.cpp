#include "platform/dataaware/refusal_widget.h"

#include <QMessageBox>
#include <QWidget>

#include "platform/dataaware/dataaware_texts.h"

namespace velmora::dataaware {

void ShowRefusal(QWidget* control, const QString& message) {
    QMessageBox::warning(control ? control->window() : nullptr, texts::RefusalTitle(), message);
}

}  // namespace velmora::dataaware
