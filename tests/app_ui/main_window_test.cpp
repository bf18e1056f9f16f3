#include <QAbstractButton>
#include <QApplication>
#include <QBitmap>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <set>

#include "app/logic/shell_texts.h"
#include "app/logic/startup.h"
#include "app/ui/about_dialog.h"
#include "app/ui/prerendered_pictures.h"
#include "app/ui/render_svg.h"
#include "app/ui/skinned_frame_widget.h"
#include "controls/db_check_box_widget.h"
#include "shell_fixture.h"

namespace velmora::testing {
namespace {

using MainWindowTest = ShellTest;

void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

TEST_F(MainWindowTest, FrameHasItsControlsHintsAndShape) {
    EXPECT_EQ(form->size(), QSize(800, 600));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(child<QAbstractButton>(QStringLiteral("ProLabelClose"))->text(), QStringLiteral("X"));
    EXPECT_EQ(child(QStringLiteral("ProLabelClose"))->toolTip(), QStringLiteral("fermer"));
    EXPECT_EQ(child<QAbstractButton>(QStringLiteral("ProLabelReduce"))->text(),
              QStringLiteral("_"));
    EXPECT_EQ(child(QStringLiteral("ProLabelReduce"))->toolTip(), QStringLiteral("réduire"));
    EXPECT_EQ(child(QStringLiteral("Clock1"))->size(), QSize(81, 81));
    EXPECT_LT(child(QStringLiteral("Clock1"))->x(), 40);
    // The white corners of the skin are outside the window.
    const QRegion mask = form->mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(799, 599)));
    EXPECT_TRUE(mask.contains(QPoint(400, 300)));
    EXPECT_TRUE(mask.contains(QPoint(400, 2)));

    const std::pair<const char*, const char*> hints[] = {
        {"Image4", "Aujourd'hui"},
        {"Image5", "Semaine"},
        {"Image6", "Mois"},
        {"Image14", "Planning"},
        {"Btnschool", "Scolaire"},
        {"BtnEvents", "Fêtes et événements"},
        {"ImageAdresseBook", "Carnet d'adresses"},
        {"Btnprinter", "Impressions"},
        {"Image3", "Postit"},
        {"Image2", "Options"},
        {"BtnAchats", "Achats"},
        {"BtnEvtPeriod", "Evénements périodiques"},
        {"BtnPrets", "Prêts et emprunts"},
        {"BtnFetes", "Fêtes et anniversaires"},
    };
    for (const auto& [name, hint] : hints)
        EXPECT_EQ(child(QString::fromLatin1(name))->toolTip(), QString::fromUtf8(hint)) << name;
}

// The pictures drawn at build time are the ones the window would draw itself,
// and the first frame takes them: the skin, the top row's buttons, the
// default Today picture; and so do the hidden pages' column of stars.
TEST_F(MainWindowTest, ThePicturesDrawnAtBuildTimeAreThePicturesDrawnNow) {
    ASSERT_GE(kPrerenderedPictureCount, 13);
    for (int i = 0; i < kPrerenderedPictureCount; ++i) {
        const PrerenderedPicture& p = kPrerenderedPictures[i];
        const QString resource = QString::fromLatin1(p.resource);
        const QSize size(p.width, p.height);
        const QImage built = PrerenderedSvg(resource, size);
        const QImage now = RenderSvg(resource, size);
        ASSERT_FALSE(now.isNull()) << p.resource;
        EXPECT_EQ(built.format(), now.format()) << p.resource;
        EXPECT_TRUE(built == now) << p.resource;
        EXPECT_EQ(p.fingerprint, PictureFingerprint(now)) << p.resource;
    }
    // The sizes are the ones drawn: a button, the skin, the Today picture.
    EXPECT_FALSE(PrerenderedSvg(QStringLiteral(":/skin/skin.svg"), form->size()).isNull());
    const QWidget* today = child(QStringLiteral("Image4"));
    EXPECT_FALSE(PrerenderedSvg(QStringLiteral(":/buttons/today.svg"), today->size() - QSize(6, 6))
                     .isNull());
    EXPECT_FALSE(PrerenderedSvg(QStringLiteral(":/today_default.svg"),
                                child(QStringLiteral("ImageToday"))->size())
                     .isNull());
    // The pages' column of stars, drawn as the hidden pages are built.
    const auto* stars = form->findChild<QLabel*>(QStringLiteral("StarPanel"));
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(PrerenderedSvg(QStringLiteral(":/skin/star_panel.svg"), stars->size()).isNull());
    EXPECT_TRUE(PrerenderedSvg(QStringLiteral(":/skin/skin.svg"), QSize(1600, 1200)).isNull());
}

// Qt's style pictures decoded at build time are the ones QPixmap reads from
// their files now, kept under the key QPixmap looks for first: the first
// frame's group box takes them without reading a file, and looks the same.
TEST_F(MainWindowTest, TheStylePicturesDecodedAtBuildTimeAreTheOnesQtReads) {
    ASSERT_GE(kQtStylePictureCount, 1);
    for (int i = 0; i < kQtStylePictureCount; ++i) {
        const QString resource = QString::fromLatin1(kQtStylePictures[i].resource);
        QPixmapCache::clear();
        const QPixmap read(resource);
        ASSERT_FALSE(read.isNull()) << kQtStylePictures[i].resource;
        QPixmap kept;
        ASSERT_TRUE(QPixmapCache::find(QtPixmapFileKey(resource), &kept))
            << "Qt keeps its pictures under another key";
        EXPECT_EQ(kept.cacheKey(), read.cacheKey());

        QPixmapCache::clear();
        EXPECT_EQ(SeedQtStylePictures(), kQtStylePictureCount);
        QPixmap seeded;
        ASSERT_TRUE(QPixmapCache::find(QtPixmapFileKey(resource), &seeded));
        const QPixmap taken(resource);
        EXPECT_EQ(taken.cacheKey(), seeded.cacheKey()) << "the file was read again";
        EXPECT_EQ(taken.hasAlphaChannel(), read.hasAlphaChannel());
        EXPECT_EQ(taken.toImage().format(), read.toImage().format());
        EXPECT_TRUE(taken.toImage() == read.toImage()) << kQtStylePictures[i].resource;
    }
    // The Today page's group box among the rest of the window: its frame
    // drawn from the file, then from the picture decoded at build time.
    form->move(0, 0);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->FormActivate();
    QPixmapCache::clear();
    const QImage fromFile = form->grab().toImage();
    QPixmapCache::clear();
    SeedQtStylePictures();
    EXPECT_EQ(form->grab().toImage(), fromFile);
}

// The window's shape, as Qt would make it: the picture made opaque, then its
// white pixels.
QImage QtWhitePixels(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_RGB32)
        .createMaskFromColor(qRgb(255, 255, 255), Qt::MaskInColor);
}

// White and grey, opaque, but for one white pixel half covered.
QImage OneTranslucentPixel() {
    QImage picture(19, 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 19; ++x) picture.setPixel(x, y, x % 3 ? 0xffffffffu : 0xff808080u);
    picture.setPixel(10, 1, 0x80808080u);
    return picture;
}

TEST_F(MainWindowTest, TheShapeIsTheSkinsWhitePixelsAsQtWouldFindThem) {
    // Every premultiplied grey, so every rounding of the unpremultiplying, and
    // colours on either side of white.
    QImage greys(256, 256, QImage::Format_ARGB32_Premultiplied);
    for (int a = 0; a < 256; ++a)
        for (int v = 0; v < 256; ++v)
            greys.setPixel(v, a, v <= a ? qRgba(v, v, v, a) : qPremultiply(qRgba(v, v, v, a)));
    QImage colours(7, 1, QImage::Format_ARGB32_Premultiplied);
    const QRgb samples[] = {0xffffffffu, 0xfffffffeu, 0xfffeffffu, 0x00000000u,
                            0x80808080u, 0x807f8080u, 0xff000000u};
    for (int x = 0; x < 7; ++x) colours.setPixel(x, 0, samples[x]);
    const struct {
        const char* name;
        QImage picture;
    } cases[] = {
        {"the skin drawn at build time", DrawSvg(QStringLiteral(":/skin/skin.svg"), form->size())},
        {"the skin drawn now, twice the size",
         RenderSvg(QStringLiteral(":/skin/skin.svg"), form->size() * 2)},
        {"every premultiplied grey", greys},
        {"colours beside white", colours},
        {"opaque but one pixel in a group of eight", OneTranslucentPixel()},
        {"an odd width, not premultiplied", RenderSvg(QStringLiteral(":/velmora.svg"), {37, 5})
                                                .convertToFormat(QImage::Format_ARGB32)},
    };
    for (const auto& c : cases) {
        bool opaque = false;
        const QImage mine = WhitePixels(c.picture, &opaque);
        const QImage qt = QtWhitePixels(c.picture);
        ASSERT_EQ(mine.size(), c.picture.size()) << c.name;
        EXPECT_TRUE(QBitmap::fromImage(mine).toImage() == QBitmap::fromImage(qt).toImage())
            << c.name;
        bool allOpaque = true;
        for (int y = 0; y < c.picture.height(); ++y)
            for (int x = 0; x < c.picture.width(); ++x)
                allOpaque = allOpaque && qAlpha(c.picture.pixel(x, y)) == 255;
        EXPECT_EQ(opaque, allOpaque) << c.name;
    }
    // Drawn without its alpha channel, the opaque skin is the same pixels.
    SkinnedFrameWidget bare(QStringLiteral(":/skin/skin.svg"), form->size());
    EXPECT_TRUE(bare.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                DrawSvg(QStringLiteral(":/skin/skin.svg"), form->size()));
    // The window's own mask is the skin's.
    EXPECT_EQ(form->mask(), QRegion(QBitmap::fromImage(QtWhitePixels(
                                DrawSvg(QStringLiteral(":/skin/skin.svg"), form->size())))));
}

TEST_F(MainWindowTest, TheWindowIconIsTheProgramsPictureAtTheDesktopsSizes) {
    // The sizes Qt gives an X11 window manager for a scalable icon, each the
    // SVG drawn at that size; the tray shows the same icon.
    const QIcon icon = form->windowIcon();
    const QList<QSize> sizes{{16, 16}, {32, 32}, {64, 64}, {128, 128}};
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
        const QImage shown =
            icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(shown == RenderSvg(QStringLiteral(":/velmora.svg"), size)) << size.width();
    }
    // Another size scales the nearest picture: never empty.
    EXPECT_EQ(icon.pixmap(QSize(24, 24)).size(), QSize(24, 24));
    EXPECT_EQ(icon.pixmap(QSize(256, 256)).size(), QSize(128, 128));
}

TEST_F(MainWindowTest, PagesAreNamedAndTabsAreHidden) {
    auto* notebook = child<QStackedWidget>(QStringLiteral("OvcNotebook1"));
    ASSERT_EQ(notebook->count(), 10);
    const char* names[] = {"PToday",   "PWeek", "PMonth", "PMatScol", "PPlanScol",
                           "PResults", "PBook", "PTask",  "PEvents",  "PSaints"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(notebook->widget(i)->objectName(), QString::fromLatin1(names[i]));
    auto* sub = child<QStackedWidget>(QStringLiteral("OvcNotebook2"));
    EXPECT_EQ(sub->count(), 4);
    EXPECT_EQ(sub->parentWidget(), form->page(PageIndex::Events));
}

TEST_F(MainWindowTest, EveryPictureButtonOpensItsPage) {
    makeForm(RecordingRows(recorded));
    form->FormActivate();  // shows the saints button
    struct Case {
        const char* control;
        PageIndex page;
        const char* name;
    };
    const Case cases[] = {
        {"Image5", PageIndex::Week, "PWeek"},
        {"Image6", PageIndex::Month, "PMonth"},
        {"Image14", PageIndex::Task, "PTask"},
        {"ImageAdresseBook", PageIndex::Book, "PBook"},
        {"BtnSaintCalend", PageIndex::Saints, "PSaints"},
        {"Image4", PageIndex::Today, "PToday"},
    };
    for (const Case& c : cases) {
        Click(child(QString::fromLatin1(c.control)));
        EXPECT_EQ(form->notebook()->currentIndex(), int(c.page)) << c.control;
        EXPECT_EQ(recorded[QString::fromLatin1(c.name)].entered, std::vector<int>{-1}) << c.control;
    }
    // Each button entered its own page only.
    size_t entries = 0;
    for (const auto& [name, page] : recorded) entries += page.entered.size();
    EXPECT_EQ(entries, std::size(cases));
}

TEST_F(MainWindowTest, MenusOpenUnderTheirPictureAndTheirItemsOpenPages) {
    struct Case {
        const char* button;
        const char* menu;
        const char* item;
        PageIndex page;
        int subPage;
    };
    const Case cases[] = {
        {"Btnschool", "PopupMenuschool", "Matiresscolaires1", PageIndex::MatScol, -1},
        {"Btnschool", "PopupMenuschool", "Planningscolaire1", PageIndex::PlanScol, -1},
        {"Btnschool", "PopupMenuschool", "Rsultatsscolaires1", PageIndex::Results, -1},
        {"BtnEvents", "PopupMenuEvents", "FtesAnniversaires1", PageIndex::Events, 0},
        {"BtnEvents", "PopupMenuEvents", "Evnementspriodiques1", PageIndex::Events, 1},
        {"BtnEvents", "PopupMenuEvents", "Achats1", PageIndex::Events, 2},
        {"BtnEvents", "PopupMenuEvents", "Prtsetemprunts1", PageIndex::Events, 3},
    };
    makeForm(RecordingRows(recorded));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QString subNames[] = {QStringLiteral("PAnniversaires"), QStringLiteral("PPeriodiques"),
                                QStringLiteral("PAchats"), QStringLiteral("PEmprunts")};
    for (const Case& c : cases) {
        QWidget* button = child(QString::fromLatin1(c.button));
        auto* menu = child<QMenu>(QString::fromLatin1(c.menu));
        Click(button);
        ASSERT_TRUE(menu->isVisible()) << c.button;
        EXPECT_EQ(menu->pos(), button->mapToGlobal(QPoint(0, button->height()))) << c.button;
        auto* action = menu->findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_NE(action, nullptr) << c.item;
        EXPECT_FALSE(action->icon().isNull()) << c.item;
        action->trigger();
        menu->hide();
        EXPECT_EQ(form->notebook()->currentIndex(), int(c.page)) << c.item;
        if (c.subPage >= 0) {
            EXPECT_EQ(form->eventsNotebook()->currentIndex(), c.subPage) << c.item;
            EXPECT_EQ(recorded[QStringLiteral("PEvents")].entered.back(), c.subPage) << c.item;
            EXPECT_EQ(recorded[subNames[c.subPage]].entered, std::vector<int>{-1}) << c.item;
        } else {
            EXPECT_EQ(recorded[form->notebook()->currentWidget()->objectName()].entered,
                      std::vector<int>{-1})
                << c.item;
        }
    }
}

TEST_F(MainWindowTest, MenusAreDrawnFlatInTheirColours) {
    auto* menu = child<QMenu>(QStringLiteral("PopupMenuschool"));
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* selected = menu->actions().value(1);
    menu->setActiveAction(menu->actions().value(1));
    const QImage image = menu->grab().toImage();
    menu->hide();
    const QRect item = menu->actionGeometry(selected);
    const QRect first = menu->actionGeometry(menu->actions().value(0));
    // Colour integers hold red in the low byte: 16776176 is RGB(240, 251, 255).
    EXPECT_EQ(image.pixelColor(3, first.center().y()), QColor(192, 220, 192));
    EXPECT_EQ(image.pixelColor(first.right() - 3, first.center().y()), QColor(240, 251, 255));
    // The selected item has a green border.
    EXPECT_EQ(image.pixelColor(item.center().x(), item.top() + 1), QColor(0, 128, 0));
}

TEST_F(MainWindowTest, EventsPageButtonsSwitchTheSubPageOnly) {
    form->showPage(PageIndex::Events, 0);
    const std::pair<const char*, int> cases[] = {
        {"BtnEvtPeriod", 1}, {"BtnAchats", 2}, {"BtnPrets", 3}, {"BtnFetes", 0}};
    for (const auto& [name, sub] : cases) {
        Click(child(QString::fromLatin1(name)));
        EXPECT_EQ(form->eventsNotebook()->currentIndex(), sub) << name;
        EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Events)) << name;
    }
}

TEST_F(MainWindowTest, PagesOpenTheirTablesOnTheWayIn) {
    form->FormActivate();
    store::Database& db = form->database();
    Click(child(QStringLiteral("Image14")));
    EXPECT_TRUE(db.task().isOpen());
    EXPECT_TRUE(db.projects().isOpen());
    EXPECT_TRUE(db.task().isReadOnly());
    EXPECT_FALSE(db.book().isOpen());
    Click(child(QStringLiteral("ImageAdresseBook")));
    EXPECT_TRUE(db.book().isOpen());
    EXPECT_TRUE(db.book().isReadOnly());
    form->showPage(PageIndex::Events, 1);
    EXPECT_TRUE(db.periodic().isOpen());
    EXPECT_FALSE(db.prets().isOpen());
    Click(child(QStringLiteral("BtnPrets")));
    EXPECT_TRUE(db.prets().isOpen());
    EXPECT_FALSE(db.achats().isOpen());
}

TEST_F(MainWindowTest, OptionsAndPostitOpenTheirWindowsModally) {
    // What is modal while each button's window is up, then closed by Escape.
    QStringList seen;
    auto closeWhenShown = [&] {
        QTimer::singleShot(0, form.get(), [&] {
            QWidget* modal = QApplication::activeModalWidget();
            seen << (modal ? modal->objectName() : QStringLiteral("none"));
            if (modal) QTest::keyClick(modal, Qt::Key_Escape);
        });
    };
    closeWhenShown();
    Click(child(QStringLiteral("Image2")));
    closeWhenShown();
    Click(child(QStringLiteral("Image3")));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Options"), QStringLiteral("FPostit")}));
    // The options dialog is kept for the run; the post-it goes when it closes.
    EXPECT_NE(form->findChild<QDialog*>(QStringLiteral("Options")), nullptr);
    EXPECT_EQ(form->findChild<QDialog*>(QStringLiteral("FPostit")), nullptr);
}

TEST_F(MainWindowTest, NavigationLockDisablesExactlyItsControls) {
    form->FormActivate();
    auto disabledButtons = [this] {
        std::set<QString> names;
        // Bound check boxes are greyed outside edit sessions, lock or not.
        for (auto* b : form->findChildren<QAbstractButton*>())
            // A tab bar's own scroll arrows are no window controls.
            if (!b->isEnabled() && !b->objectName().isEmpty() &&
                !qobject_cast<QTabBar*>(b->parentWidget()) &&
                !qobject_cast<dataaware::DbCheckBox*>(b))
                names.insert(b->objectName());
        return names;
    };
    EXPECT_TRUE(disabledButtons().empty());
    form->setNavigationLock(true);
    const std::set<QString> expected = {
        QStringLiteral("Image2"),           QStringLiteral("Image3"),
        QStringLiteral("Image4"),           QStringLiteral("Image5"),
        QStringLiteral("Image6"),           QStringLiteral("Image14"),
        QStringLiteral("Btnschool"),        QStringLiteral("BtnEvents"),
        QStringLiteral("ImageAdresseBook"), QStringLiteral("Btnprinter"),
        QStringLiteral("ProLabelClose"),    QStringLiteral("BtnAchats"),
        QStringLiteral("BtnEvtPeriod"),     QStringLiteral("BtnPrets"),
        QStringLiteral("BtnFetes"),         QStringLiteral("BtnAbout"),
    };
    EXPECT_EQ(disabledButtons(), expected);
    EXPECT_TRUE(child(QStringLiteral("ProLabelReduce"))->isEnabled());
    // It stays usable, and leads back to the open record from the saints page.
    EXPECT_TRUE(child(QStringLiteral("BtnSaintCalend"))->isEnabled());
    for (QAction* a : form->trayMenu()->actions()) EXPECT_TRUE(a->isEnabled());
    // A locked button does nothing.
    form->showPage(PageIndex::Task);
    Click(child(QStringLiteral("Image4")));
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Task));

    form->setNavigationLock(false);
    EXPECT_TRUE(disabledButtons().empty());
}

TEST_F(MainWindowTest, CloseWithHideToTrayHidesAndTrayFermerEnds) {
    writeOptions(QStringLiteral("ico=yes\n"));
    form->tray().setTrayAvailableCheck([] { return true; });
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->FormActivate();
    form->database().ensureOpen(store::TableId::Task);

    Click(child(QStringLiteral("ProLabelClose")));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(form->database().task().isOpen());
    // The system's close command is refused the same way.
    form->show();
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->isVisible());

    // The tray icon's left press.
    ASSERT_NE(form->tray().trayIcon(), nullptr);
    emit form->tray().trayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(form->isVisible());
    Click(child(QStringLiteral("Image5")));
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Week));

    form->trayMenu()->findChild<QAction*>(QStringLiteral("Fermer1"))->trigger();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->database().task().isOpen());
    EXPECT_FALSE(form->database().saint().isOpen());
    EXPECT_EQ(form->tray().trayIcon(), nullptr);
}

// "ico=yes" on a desktop without a notification area used to leave nothing
// that ended the program: "X" minimised it and the system close was refused.
TEST_F(MainWindowTest, WithoutANotificationAreaCloseEndsTheProgramDespiteHideToTray) {
    writeOptions(QStringLiteral("ico=yes\n"));
    form->tray().setTrayAvailableCheck([] { return false; });
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->FormActivate();
    Click(child(QStringLiteral("ProLabelClose")));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->database().saint().isOpen());

    makeForm();
    form->tray().setTrayAvailableCheck([] { return false; });
    form->show();
    form->FormActivate();
    EXPECT_TRUE(form->close());  // the system's close command
    EXPECT_EQ(quits, 2);
}

// The saints button stays usable under the navigation lock; on the saints
// page every other way out is disabled, so it must lead back to the open task.
TEST_F(MainWindowTest, UnderTheLockTheSaintsButtonLeadsBackToTheOpenRecord) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->FormActivate();
    Click(child(QStringLiteral("Image14")));
    Click(child(QStringLiteral("BtnAddTask")));
    ASSERT_FALSE(child(QStringLiteral("Image4"))->isEnabled());
    auto* saints = child(QStringLiteral("BtnSaintCalend"));
    ASSERT_TRUE(saints->isEnabled());
    Click(saints);
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Saints));
    Click(saints);
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Task));
    EXPECT_TRUE(child(QStringLiteral("PanelTask"))->isVisible());
    EXPECT_EQ(child<QAbstractButton>(QStringLiteral("BtnAddTask"))->text(),
              QStringLiteral("Valider"));
    // Without the lock the button only ever opens the saints page.
    Click(child(QStringLiteral("BtnQuitTask")));
    Click(saints);
    Click(saints);
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Saints));
}

// A position stored on a bigger screen put "_" and "X" out of reach.
TEST_F(MainWindowTest, ARestoredPositionKeepsTheTitleRowOnTheScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = QGuiApplication::primaryScreen()->size();
    for (const QPoint stored : {QPoint(1400, 900), QPoint(available.left() + 300, -200),
                                QPoint(-500, available.bottom() - 5)}) {
        writeOptions(QString());
        {
            QFile ini(folder.dataPath() + QStringLiteral("velmora.ini"));
            ASSERT_TRUE(ini.open(QIODevice::Append));
            ini.write(QStringLiteral("[place]\nNormPos(%1x%2)=%3,%4,%5,%6\n")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(stored.x())
                          .arg(stored.y())
                          .arg(stored.x() + 800)
                          .arg(stored.y() + 600)
                          .toUtf8());
        }
        makeForm();
        form->restorePlacement();
        form->show();
        for (const char* name : {"ProLabelReduce", "ProLabelClose", "Titre"}) {
            QWidget* w = child(QString::fromLatin1(name));
            const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
            EXPECT_TRUE(available.contains(global))
                << name << " at " << global.x() << "," << global.y() << " from " << stored.x()
                << "," << stored.y();
        }
    }
}

TEST_F(MainWindowTest, CloseWithoutHideToTrayClosesTablesAndKeepsThePlacement) {
    writeOptions(QStringLiteral("ico=no\n"));
    form->restorePlacement();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->FormActivate();
    EXPECT_TRUE(form->database().saint().isOpen());
    form->move(0, 17);
    Click(child(QStringLiteral("ProLabelClose")));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->database().saint().isOpen());

    // The next run opens where this one closed.
    makeForm();
    form->restorePlacement();
    EXPECT_EQ(form->pos(), QPoint(0, 17));
}

TEST_F(MainWindowTest, FirstPlacementIsCentred) {
    form->restorePlacement();
    const QRect available = form->screen()->availableGeometry();
    EXPECT_EQ(form->pos(), available.center() - QPoint(400, 300));
}

TEST_F(MainWindowTest, PressOnTheSkinMovesTheWindow) {
    form->move(100, 80);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QPoint start = form->pos();
    // The frame below the pages: skin, no control.
    const QPoint at(400, 594);
    ASSERT_EQ(form->childAt(at), nullptr);
    QTest::mousePress(form.get(), Qt::LeftButton, {}, at);
    QTest::mouseMove(form.get(), at + QPoint(30, 20));
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, at + QPoint(30, 20));
    // Where the window system moves it itself, it has taken over the drag.
    if (form->pos() != start)
        EXPECT_EQ(form->pos(), start + QPoint(30, 20));
    else
        GTEST_SKIP() << "the window system moves the window itself";
}

TEST_F(MainWindowTest, ReduceMinimises) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Click(child(QStringLiteral("ProLabelReduce")));
    EXPECT_TRUE(form->isMinimized());
    form->bringToFront();
    EXPECT_FALSE(form->isMinimized());
}

// A second copy asks the first to come forward while one of its modal
// windows (a reminder, a question) is open: that window must stay in front.
TEST_F(MainWindowTest, BringToFrontKeepsAnOpenModalWindowInFront) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QWindow* active = nullptr;
    QWidget* modal = nullptr;
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        form->bringToFront();
        QApplication::processEvents();
        active = QGuiApplication::focusWindow();
        modal->close();
    });
    Click(child(QStringLiteral("BtnAbout")));
    ASSERT_NE(active, nullptr);
    EXPECT_NE(active, form->windowHandle());
}

TEST_F(MainWindowTest, AboutBoxIsCreatedShownAndDestroyed) {
    QString caption, button;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        auto* ok = box->findChild<QPushButton*>(QStringLiteral("OKButton"));
        ASSERT_NE(ok, nullptr);
        button = ok->text();
        ok->click();
    });
    Click(child(QStringLiteral("BtnAbout")));
    EXPECT_EQ(caption, QStringLiteral("A propos"));
    EXPECT_EQ(button, QStringLiteral("Continuer"));
    EXPECT_TRUE(form->findChildren<TAboutBox*>().isEmpty());
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// A settings file that cannot be written at close: the French box, then the
// end of the program, not a vanished window with the process still running.
TEST_F(MainWindowTest, ASettingsWriteErrorAtCloseIsShownAndTheProgramEnds) {
    writeOptions(QStringLiteral("ico=no\n"));
    const QString ini = folder.dataPath() + QStringLiteral("velmora.ini");
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->FormActivate();
    // The window is gone at once, before the bookkeeping that waits on the disk.
    bool shownDuringWrite = true;
    form->setFatalMessageHandler([&](const QString& m) {
        shownDuringWrite = form->isVisible();
        fatalMessages << m;
    });
    Click(child(QStringLiteral("ProLabelClose")));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(shownDuringWrite);
    ASSERT_EQ(fatalMessages.size(), 1) << fatalMessages.join(u'\n').toStdString();
    EXPECT_TRUE(fatalMessages[0].contains(QStringLiteral("velmora.ini")));
    EXPECT_TRUE(fatalMessages[0].contains(QStringLiteral("lecture seule")))
        << fatalMessages[0].toStdString();
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// A long class name was cut under the year button without an ellipsis.
TEST_F(MainWindowTest, ALongTitleEndsInAnEllipsisBeforeTheYearButton) {
    writeOptions(QStringLiteral("class=Terminale spécialité mathématiques et physique-chimie\n"));
    form->show();
    form->FormActivate();
    auto* titre = child<QLabel>(QStringLiteral("Titre"));
    ASSERT_TRUE(titre->text().endsWith(QStringLiteral("physique-chimie")));
    EXPECT_LT(titre->geometry().right(), child(QStringLiteral("BtnAbout"))->x());
    QLabel shown(form.get());
    shown.setGeometry(titre->geometry());
    shown.setFont(titre->font());
    shown.setPalette(titre->palette());
    shown.setText(QFontMetrics(titre->font())
                      .elidedText(titre->text(), Qt::ElideRight, titre->contentsRect().width()));
    ASSERT_TRUE(shown.text().endsWith(QChar(0x2026)));
    shown.show();
    EXPECT_EQ(titre->grab().toImage(), shown.grab().toImage());
}

}  // namespace
}  // namespace velmora::testing
