// Pictures of the main window for a look by eye (build/screenshots/).

#include <gtest/gtest.h>

#include <QMenu>
#include <QPainter>
#include <QTest>

#include "app/ui/about_dialog.h"
#include "app/ui/main_window.h"
#include "common/clock.h"
#include "platform/images/image_list.h"
#include "support/data_folder.h"
#include "support/layout_problems.h"

namespace velmora::testing {
namespace {

// The window as the desktop shows it: outside its shape the desktop.
QImage Shaped(QWidget& w) {
    QImage out(w.size(), QImage::Format_RGB32);
    out.fill(QColor(90, 110, 140));
    QPainter p(&out);
    p.setClipRegion(w.mask().isEmpty() ? QRegion(w.rect()) : w.mask());
    p.drawPixmap(0, 0, w.grab());
    return out;
}

class ScreenshotsShell : public ::testing::Test {
protected:
    void SetUp() override {
        clock.setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 8, 42)));
        form = std::make_unique<TForm1>(folder.path(), clock);
        form->setFatalMessageHandler([](const QString&) {});
        form->setQuitHandler([] {});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->FormActivate();
    }
    ProgramFolder folder;
    Clock clock;
    std::unique_ptr<TForm1> form;
};

// Every control of `w` laid out whole, as the picture shows it. The column of
// stars beside a page's sub-page buttons is their backdrop: the buttons are
// drawn over it on purpose, so its overlaps are no fault.
void ExpectLaidOut(QWidget* w) {
    QStringList problems = LayoutProblems(w);
    problems.removeIf([](const QString& p) {
        return p.contains(QStringLiteral(" chevauche ")) &&
               (p.startsWith(QStringLiteral("StarPanel ")) ||
                p.endsWith(QStringLiteral(" StarPanel")));
    });
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n")).toStdString();
}

TEST_F(ScreenshotsShell, MainWindow) {
    const QImage shot = Shaped(*form);
    ASSERT_TRUE(shot.save(ShotPath(QStringLiteral("main_window.png"))));
    ExpectLaidOut(form.get());
    // The clock's red second hand is drawn.
    bool red = false;
    for (int y = 12; y < 93 && !red; ++y)
        for (int x = 12; x < 93 && !red; ++x) {
            const QColor c = shot.pixelColor(x, y);
            red = c.red() > 180 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_TRUE(red);
}

TEST_F(ScreenshotsShell, LockedAndEventsPage) {
    form->showPage(PageIndex::Events, 2);
    form->setNavigationLock(true);
    ASSERT_TRUE(Shaped(*form).save(ShotPath(QStringLiteral("main_window_locked.png"))));
    ExpectLaidOut(form.get());
}

TEST_F(ScreenshotsShell, SchoolMenu) {
    auto* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenuschool"));
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(menu->actions().value(1));
    QTest::qWait(20);
    ASSERT_TRUE(menu->grab().save(ShotPath(QStringLiteral("school_menu.png"))));
    menu->hide();
    auto* tray = form->trayMenu();
    tray->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tray));
    ASSERT_TRUE(tray->grab().save(ShotPath(QStringLiteral("tray_menu.png"))));
    tray->hide();
}

TEST_F(ScreenshotsShell, AboutBox) {
    TAboutBox box(form.get());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_TRUE(box.grab().save(ShotPath(QStringLiteral("about_box.png"))));
    ExpectLaidOut(&box);
}

TEST_F(ScreenshotsShell, ImageList) {
    // Every picture at 1x and 3x, one row each.
    QImage sheet(kImgCount * 56, 60, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int i = 0; i < kImgCount; ++i) {
        p.drawPixmap(i * 56 + 4, 4, ImageListPixmap(i, 1.0));
        QPixmap big = ImageListPixmap(i, 3.0);
        big.setDevicePixelRatio(1.0);
        p.drawPixmap(i * 56 + 4, 10 + 16,
                     big.scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        p.drawText(i * 56 + 26, 16, QString::number(i));
    }
    p.end();
    ASSERT_TRUE(sheet.save(ShotPath(QStringLiteral("image_list.png"))));
}

}  // namespace
}  // namespace velmora::testing
