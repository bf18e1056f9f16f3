#pragma once

// The one way the data-aware controls tell the user a value was refused:
// a warning box over the control's window. The record stays in edit.

#include <QString>

class QWidget;

namespace velmora::dataaware {

void ShowRefusal(QWidget* control, const QString& message);

}  // namespace velmora::dataaware
