#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::store {

// The text of a delivered template by its base name (any case), empty for
// an unknown name.
QByteArray DeliveredTemplateText(const QString& baseName);

}  // namespace velmora::store
