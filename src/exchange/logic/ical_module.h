#pragma once

// The iCalendar module (ical_codec.h), velmora-ical.so beside the
// executable, loaded on the first export or import and kept for the run.

#include <QString>

namespace velmora::exchange {

namespace ical {
class Codec;
}

// The module's codec, loaded at the first call. A module missing, not
// loadable, without the entry or of another version throws Error with the
// French cause, and the next call tries again (a module installed since
// then is taken).
const ical::Codec& IcalCodec();

// The module beside the running executable.
QString DefaultIcalModulePath();
// The module used from now on (empty: the default); one already loaded is
// left, its codec no longer handed out.
void SetIcalModulePath(const QString& path);

}  // namespace velmora::exchange
