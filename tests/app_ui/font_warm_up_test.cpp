// Fonts set up on a side thread at the start (as main() does: fontconfig's
// configuration first, then Qt's database) change no face and no pixel of
// the window, and fontconfig loads its configuration once. Each way is a
// fresh process: the database is built once per process, by whoever asks
// first.

#include "platform/desktop/font_warm_up.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <thread>

#include "app/ui/main_window.h"
#include "common/clock.h"
#include "support/data_folder.h"
#include "support/fontconfig_loads.h"

namespace velmora::testing {
namespace {

constexpr char kChildWay[] = "VELMORA_FONT_WARM_UP_WAY";
constexpr char kChildPicture[] = "VELMORA_FONT_WARM_UP_PICTURE";

int Refuse(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; }

// fontconfig's load, begun well after the window's first fonts would come,
// between two lines on standard output (fontconfig's own lines go there too,
// in the order written).
int LateFcInit() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::printf("thread loads\n");
    const int loaded = desktop::FontDatabaseWarmUp::FindFontconfig()();
    std::printf("thread loaded\n");
    return loaded;
}

// Runs only as the child of the test below: the warm-up made the way it is
// told ("none"; "beside": made, told the application is ready and the
// configuration waited for just before the window is made, as at the start;
// "late": the same with fontconfig's load begun late; "first": finished
// before; "refused": its thread refused; "no fontconfig": FcInit not found),
// then the real main window made, shown and activated.
// Prints each widget's face and writes the window's picture.
TEST(FontWarmUpChild, MakesTheWindow) {
    const QString way = qEnvironmentVariable(kChildWay);
    if (way.isEmpty()) GTEST_SKIP() << "runs as the child of FontWarmUp";
    std::unique_ptr<desktop::FontDatabaseWarmUp> warmUp;
    if (way == u"beside" || way == u"first")
        warmUp = std::make_unique<desktop::FontDatabaseWarmUp>();
    else if (way == u"refused")
        warmUp = std::make_unique<desktop::FontDatabaseWarmUp>(
            desktop::FontDatabaseWarmUp::FindFontconfig(), &Refuse);
    else if (way == u"late")
        warmUp = std::make_unique<desktop::FontDatabaseWarmUp>(&LateFcInit);
    else if (way == u"no fontconfig")
        warmUp = std::make_unique<desktop::FontDatabaseWarmUp>(nullptr);
    if (warmUp) {
        std::printf("started %d\n", int(warmUp->started()));
        warmUp->applicationReady();
        warmUp->configurationLoaded();
    }
    if (way == u"first") warmUp->join();

    ProgramFolder folder;
    Clock clock;
    clock.setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    TForm1 form(folder.path(), clock);
    form.setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    form.resize(800, 600);
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    form.FormActivate();
    const QImage shown = form.grab().toImage();
    if (warmUp) warmUp->join();

    QList<QWidget*> widgets = form.findChildren<QWidget*>();
    widgets.prepend(&form);
    for (QWidget* w : widgets) {
        const QFontInfo face(w->font());
        const QFontMetrics metrics(w->font());
        std::printf("%s %s: %s %d px weight %d italic %d style %s height %d average %d\n",
                    w->metaObject()->className(), qPrintable(w->objectName()),
                    qPrintable(face.family()), face.pixelSize(), face.weight(), int(face.italic()),
                    qPrintable(face.styleName()), metrics.height(), metrics.averageCharWidth());
    }
    ASSERT_TRUE(shown.save(qEnvironmentVariable(kChildPicture), "PNG"));
}

struct Child {
    QByteArray faces;
    QImage shown;
    int configurationLoads = 0;
    QByteArray out;
};

Child RunChild(const QString& way, const QString& picture) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildWay), way);
    env.insert(QString::fromLatin1(kChildPicture), picture);
    env.insert(QStringLiteral("FC_DEBUG"), QString::fromLatin1(kFontconfigSaysWhatItLoads));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FontWarmUpChild.MakesTheWindow")});
    EXPECT_TRUE(child.waitForFinished(60000)) << way.toStdString();
    const QByteArray out = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0)
        << way.toStdString() << out.constData() << child.readAllStandardError().constData();
    // Only the lines of the faces: gtest's own lines hold times.
    Child c;
    for (const QByteArray& line : out.split('\n'))
        if (line.contains(" px weight ") || line.startsWith("started ")) c.faces += line + '\n';
    c.configurationLoads = FontconfigConfigurationLoads(out);
    c.out = out;
    c.shown = QImage(picture);
    return c;
}

TEST(FontWarmUp, TheWindowHasTheSameFacesAndPixelsWithItAndWithout) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Child plain = RunChild(QStringLiteral("none"), dir.filePath(QStringLiteral("none.png")));
    ASSERT_FALSE(plain.shown.isNull());
    // The faces the window is drawn with: Arial and Comic Sans MS are not
    // installed here, fontconfig's choices stand in for them.
    EXPECT_TRUE(plain.faces.contains("QLabel Titre: Comic Neue 20 px")) << plain.faces.constData();
    EXPECT_EQ(plain.configurationLoads, 1);
    struct Way {
        const char* name;
        const char* started;
    };
    for (const Way way :
         {Way{"beside", "started 1\n"}, Way{"late", "started 1\n"}, Way{"first", "started 1\n"},
          Way{"refused", "started 0\n"}, Way{"no fontconfig", "started 1\n"}}) {
        SCOPED_TRACE(way.name);
        const QString name = QString::fromLatin1(way.name);
        const Child c = RunChild(name, dir.filePath(name + QStringLiteral(".png")));
        EXPECT_TRUE(c.faces.startsWith(way.started)) << c.faces.left(40).constData();
        EXPECT_EQ(c.faces.mid(c.faces.indexOf('\n') + 1).toStdString(), plain.faces.toStdString());
        EXPECT_FALSE(c.shown.isNull());
        EXPECT_EQ(c.shown, plain.shown);
        // The window's fonts never load the configuration a second time
        // beside the thread's.
        EXPECT_EQ(c.configurationLoads, 1);
        if (way.name == std::string_view("late")) {
            // The window waited for the thread's load: none came before it.
            const qsizetype loads = c.out.indexOf("thread loads\n");
            ASSERT_GE(loads, 0);
            const qsizetype loaded = c.out.indexOf("thread loaded\n", loads);
            const qsizetype loading = c.out.indexOf("\tLoading config file from ");
            EXPECT_GT(loading, loads) << c.out.left(loads).constData();
            EXPECT_LT(loading, loaded);
        }
    }
}

}  // namespace
}  // namespace velmora::testing
