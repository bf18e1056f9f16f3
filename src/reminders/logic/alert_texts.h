#pragma once

// The alert window's own texts.

#include <QString>

namespace velmora::reminders::texts {

inline QString Yes() { return QStringLiteral("Oui"); }
inline QString No() { return QStringLiteral("Non"); }
inline QString Ok() { return QStringLiteral("OK"); }
// The label's caption until a caller sets one.
inline QString Placeholder() { return QStringLiteral("...."); }
// The ticker's own defaults.
inline QString TickerCaption() { return QStringLiteral("Velmora"); }
inline QString TickerVersion() { return QStringLiteral("1.0"); }

}  // namespace velmora::reminders::texts
