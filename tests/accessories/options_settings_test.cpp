// What "OK" of the options dialog stores, through the settings file.

#include "accessories/logic/options_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "store/settings.h"

namespace velmora::accessories {
namespace {

TEST(OptionsImage, ValueOfTheImageKey) {
    const QString stored = QStringLiteral("/home/eleve/chat.jpg");
    const QString chosen = QStringLiteral("/home/eleve/plage.jpg");
    const struct {
        const char* name;
        bool personal;
        QString choice;
        QString expected;
    } rows[] = {
        {"built-in picture, nothing chosen", false, QString(), QString()},
        {"restored after a choice", false, chosen, QString()},
        {"personal picture kept", true, QString(), stored},
        {"picture chosen now", true, chosen, chosen},
    };
    for (const auto& row : rows) {
        OptionsChoice choice;
        choice.personalPicture = row.personal;
        choice.pictureChoice = row.choice;
        EXPECT_EQ(ImageSetting(choice, stored), row.expected) << row.name;
    }
}

TEST(OptionsWrite, EveryKeyAndTheAlarmBeforeThePicture) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    QDir(folder).mkpath(QStringLiteral("data"));
    QFile ini(folder + QStringLiteral("data/velmora.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[options]\nimage=/photos/moi.bmp\nalarm=yes\n");
    ini.close();
    Settings settings(folder);

    OptionsChoice choice{.trayIcon = true,
                         .alarm = false,
                         .personalPicture = true,
                         .texts = {.className = QStringLiteral("Terminale S2"),
                                   .school = QStringLiteral("Lycée Hoche"),
                                   .name = QStringLiteral("Léa"),
                                   .libClass = QStringLiteral("Ma classe"),
                                   .libSchool = QString()}};
    QString alarmSeen;
    WriteOptions(settings, choice, [&](bool alarm) {
        alarmSeen = settings.ReadSetting(QStringLiteral("alarm")) +
                    (alarm ? QStringLiteral(" on") : QStringLiteral(" off"));
    });
    EXPECT_EQ(alarmSeen, QStringLiteral("no off"));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("ico")), QStringLiteral("yes"));
    // "Image" is written, "image" read: one key.
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("image")), QStringLiteral("/photos/moi.bmp"));
    EXPECT_EQ(ReadOptionsTexts(settings), choice.texts);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ini.readAll()).count(QStringLiteral("mage="), Qt::CaseInsensitive),
              1);
}

}  // namespace
}  // namespace velmora::accessories
