#pragma once

// The alarm sound "Coq": our own rooster-like call, synthesised as a WAV file
// in memory (mono, 8 000 samples per second, 8-bit PCM, about 1.8 s).

#include <QByteArray>

namespace velmora::desktop {

constexpr int kCoqSampleRate = 8000;

// The raw 8-bit unsigned samples.
QByteArray CoqSamples();
// The same samples in a complete RIFF/WAVE file.
QByteArray CoqWave();
// A RIFF/WAVE file around mono 8-bit unsigned samples.
QByteArray WaveFile(const QByteArray& samples, int sampleRate);

}  // namespace velmora::desktop
