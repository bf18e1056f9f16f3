#pragma once

// What the options dialog reads from and writes to the section "options" of
// the settings file, through ReadSetting and WriteSetting only.

#include <QString>
#include <functional>

namespace velmora {
class Settings;
}

namespace velmora::accessories {

// The five texts of the dialog, blank for an absent key.
struct OptionsTexts {
    QString className;  // "class"
    QString school;     // "school"
    QString name;       // "name"
    QString libClass;   // "Libclass": the label before the class
    QString libSchool;  // "Libschool": the label before the school
    bool operator==(const OptionsTexts&) const = default;
};

OptionsTexts ReadOptionsTexts(const Settings& settings);

// What "OK" stores.
struct OptionsChoice {
    bool trayIcon = false;         // "ico"
    bool alarm = true;             // "alarm"
    bool personalPicture = false;  // "Restaurer l'image originelle" is shown
    // The picture chosen while the dialog is shown this time; empty when
    // none (an earlier showing's choice was abandoned with the dialog).
    QString pictureChoice;
    OptionsTexts texts;
};

// The value of "Image": the picture chosen, else the stored one, while a
// personal picture is in use; blank for the built-in picture.
QString ImageSetting(const OptionsChoice& choice, const QString& storedImage);

// Writes "ico", "alarm" (then calls `alarmWritten` with its state, for the
// reminder timer), "Image", "class", "school", "name", "Libclass",
// "Libschool", in this order. Throws Error when the file cannot be written;
// what was written before stays.
void WriteOptions(Settings& settings, const OptionsChoice& choice,
                  const std::function<void(bool alarm)>& alarmWritten);

}  // namespace velmora::accessories
