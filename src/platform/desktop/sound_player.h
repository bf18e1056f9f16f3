#pragma once

// What the sound module (src/platform/sound, velmora-sound.so beside the
// executable) gives the program: one player of raw samples. The module alone
// links Qt Multimedia, whose twenty-odd libraries would otherwise load at
// every start for a sound heard only at a reminder; AlarmSound loads it on
// first use.

#include <QByteArray>

namespace velmora::desktop {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts 8-bit unsigned mono samples and returns at once; a sound still
    // playing starts again. False when nothing plays (no device, or a device
    // that refuses the format).
    virtual bool play(const QByteArray& samples, int sampleRate) = 0;
    virtual bool isPlaying() const = 0;
};

// The module's one entry: `extern "C" SoundPlayer* velmora_sound_player(int)`.
// It answers nullptr to another version, so a module left by an older
// install stays silent instead of being called through a changed interface.
inline constexpr char kSoundModuleEntry[] = "velmora_sound_player";
inline constexpr int kSoundModuleVersion = 1;
using SoundModuleEntry = SoundPlayer* (*)(int version);

}  // namespace velmora::desktop
