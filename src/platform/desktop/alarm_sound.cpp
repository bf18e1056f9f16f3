#include "platform/desktop/alarm_sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

#include "platform/desktop/coq_wave.h"
#include "platform/desktop/sound_player.h"

namespace velmora::desktop {

namespace {

void Warn(const QString& text) { std::fprintf(stderr, "velmora: %s\n", qUtf8Printable(text)); }

}  // namespace

AlarmSound::AlarmSound(QString modulePath) : modulePath_(std::move(modulePath)) {}

AlarmSound::~AlarmSound() = default;

QString AlarmSound::DefaultModulePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-sound.so");
}

void AlarmSound::setModulePath(const QString& path) {
    player_.reset();
    modulePath_ = path;
    tried_ = false;
}

bool AlarmSound::moduleReady() {
    if (tried_) return player_ != nullptr;
    tried_ = true;
    const QString path = modulePath_.isEmpty() ? DefaultModulePath() : modulePath_;
    // Only this file: QLibrary would otherwise try other names and folders.
    if (!QFileInfo(path).isFile()) {
        Warn(QStringLiteral("pas de son d'alarme, le module %1 est absent").arg(path));
        return false;
    }
    // Never unloaded: the player's code and its Qt Multimedia stay for the run.
    QLibrary library(path);
    if (!library.load()) {
        Warn(QStringLiteral("pas de son d'alarme, le module %1 ne se charge pas : %2")
                 .arg(path, library.errorString()));
        return false;
    }
    const auto entry = reinterpret_cast<SoundModuleEntry>(library.resolve(kSoundModuleEntry));
    if (!entry) {
        Warn(QStringLiteral("pas de son d'alarme, %1 n'est pas le module de son").arg(path));
        return false;
    }
    player_.reset(entry(kSoundModuleVersion));
    if (!player_)
        Warn(QStringLiteral("pas de son d'alarme, le module %1 est d'une autre version").arg(path));
    return player_ != nullptr;
}

bool AlarmSound::PlayAlarmSound() {
    if (!moduleReady()) return false;
    static const QByteArray samples = CoqSamples();
    return player_->play(samples, kCoqSampleRate);
}

bool AlarmSound::isPlaying() const { return player_ && player_->isPlaying(); }

}  // namespace velmora::desktop
