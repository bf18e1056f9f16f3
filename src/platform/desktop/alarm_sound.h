#pragma once

// PlayAlarmSound: the "Coq" call played from memory, asynchronously, by the
// sound module loaded on first use (sound_player.h). Without the module (not
// installed, unreadable, of another version) or without a sound device
// nothing plays and nothing fails; nothing waits for the end.

#include <QString>
#include <memory>

namespace velmora::desktop {

class SoundPlayer;

class AlarmSound {
public:
    // `modulePath` empty: velmora-sound.so beside the executable.
    explicit AlarmSound(QString modulePath = {});
    ~AlarmSound();
    AlarmSound(const AlarmSound&) = delete;
    AlarmSound& operator=(const AlarmSound&) = delete;

    // The module beside the running executable.
    static QString DefaultModulePath();
    // Another module (tests); the current player goes and the new module is
    // loaded at the next call.
    void setModulePath(const QString& path);

    // Starts the call and returns at once; a call already sounding restarts.
    // False when nothing plays.
    bool PlayAlarmSound();
    bool isPlaying() const;
    // Loads the module once; whether it gave a player.
    bool moduleReady();

private:
    QString modulePath_;
    bool tried_ = false;
    std::unique_ptr<SoundPlayer> player_;
};

}  // namespace velmora::desktop
