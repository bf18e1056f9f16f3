#pragma once

// Colours kept as the system's colour integers: red in the low byte, green in
// the middle byte, blue in the high byte (33023 is orange).

#include <QColor>

namespace velmora::desktop {

constexpr QRgb WinColorRgb(unsigned value) {
    return qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
inline QColor WinColor(unsigned value) { return QColor(WinColorRgb(value)); }

}  // namespace velmora::desktop
