#pragma once

// PlayAlarmSound: the "Coq" call played from memory, asynchronously. Without
// a sound device nothing plays and nothing fails; nothing waits for the end.

#include <QObject>

namespace velmora::desktop {

class AlarmSound : public QObject {
    Q_OBJECT
public:
    explicit AlarmSound(QObject* parent = nullptr);
    ~AlarmSound() override;

    // Starts the call and returns at once; a call already sounding restarts.
    // False when there is no sound device (nothing is played).
    bool PlayAlarmSound();
    bool isPlaying() const;

private:
    void stop();

    class Player;
    Player* player_ = nullptr;
};

}  // namespace velmora::desktop
