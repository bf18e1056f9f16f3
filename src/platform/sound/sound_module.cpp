// velmora-sound.so: the one part of the program that links Qt Multimedia,
// loaded by desktop::AlarmSound when a sound is first asked for.

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>

#include "platform/desktop/sound_player.h"

namespace velmora::desktop {
namespace {

// The samples stream from a buffer in memory into the device.
struct Stream {
    Stream(const QAudioDevice& device, const QAudioFormat& format, const QByteArray& samples)
        : sink(device, format) {
        buffer.setData(samples);
        buffer.open(QIODevice::ReadOnly);
    }
    QAudioSink sink;
    QBuffer buffer;
};

class SinkPlayer final : public QObject, public SoundPlayer {
public:
    ~SinkPlayer() override { stop(); }

    bool play(const QByteArray& samples, int sampleRate) override {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return false;
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::UInt8);
        // Most devices take 8-bit; where not, nothing plays rather than noise.
        if (!device.isFormatSupported(format)) return false;
        stream_ = new Stream(device, format, samples);
        connect(&stream_->sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            // Idle: the buffer is drained. Free the device later, not inside its signal.
            if (state != QAudio::IdleState && state != QAudio::StoppedState) return;
            if (stream_ && stream_->buffer.atEnd()) {
                Stream* done = stream_;
                stream_ = nullptr;
                QMetaObject::invokeMethod(
                    this, [done] { delete done; }, Qt::QueuedConnection);
            }
        });
        stream_->sink.start(&stream_->buffer);
        if (stream_->sink.error() != QAudio::NoError) {
            stop();
            return false;
        }
        return true;
    }

    bool isPlaying() const override { return stream_ != nullptr; }

private:
    void stop() {
        if (!stream_) return;
        Stream* s = stream_;
        stream_ = nullptr;
        s->sink.disconnect(this);
        s->sink.stop();
        delete s;
    }

    Stream* stream_ = nullptr;
};

}  // namespace
}  // namespace velmora::desktop

extern "C" Q_DECL_EXPORT velmora::desktop::SoundPlayer* velmora_sound_player(int version) {
    if (version != velmora::desktop::kSoundModuleVersion) return nullptr;
    return new velmora::desktop::SinkPlayer;
}
