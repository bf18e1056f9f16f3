// velmora-sound-probe.so: a sound module that plays nothing and counts what
// it is asked to play, read back through SoundProbe (sound_probe.h).

#include <QtGlobal>

#include "platform/desktop/sound_player.h"

namespace {

int plays = 0;
int lastRate = 0;
qsizetype lastSize = 0;

class Probe final : public velmora::desktop::SoundPlayer {
public:
    bool play(const QByteArray& samples, int sampleRate) override {
        ++plays;
        lastRate = sampleRate;
        lastSize = samples.size();
        playing_ = true;
        return true;
    }
    bool isPlaying() const override { return playing_; }

private:
    bool playing_ = false;
};

}  // namespace

extern "C" Q_DECL_EXPORT velmora::desktop::SoundPlayer* velmora_sound_player(int version) {
    if (version != velmora::desktop::kSoundModuleVersion) return nullptr;
    return new Probe;
}

extern "C" Q_DECL_EXPORT int velmora_sound_probe_plays() { return plays; }
extern "C" Q_DECL_EXPORT int velmora_sound_probe_rate() { return lastRate; }
extern "C" Q_DECL_EXPORT qsizetype velmora_sound_probe_size() { return lastSize; }
