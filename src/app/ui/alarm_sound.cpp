#include "app/ui/alarm_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include "platform/desktop/coq_wave.h"

namespace velmora::desktop {

// The raw samples stream from a buffer in memory into the device.
class AlarmSound::Player {
public:
    Player(const QAudioDevice& device, const QAudioFormat& format, const QByteArray& samples)
        : sink(device, format), buffer() {
        buffer.setData(samples);
        buffer.open(QIODevice::ReadOnly);
    }
    QAudioSink sink;
    QBuffer buffer;
};

AlarmSound::AlarmSound(QObject* parent) : QObject(parent) {}

AlarmSound::~AlarmSound() { stop(); }

bool AlarmSound::PlayAlarmSound() {
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(kCoqSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::UInt8);
    if (!device.isFormatSupported(format)) {
        // Most devices take 8-bit; where not, nothing plays rather than noise.
        return false;
    }
    static const QByteArray samples = CoqSamples();
    player_ = new Player(device, format, samples);
    connect(&player_->sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Idle: the buffer is drained. Free the device later, not inside its signal.
        if (state == QAudio::IdleState || state == QAudio::StoppedState) {
            if (player_ && player_->buffer.atEnd()) {
                Player* done = player_;
                player_ = nullptr;
                QMetaObject::invokeMethod(
                    this, [done] { delete done; }, Qt::QueuedConnection);
            }
        }
    });
    player_->sink.start(&player_->buffer);
    if (player_->sink.error() != QAudio::NoError) {
        stop();
        return false;
    }
    return true;
}

bool AlarmSound::isPlaying() const { return player_ != nullptr; }

void AlarmSound::stop() {
    if (!player_) return;
    Player* p = player_;
    player_ = nullptr;
    p->sink.disconnect(this);
    p->sink.stop();
    delete p;
}

}  // namespace velmora::desktop
