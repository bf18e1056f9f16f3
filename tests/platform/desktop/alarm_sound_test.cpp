#include "platform/desktop/alarm_sound.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include "platform/desktop/coq_wave.h"
#include "support/sound_probe.h"

namespace velmora::desktop {
namespace {

using testing::SoundProbe;

TEST(AlarmSound, TheBuiltModulePlaysOrStaysSilentAndReturnsAtOnce) {
    // Offscreen test machines usually have no sound device: nothing must wait.
    AlarmSound sound(QStringLiteral(VELMORA_SOUND_MODULE));
    ASSERT_TRUE(sound.moduleReady());
    const bool played = sound.PlayAlarmSound();
    EXPECT_EQ(played, sound.isPlaying());
    sound.PlayAlarmSound();  // a second call restarts, it does not pile up
}

TEST(AlarmSound, HandsTheCoqToTheModuleAtEachCall) {
    AlarmSound sound(SoundProbe::path());
    const int before = SoundProbe::plays();
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_TRUE(sound.PlayAlarmSound());
    EXPECT_TRUE(sound.isPlaying());
    sound.PlayAlarmSound();
    EXPECT_EQ(SoundProbe::plays(), before + 2);
    EXPECT_EQ(SoundProbe::lastRate(), kCoqSampleRate);
    EXPECT_EQ(SoundProbe::lastSize(), CoqSamples().size());
}

TEST(AlarmSound, WithoutAUsableModuleItIsSilentAndNothingFails) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("velmora-sound.so"));
    const QString folder = dir.filePath(QStringLiteral("folder.so"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString garbage = dir.filePath(QStringLiteral("garbage.so"));
    const QString empty = dir.filePath(QStringLiteral("empty.so"));
    for (const auto& [path, bytes] : {std::pair{garbage, QByteArray("\x7f"
                                                                    "ELF not really")},
                                      std::pair{empty, QByteArray()}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A library without the entry: the test program's own Qt Core.
    const QString noEntry =
        QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
    ASSERT_TRUE(QFile::exists(noEntry));
    for (const QString& path : {missing, folder, garbage, empty, noEntry}) {
        SCOPED_TRACE(path.toStdString());
        AlarmSound sound(path);
        EXPECT_FALSE(sound.moduleReady());
        EXPECT_FALSE(sound.PlayAlarmSound());
        EXPECT_FALSE(sound.PlayAlarmSound());  // tried once, silent each time
        EXPECT_FALSE(sound.isPlaying());
    }
}

TEST(AlarmSound, LooksBesideTheExecutableAndLoadsAModuleGivenLater) {
    AlarmSound sound;
    EXPECT_EQ(AlarmSound::DefaultModulePath(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-sound.so"));
    // No module beside the test program.
    EXPECT_FALSE(sound.PlayAlarmSound());
    const int before = SoundProbe::plays();
    sound.setModulePath(SoundProbe::path());
    EXPECT_TRUE(sound.PlayAlarmSound());
    EXPECT_EQ(SoundProbe::plays(), before + 1);
    sound.setModulePath(QStringLiteral("/nonexistent/velmora-sound.so"));
    EXPECT_FALSE(sound.PlayAlarmSound());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(SoundProbe::plays(), before + 1);
}

}  // namespace
}  // namespace velmora::desktop
