// The options dialog of the real main window: what it shows, what acts at
// once, what "OK" stores, and what closing without "OK" leaves.

#include "accessories/ui/options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app_ui/shell_fixture.h"

namespace velmora::accessories {
namespace {

class OptionsTest : public velmora::testing::ShellTest {
protected:
    void SetUp() override {
        // The autostart entry goes to a folder of the test's own.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ShellTest::SetUp();
        options = form->options();
        ASSERT_NE(options, nullptr);
        options->setMessageHandler([this](const QString& m) { messages << m; });
        options->setPictureChooser([this] { return chosen; });
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    // A picture file of the test's own.
    QString picture(const QString& name, QColor colour) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pictures.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    void show() {
        options->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    }
    template <typename T = QWidget>
    T* in(const char* name) {
        T* w = options->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) {
        QWidget* w = in(name);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    }
    // Closed without "OK", then the main window's activation that follows.
    void abandon() {
        options->reject();
        form->FormActivate();
    }
    void ok() {
        click("btnvalid");
        EXPECT_FALSE(options->isVisible());
        form->FormActivate();
    }
    bool restoreShown() { return !in("BtnRestore")->isHidden(); }
    QString setting(const char* key) {
        return form->settings().ReadSetting(QString::fromLatin1(key));
    }
    QRgb previewCentre() {
        auto* label = in<QLabel>("ProImage1");
        return label->grab().toImage().pixel(label->width() / 2, label->height() / 2);
    }

    QTemporaryDir config, pictures;
    TOptions* options = nullptr;
    QString chosen;
    QStringList messages;
};

TEST_F(OptionsTest, ShowsTheStoredStateAndItsLook) {
    writeOptions(
        QStringLiteral("class=3e B\nschool=Collège Jean Moulin\nname=Léa\n"
                       "Libschool=Mon collège\nico=yes\n"));
    form->FormActivate();
    show();
    EXPECT_EQ(options->windowTitle(), QStringLiteral("Options utilisateur"));
    EXPECT_EQ(options->size(), QSize(567, 252));
    const QImage look = options->grab().toImage();
    EXPECT_EQ(look.pixelColor(2, 0), QColor(192, 220, 192));
    const QColor bottom = look.pixelColor(2, 251);
    EXPECT_TRUE(bottom.red() < 4 && bottom.green() >= 126 && bottom.green() <= 130)
        << bottom.name().toStdString();
    EXPECT_EQ(in<QLineEdit>("Edit1")->text(), QStringLiteral("3e B"));
    EXPECT_EQ(in<QLineEdit>("Edit2")->text(), QStringLiteral("Collège Jean Moulin"));
    EXPECT_EQ(in<QLineEdit>("Edit3")->text(), QStringLiteral("Léa"));
    EXPECT_EQ(in<QLineEdit>("Edit4")->text(), QString());  // not "Ma classe"
    EXPECT_EQ(in<QLineEdit>("Edit5")->text(), QStringLiteral("Mon collège"));
    EXPECT_TRUE(in<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_TRUE(in<QCheckBox>("CheckBox3")->isChecked());
    EXPECT_FALSE(in<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_FALSE(restoreShown());
    EXPECT_EQ(in("ProImage1")->size(), QSize(207, 141));

    // 50 characters for the class, the 51st refused.
    auto* edit1 = in<QLineEdit>("Edit1");
    edit1->clear();
    QTest::keyClicks(edit1, QString(51, u'x'));
    EXPECT_EQ(edit1->text(), QString(50, u'x'));
}

TEST_F(OptionsTest, APersonalPictureIsKeptAcrossOk) {
    const QString mine = picture(QStringLiteral("moi.bmp"), Qt::red);
    writeOptions(QStringLiteral("image=") + mine + u'\n');
    form->FormActivate();
    show();
    EXPECT_TRUE(restoreShown());
    EXPECT_EQ(QColor(previewCentre()), QColor(Qt::red));
    auto* edit1 = in<QLineEdit>("Edit1");
    edit1->clear();
    QTest::keyClicks(edit1, QStringLiteral("2nde 4"));
    ok();
    EXPECT_EQ(setting("image"), mine);
    EXPECT_EQ(setting("class"), QStringLiteral("2nde 4"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Titre"))->text(),
              QStringLiteral("Mon Velmora-Planning - 2nde 4"));
    EXPECT_TRUE(restoreShown());

    // A picture chosen and kept with "OK" is the new one.
    chosen = picture(QStringLiteral("plage.bmp"), Qt::blue);
    show();
    QTest::mouseClick(in("ProImage1"), Qt::LeftButton);
    EXPECT_EQ(QColor(previewCentre()), QColor(Qt::blue));
    ok();
    EXPECT_EQ(setting("image"), chosen);
}

TEST_F(OptionsTest, RestoreThenOkForgetsThePictureForGood) {
    const QString mine = picture(QStringLiteral("moi.bmp"), Qt::red);
    writeOptions(QStringLiteral("image=") + mine + u'\n');
    form->FormActivate();
    show();
    click("BtnRestore");
    EXPECT_FALSE(restoreShown());
    EXPECT_NE(QColor(previewCentre()), QColor(Qt::red));
    ok();
    EXPECT_EQ(setting("image"), QString());
    // The next start shows the built-in picture.
    makeForm();
    form->FormActivate();
    EXPECT_FALSE(!form->options()->findChild<QWidget*>(QStringLiteral("BtnRestore"))->isHidden());
}

TEST_F(OptionsTest, RestoreThenCloseBringsThePersonalPictureBack) {
    const QString mine = picture(QStringLiteral("moi.bmp"), Qt::red);
    writeOptions(QStringLiteral("image=") + mine + u'\n');
    form->FormActivate();
    show();
    click("BtnRestore");
    abandon();
    EXPECT_TRUE(restoreShown());
    EXPECT_EQ(QColor(previewCentre()), QColor(Qt::red));
    EXPECT_EQ(setting("image"), mine);
}

TEST_F(OptionsTest, APictureChosenAndAbandonedIsForgotten) {
    form->FormActivate();
    chosen = picture(QStringLiteral("plage.bmp"), Qt::blue);
    show();
    QTest::mouseClick(in("ProImage1"), Qt::LeftButton);
    EXPECT_TRUE(restoreShown());
    abandon();
    EXPECT_FALSE(restoreShown());
    EXPECT_NE(QColor(previewCentre()), QColor(Qt::blue));
    // A later "OK" does not install it.
    show();
    ok();
    EXPECT_EQ(setting("image"), QString());
    EXPECT_FALSE(restoreShown());
}

TEST_F(OptionsTest, AnUnreadablePictureIsRefused) {
    form->FormActivate();
    chosen = pictures.filePath(QStringLiteral("faux.jpg"));
    QFile fake(chosen);
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("pas une image");
    fake.close();
    show();
    QTest::mouseClick(in("ProImage1"), Qt::LeftButton);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(restoreShown());
    EXPECT_TRUE(options->pictureChoice().isEmpty());
}

TEST_F(OptionsTest, AlarmSwitchedOffStopsTheRemindersAtOk) {
    form->FormActivate();
    ASSERT_TRUE(form->timeralarm().isActive());
    show();
    click("CheckBox3");
    EXPECT_TRUE(form->timeralarm().isActive());  // only at "OK"
    click("btnvalid");
    EXPECT_FALSE(form->timeralarm().isActive());
    EXPECT_EQ(setting("alarm"), QStringLiteral("no"));
    form->FormActivate();
    EXPECT_FALSE(form->timeralarm().isActive());

    show();
    EXPECT_FALSE(in<QCheckBox>("CheckBox3")->isChecked());
    click("CheckBox3");
    click("btnvalid");
    EXPECT_TRUE(form->timeralarm().isActive());
    EXPECT_EQ(setting("alarm"), QStringLiteral("yes"));
}

TEST_F(OptionsTest, TheTrayBoxActsAtOnceAndIsStoredOnlyByOk) {
    form->FormActivate();
    ASSERT_FALSE(form->tray().ReduireSiFin());
    show();
    click("CheckBox2");
    EXPECT_TRUE(form->tray().ReduireSiFin());
    EXPECT_NE(form->tray().trayIcon(), nullptr);
    click("CheckBox2");
    EXPECT_FALSE(form->tray().ReduireSiFin());
    EXPECT_EQ(form->tray().trayIcon(), nullptr);
    click("CheckBox2");
    abandon();
    // Until the program ends, not in the settings file.
    EXPECT_TRUE(form->tray().ReduireSiFin());
    EXPECT_NE(form->tray().trayIcon(), nullptr);
    EXPECT_EQ(setting("ico"), QString());
}

TEST_F(OptionsTest, AutostartWritesAValidDesktopEntryAtOnce) {
    const QString entry = config.filePath(QStringLiteral("autostart/velmora.desktop"));
    form->FormActivate();
    show();
    click("CheckBox1");
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(form->autoRunner().AutoRun());
    EXPECT_TRUE(in<QCheckBox>("CheckBox1")->isChecked());
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate (desktop-file-utils) is missing";
    QProcess check;
    check.start(validator, {entry});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
    abandon();
    EXPECT_TRUE(QFile::exists(entry));  // closing without "OK" keeps it

    show();
    EXPECT_TRUE(in<QCheckBox>("CheckBox1")->isChecked());
    click("CheckBox1");
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(form->autoRunner().AutoRun());
}

TEST_F(OptionsTest, AutostartThatCannotBeWrittenIsToldAndUnticked) {
    // A file where the autostart folder should be.
    QFile blocker(config.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    form->FormActivate();
    show();
    click("CheckBox1");
    EXPECT_FALSE(in<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(OptionsTest, OkThatCannotWriteKeepsTheDialogAndTheTimer) {
    form->FormActivate();
    const QString ini = form->settings().filePath();
    QFile::setPermissions(ini, QFileDevice::ReadOwner);
    show();
    click("CheckBox3");
    click("btnvalid");
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(form->timeralarm().isActive());
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    options->reject();
}

TEST_F(OptionsTest, ThePictureDialogListsItsFiltersByTheirNames) {
    QStringList shown;
    QTimer::singleShot(0, form.get(), [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
        shown << dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_EQ(TOptions::ChoosePicture(form.get()), QString());
    QStringList expected;
    for (const auto& f : TOptions::PictureFilters()) expected << f.name;
    expected << QDir::currentPath();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(expected.first(),
              QStringLiteral("Tout (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)"));
}

}  // namespace
}  // namespace velmora::accessories
