#include "platform/desktop/coq_wave.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::desktop {

namespace {

// One call segment: a frequency glide with a soft attack and release.
struct Segment {
    double seconds;
    double startHz;
    double peakHz;
    double endHz;
    double loudness;
};

// "Co-co-ri-co": two short clucks, a rising cry and a long falling crow.
constexpr Segment kCall[] = {
    {0.16, 520, 640, 560, 0.70},  {0.06, 0, 0, 0, 0},          {0.16, 560, 700, 600, 0.75},
    {0.06, 0, 0, 0, 0},           {0.30, 620, 980, 900, 0.85}, {0.04, 0, 0, 0, 0},
    {1.02, 900, 1150, 520, 0.90},
};

void Append(QByteArray& out, const char* tag, quint32 value) {
    out.append(tag, 4);
    char le[4];
    qToLittleEndian(value, le);
    out.append(le, 4);
}
void Append16(QByteArray& out, quint16 value) {
    char le[2];
    qToLittleEndian(value, le);
    out.append(le, 2);
}
void Append32(QByteArray& out, quint32 value) {
    char le[4];
    qToLittleEndian(value, le);
    out.append(le, 4);
}

}  // namespace

QByteArray CoqSamples() {
    QByteArray out;
    double phase = 0;
    for (const Segment& seg : kCall) {
        const int n = int(seg.seconds * kCoqSampleRate);
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / n;
            double value = 0;
            if (seg.loudness > 0) {
                // Glide up to the peak in the first third, then down.
                const double hz = t < 0.33
                                      ? seg.startHz + (seg.peakHz - seg.startHz) * (t / 0.33)
                                      : seg.peakHz + (seg.endHz - seg.peakHz) * ((t - 0.33) / 0.67);
                const double vibrato =
                    1.0 + 0.03 * std::sin(2 * std::numbers::pi * 28 * i / kCoqSampleRate);
                phase += 2 * std::numbers::pi * hz * vibrato / kCoqSampleRate;
                const double envelope = std::min({1.0, t / 0.08, (1.0 - t) / 0.15});
                // A few harmonics make it hoarse rather than a pure whistle.
                value = seg.loudness * envelope *
                        (0.62 * std::sin(phase) + 0.25 * std::sin(2 * phase) +
                         0.13 * std::sin(3 * phase));
            }
            const int sample = std::clamp(int(std::lround(128 + 127 * value)), 0, 255);
            out.append(char(quint8(sample)));
        }
    }
    return out;
}

QByteArray WaveFile(const QByteArray& samples, int sampleRate) {
    QByteArray out;
    const auto dataSize = quint32(samples.size());
    Append(out, "RIFF", 36 + dataSize + (dataSize & 1));
    out.append("WAVE", 4);
    Append(out, "fmt ", 16);
    Append16(out, 1);  // PCM
    Append16(out, 1);  // mono
    Append32(out, quint32(sampleRate));
    Append32(out, quint32(sampleRate));  // bytes per second
    Append16(out, 1);                    // block align
    Append16(out, 8);                    // bits per sample
    Append(out, "data", dataSize);
    out.append(samples);
    if (dataSize & 1) out.append('\x80');  // chunks are padded to even sizes
    return out;
}

QByteArray CoqWave() { return WaveFile(CoqSamples(), kCoqSampleRate); }

}  // namespace velmora::desktop
