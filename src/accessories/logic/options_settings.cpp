#include "accessories/logic/options_settings.h"

#include "store/settings.h"

namespace velmora::accessories {

namespace {
QString YesNo(bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); }
}  // namespace

OptionsTexts ReadOptionsTexts(const Settings& settings) {
    return {.className = settings.ReadSetting(QStringLiteral("class")),
            .school = settings.ReadSetting(QStringLiteral("school")),
            .name = settings.ReadSetting(QStringLiteral("name")),
            .libClass = settings.ReadSetting(QStringLiteral("Libclass")),
            .libSchool = settings.ReadSetting(QStringLiteral("Libschool"))};
}

QString ImageSetting(const OptionsChoice& choice, const QString& storedImage) {
    if (!choice.personalPicture) return {};
    return choice.pictureChoice.isEmpty() ? storedImage : choice.pictureChoice;
}

void WriteOptions(Settings& settings, const OptionsChoice& choice,
                  const std::function<void(bool alarm)>& alarmWritten) {
    settings.WriteSetting(QStringLiteral("ico"), YesNo(choice.trayIcon));
    settings.WriteSetting(QStringLiteral("alarm"), YesNo(choice.alarm));
    if (alarmWritten) alarmWritten(choice.alarm);
    settings.WriteSetting(QStringLiteral("Image"),
                          ImageSetting(choice, settings.ReadSetting(QStringLiteral("image"))));
    settings.WriteSetting(QStringLiteral("class"), choice.texts.className);
    settings.WriteSetting(QStringLiteral("school"), choice.texts.school);
    settings.WriteSetting(QStringLiteral("name"), choice.texts.name);
    settings.WriteSetting(QStringLiteral("Libclass"), choice.texts.libClass);
    settings.WriteSetting(QStringLiteral("Libschool"), choice.texts.libSchool);
}

}  // namespace velmora::accessories
