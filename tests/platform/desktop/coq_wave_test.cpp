#include "platform/desktop/coq_wave.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <algorithm>

namespace {

quint32 U32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData()) + at);
}
quint16 U16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(b.constData()) + at);
}

TEST(CoqWave, IsAMonoEightBitWaveOfAboutOnePointEightSeconds) {
    const QByteArray wave = velmora::desktop::CoqWave();
    ASSERT_GT(wave.size(), 44);
    EXPECT_EQ(wave.left(4), QByteArray("RIFF"));
    EXPECT_EQ(U32(wave, 4), quint32(wave.size() - 8));
    EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(U16(wave, 20), 1);  // PCM
    EXPECT_EQ(U16(wave, 22), 1);  // mono
    EXPECT_EQ(U32(wave, 24), 8000u);
    EXPECT_EQ(U16(wave, 34), 8);  // bits
    EXPECT_EQ(wave.mid(36, 4), QByteArray("data"));
    const quint32 samples = U32(wave, 40);
    EXPECT_NEAR(samples / 8000.0, 1.8, 0.05);
}

TEST(CoqWave, IsAudibleAndNeverClipsHard) {
    const QByteArray s = velmora::desktop::CoqSamples();
    int loud = 0, clipped = 0;
    for (const char c : s) {
        const int v = quint8(c);
        if (std::abs(v - 128) > 40) ++loud;
        if (v == 0 || v == 255) ++clipped;
    }
    EXPECT_GT(loud, s.size() / 5);
    EXPECT_LT(clipped, s.size() / 100);
    // Silence at the very start and end: no click.
    EXPECT_LE(std::abs(quint8(s.front()) - 128), 2);
    EXPECT_LE(std::abs(quint8(s.back()) - 128), 2);
}

TEST(CoqWave, OddSampleCountsArePaddedToEvenChunks) {
    const QByteArray wave = velmora::desktop::WaveFile(QByteArray(3, '\x80'), 8000);
    EXPECT_EQ(wave.size(), 44 + 4);
    EXPECT_EQ(U32(wave, 40), 3u);
}

}  // namespace
