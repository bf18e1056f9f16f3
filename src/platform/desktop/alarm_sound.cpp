#include "platform/desktop/alarm_sound.h"

#include <QCoreApplication>
#include <cstdio>

#include "platform/desktop/coq_wave.h"
#include "platform/desktop/sound_player.h"
#include "platform/files/module_entry.h"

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
    const files::ModuleEntry found = files::LoadModuleEntry(path, kSoundModuleEntry);
    switch (found.fault) {
        case files::ModuleFault::Missing:
            Warn(QStringLiteral("pas de son d'alarme, le module %1 est absent").arg(path));
            return false;
        case files::ModuleFault::NotLoaded:
            Warn(QStringLiteral("pas de son d'alarme, le module %1 ne se charge pas : %2")
                     .arg(path, found.why));
            return false;
        case files::ModuleFault::NoEntry:
            Warn(QStringLiteral("pas de son d'alarme, %1 n'est pas le module de son").arg(path));
            return false;
        case files::ModuleFault::None:
            break;
    }
    // The player's code and its Qt Multimedia stay for the run.
    player_.reset(reinterpret_cast<SoundModuleEntry>(found.entry)(kSoundModuleVersion));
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
