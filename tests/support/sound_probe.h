#pragma once

// The test sound module (sound_probe.cpp): give its path to an AlarmSound,
// then read what it was asked to play. The counts are for the whole test
// program: compare them before and after.

#include <QLibrary>
#include <QString>

namespace velmora::testing {

struct SoundProbe {
    static QString path() { return QStringLiteral(VELMORA_SOUND_PROBE); }
    static int plays() { return Read<int>("velmora_sound_probe_plays"); }
    static int lastRate() { return Read<int>("velmora_sound_probe_rate"); }
    static qsizetype lastSize() { return Read<qsizetype>("velmora_sound_probe_size"); }

private:
    template <typename T>
    static T Read(const char* name) {
        QLibrary library(path());
        const auto get = reinterpret_cast<T (*)()>(library.resolve(name));
        return get ? get() : T(-1);
    }
};

}  // namespace velmora::testing
