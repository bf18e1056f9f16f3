#include "store/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/logic/startup.h"

using velmora::Settings;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("data"))); }
    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    QString ini() const { return folder() + QStringLiteral("data/velmora.ini"); }
    void put(const QByteArray& bytes) const {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes() const {
        QFile f(ini());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir_;
};

TEST_F(SettingsFile, PathIsBuiltFromTheProgramFolder) {
    EXPECT_EQ(Settings(folder()).filePath(), ini());
}

TEST_F(SettingsFile, FileOfAnotherCaseIsFound) {
    QDir(folder()).rename(QStringLiteral("data"), QStringLiteral("Data"));
    QFile f(folder() + QStringLiteral("Data/VELMORA.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[OPTIONS]\nName=Paul\n");
    f.close();
    Settings settings(folder());
    EXPECT_EQ(settings.filePath(), folder() + QStringLiteral("Data/VELMORA.INI"));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("name")), QStringLiteral("Paul"));
}

TEST_F(SettingsFile, OnlyTheOptionsHeaderGivesTheBlankDefaults) {
    put("[options]\n");
    Settings settings(folder());
    for (const char* key : {"ico", "alarm", "image", "class", "school", "name", "Libclass"})
        EXPECT_EQ(settings.ReadSetting(QString::fromUtf8(key)), QString()) << key;
    const auto a = velmora::startup::ReadActivation(settings);
    EXPECT_FALSE(a.hideToTray);
    EXPECT_TRUE(a.remindersEnabled);
    EXPECT_TRUE(a.picture.useDefault);
    EXPECT_EQ(a.title, QStringLiteral("Mon Velmora-Planning"));
}

TEST_F(SettingsFile, ValuesAreComparedExactlyByTheReaders) {
    put("[options]\nalarm=NO\nico=YES\n");
    Settings settings(folder());
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("alarm")), QStringLiteral("NO"));
    auto a = velmora::startup::ReadActivation(settings);
    EXPECT_TRUE(a.remindersEnabled);
    EXPECT_FALSE(a.hideToTray);
    settings.WriteSetting(QStringLiteral("alarm"), QStringLiteral("no"));
    settings.WriteSetting(QStringLiteral("ico"), QStringLiteral("yes"));
    a = velmora::startup::ReadActivation(settings);
    EXPECT_FALSE(a.remindersEnabled);
    EXPECT_TRUE(a.hideToTray);
}

TEST_F(SettingsFile, KeyWrittenAsImageIsReadAsImage) {
    put("[options]\nname=Paul\n");
    Settings writer(folder());
    writer.WriteSetting(QStringLiteral("Image"), QStringLiteral("/home/u/chat.jpg"));
    // A second object sees it: nothing is cached.
    EXPECT_EQ(Settings(folder()).ReadSetting(QStringLiteral("image")),
              QStringLiteral("/home/u/chat.jpg"));
    writer.WriteSetting(QStringLiteral("image"), QString());
    EXPECT_EQ(bytes(), QByteArray("[options]\nname=Paul\nImage=\n"));
}

TEST_F(SettingsFile, NameAndClassShapeTheTitle) {
    put("[options]\nname=Paul\nclass=4e B\n");
    EXPECT_EQ(velmora::startup::ReadActivation(Settings(folder())).title,
              QStringLiteral("Mon Velmora-Planning - 4e B"));
}

TEST_F(SettingsFile, PlacementIsWrittenPlainAndForTheScreenSize) {
    put("[options]\nname=Paul\n");
    Settings settings(folder());
    Settings::Placement p;
    p.flags = 2;
    p.showCmd = 1;
    p.pixelsPerInch = 96;
    p.normal = QRect(10, 20, 800, 600);
    settings.writePlacement(p, QSize(1024, 768));
    EXPECT_EQ(bytes(), QByteArray("[options]\nname=Paul\n[place]\nFlags=2\nShowCmd=1\n"
                                  "PixelsPerInch=96\nMinMaxPos=-1,-1,-1,-1\n"
                                  "MinMaxPos(1024x768)=-1,-1,-1,-1\nNormPos=10,20,810,620\n"
                                  "NormPos(1024x768)=10,20,810,620\n"));
    const auto back = settings.readPlacement(QSize(1024, 768));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->normal, p.normal);
    EXPECT_EQ(back->flags, 2);
    EXPECT_EQ(back->minPosition, QPoint(-1, -1));
}

TEST_F(SettingsFile, NewScreenSizeTakesThePlainPositionUntilClosedThere) {
    Settings settings(folder());
    Settings::Placement small;
    small.normal = QRect(10, 20, 800, 600);
    settings.writePlacement(small, QSize(1024, 768));

    // First run at 1280x1024: no key of that size yet, the plain one is used.
    EXPECT_EQ(settings.readPlacement(QSize(1280, 1024))->normal, small.normal);

    Settings::Placement large;
    large.normal = QRect(300, 200, 800, 600);
    settings.writePlacement(large, QSize(1280, 1024));
    EXPECT_EQ(settings.readPlacement(QSize(1280, 1024))->normal, large.normal);
    // Back on the small screen, its own position comes back.
    EXPECT_EQ(settings.readPlacement(QSize(1024, 768))->normal, small.normal);
    // A third size takes the last plain value.
    EXPECT_EQ(settings.readPlacement(QSize(800, 600))->normal, large.normal);
}

TEST_F(SettingsFile, UnreadablePlacementFallsBack) {
    Settings settings(folder());
    EXPECT_EQ(settings.readPlacement(QSize(1024, 768)), std::nullopt);  // no file

    put("[place]\nNormPos(1024x768)=1,2,junk,4\nNormPos=5,6,805,606\nFlags=x\n"
        "MinMaxPos=1,2,3\n");
    auto p = settings.readPlacement(QSize(1024, 768));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->normal, QRect(5, 6, 800, 600));
    EXPECT_EQ(p->flags, 0);
    EXPECT_EQ(p->minPosition, QPoint(-1, -1));

    for (const char* bad : {"[place]\nNormPos=10,10,5,5\n", "[place]\nNormPos=\n",
                            "[place]\nNormPos=-2147483648,0,2147483647,10\n",
                            "[place]\nNormPos=1,2,3,99999999999\n"}) {
        put(bad);
        EXPECT_EQ(settings.readPlacement(QSize(1024, 768)), std::nullopt) << bad;
    }
}

}  // namespace

namespace {

// A settings file the program cannot use (too big, not text) is read as the
// defaults and never written: the options in it are the user's to recover.
TEST_F(SettingsFile, AnUnusableFileReadsAsDefaultsAndIsLeftAlone) {
    QByteArray binary(
        "\x7f"
        "ELF\x02\x01\x01",
        7);
    binary += QByteArray(300, '\0') + "[options]\nalarm=no\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"over 1 MiB", "[options]\nalarm=no\n" + QByteArray(1024 * 1024 + 10, ';')},
        {"binary", binary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.bytes);
        Settings settings(folder());
        QString alarm = QStringLiteral("unset");
        EXPECT_NO_THROW(alarm = settings.ReadSetting(QStringLiteral("alarm")));
        EXPECT_EQ(alarm, QString());
        EXPECT_NO_THROW(settings.WriteSetting(QStringLiteral("name"), QStringLiteral("Zoé")));
        EXPECT_NO_THROW(settings.writePlacement({}, QSize(800, 600)));
        EXPECT_EQ(bytes(), c.bytes);
    }
}

}  // namespace
