#include <gtest/gtest.h>

#include <QBackingStore>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>

#include "shell_fixture.h"
#include "views/logic/drawn_ahead.h"

namespace velmora::testing {
namespace {

using views::DrawnAhead;
using views::ElidedTextDrawnAhead;
using TitleDrawnAheadTest = ShellTest;

QFont TitleFont() {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(20);
    font.setBold(true);
    return font;
}

const QRect kTitrePlace(118, 10, 500, 30);
const ElidedTextDrawnAhead::What kTitle{QStringLiteral("Velmora"), QRect(0, 0, 500, 30),
                                        int(Qt::AlignLeft | Qt::AlignVCenter),
                                        QColor(0x1d, 0x5e, 0x26)};

struct WaitWholly {
    WaitWholly() { DrawnAhead::SetWaitWhollyForTests(true); }
    ~WaitWholly() { DrawnAhead::SetWaitWhollyForTests(false); }
};

// `what` drawn at `at` on `target` as Titre draws it in place (elided to its
// width, then Fusion's drawItemText with the label's palette), or, when
// `ahead` is given, by copying it (false if not copied).
bool DrawTitle(QImage& target, QPoint at, const ElidedTextDrawnAhead::What& what,
               ElidedTextDrawnAhead* ahead, const std::function<void(QPainter&)>& set = {}) {
    static const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPainter p(&target);
    p.translate(at);
    p.setLayoutDirection(Qt::LeftToRight);
    p.setFont(TitleFont());
    if (set) set(p);
    if (ahead) return ahead->copyIfSame(p, what);
    QPalette palette;
    palette.setColor(QPalette::WindowText, what.color);
    const QString shown = p.fontMetrics().elidedText(what.text, Qt::ElideRight, what.rect.width());
    fusion->drawItemText(&p, what.rect, what.alignment, palette, true, shown, QPalette::WindowText);
    return true;
}

// The title drawn ahead over the skin and copied is the title drawn in
// place over the skin, pixel for pixel: short, elided, accented and empty
// titles, centred or not, at Titre's place and elsewhere, on the screen's
// formats.
TEST_F(TitleDrawnAheadTest, TheTitleDrawnAheadIsTheTitleDrawnInPlace) {
    const WaitWholly wholly;
    const auto title = [](const char* text, int alignment = Qt::AlignLeft | Qt::AlignVCenter) {
        ElidedTextDrawnAhead::What what = kTitle;
        what.text = QString::fromUtf8(text);
        what.alignment = alignment;
        return what;
    };
    const ElidedTextDrawnAhead::What titles[] = {
        title("Velmora"),
        title("Planning de Léa Martin-Dubois, terminale générale, lycée Jean Moulin, 2026-2027"),
        title("Élève : Chloé Gaëlle Noël — cœur, façade, «ça» !"),
        title(""),
        title("Agenda de Théo", Qt::AlignHCenter | Qt::AlignVCenter),
    };
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};
    const QPoint places[] = {kTitrePlace.topLeft(), {240, 300}};
    int cases = 0;
    for (const QImage::Format format : formats) {
        const QImage skin = form->skin().toImage().convertToFormat(format);
        ASSERT_EQ(skin.size(), QSize(800, 600));
        for (const auto& what : titles) {
            for (const QPoint at : places) {
                const std::string name = what.text.toStdString() + " at " + std::to_string(at.x()) +
                                         " format " + std::to_string(int(format));
                QImage plain = skin;
                DrawTitle(plain, at, what, nullptr);
                EXPECT_EQ(plain == skin, what.text.isEmpty()) << name;
                ElidedTextDrawnAhead ahead;
                ASSERT_TRUE(ahead.prepare(TitleFont(), Qt::LeftToRight, skin.logicalDpiX(),
                                          skin.logicalDpiY()));
                ASSERT_TRUE(ahead.draw(what, skin.copy(QRect(at, kTitrePlace.size()))));
                QImage copied = skin;
                EXPECT_TRUE(DrawTitle(copied, at, what, &ahead)) << name;
                EXPECT_TRUE(copied == plain) << name;
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 20);
}

// Anything the drawing ahead did not draw, or that a copy would not draw as
// the label does in place, is not copied: the label draws the plain way.
TEST_F(TitleDrawnAheadTest, WhatTheTitleDrawnAheadWouldNotDrawTheSameIsNotCopied) {
    const WaitWholly wholly;
    const QImage skin = form->skin().toImage().convertToFormat(QImage::Format_RGB32);
    const auto with = [](auto change) {
        ElidedTextDrawnAhead::What other = kTitle;
        change(other);
        return other;
    };
    const auto nothing = [](QPainter&) {};
    const QPoint at = kTitrePlace.topLeft();
    const QPoint kElsewhere(240, 300);
    ASSERT_FALSE(skin.copy(QRect(kElsewhere, kTitrePlace.size())) == skin.copy(kTitrePlace));
    const struct {
        const char* name;
        ElidedTextDrawnAhead::What shown;
        QImage::Format target;
        QPoint at;
        std::function<void(QPainter&)> set;
    } cases[] = {
        {"another title", with([](auto& w) { w.text += u'!'; }), QImage::Format_RGB32, at, nothing},
        {"resized", with([](auto& w) { w.rect.setWidth(499); }), QImage::Format_RGB32, at, nothing},
        {"another colour", with([](auto& w) { w.color = Qt::black; }), QImage::Format_RGB32, at,
         nothing},
        {"another alignment", with([](auto& w) { w.alignment = Qt::AlignRight; }),
         QImage::Format_RGB32, at, nothing},
        {"another format", kTitle, QImage::Format_ARGB32_Premultiplied, at, nothing},
        {"moved over other pixels", kTitle, QImage::Format_RGB32, kElsewhere, nothing},
        {"partly outside", kTitle, QImage::Format_RGB32, QPoint(400, 10), nothing},
        {"another font", kTitle, QImage::Format_RGB32, at,
         [](QPainter& p) {
             QFont font = TitleFont();
             font.setPixelSize(21);
             p.setFont(font);
         }},
        {"scaled", kTitle, QImage::Format_RGB32, at, [](QPainter& p) { p.scale(2, 2); }},
        {"between pixels", kTitle, QImage::Format_RGB32, at,
         [](QPainter& p) { p.translate(0.5, 0); }},
        {"faded", kTitle, QImage::Format_RGB32, at, [](QPainter& p) { p.setOpacity(0.5); }},
        {"clipped by the painter", kTitle, QImage::Format_RGB32, at,
         [](QPainter& p) { p.setClipRect(QRect(0, 0, 500, 30)); }},
        {"antialiased", kTitle, QImage::Format_RGB32, at,
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"right to left", kTitle, QImage::Format_RGB32, at,
         [](QPainter& p) { p.setLayoutDirection(Qt::RightToLeft); }},
    };
    for (const auto& c : cases) {
        const QImage ground = skin.convertToFormat(c.target);
        ElidedTextDrawnAhead ahead;
        ASSERT_TRUE(
            ahead.prepare(TitleFont(), Qt::LeftToRight, skin.logicalDpiX(), skin.logicalDpiY()));
        ASSERT_TRUE(ahead.draw(kTitle, skin.copy(kTitrePlace)));
        EXPECT_FALSE(ahead.draw(kTitle, skin.copy(kTitrePlace))) << "handed twice";
        QImage target = ground;
        EXPECT_FALSE(DrawTitle(target, c.at, c.shown, &ahead, c.set)) << c.name;
        EXPECT_TRUE(target == ground) << c.name << ": something was drawn";
        // Once only: a second paint draws the plain way.
        EXPECT_FALSE(DrawTitle(target, at, kTitle, &ahead)) << c.name;
    }
    // Prepared but never handed a title: nothing to wait for, nothing copied.
    {
        ElidedTextDrawnAhead ahead;
        ASSERT_TRUE(
            ahead.prepare(TitleFont(), Qt::LeftToRight, skin.logicalDpiX(), skin.logicalDpiY()));
        QImage target = skin;
        EXPECT_FALSE(DrawTitle(target, at, kTitle, &ahead));
        EXPECT_FALSE(ahead.draw(kTitle, skin.copy(kTitrePlace))) << "handed after the paint";
    }
    EXPECT_FALSE(ElidedTextDrawnAhead().draw(kTitle, skin.copy(kTitrePlace))) << "never prepared";
    {
        ElidedTextDrawnAhead ahead;
        ASSERT_TRUE(
            ahead.prepare(TitleFont(), Qt::LeftToRight, skin.logicalDpiX(), skin.logicalDpiY()));
        EXPECT_FALSE(ahead.draw(kTitle, QImage())) << "nothing under it";
    }
}

// The real window, made, shown, activated then painted as the program
// starts: Titre's first paint copies the title drawn ahead, and the window
// looks as it does with the title drawn in place.
TEST_F(TitleDrawnAheadTest, TheFirstFramesTitleLooksAsTheTitleDrawnInPlace) {
    const WaitWholly wholly;
    const int copiesBefore = ElidedTextDrawnAhead::copies();
    form->move(0, 0);
    form->show();
    form->FormActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    for (int i = 0; i < 200 && ElidedTextDrawnAhead::copies() == copiesBefore; ++i)
        QTest::qWait(10);
    ASSERT_EQ(ElidedTextDrawnAhead::copies(), copiesBefore + 1);
    auto* titre = child<QLabel>(QStringLiteral("Titre"));
    ASSERT_FALSE(titre->text().isEmpty());

    QPaintDevice* device = form->backingStore()->paintDevice();
    ASSERT_EQ(device->devType(), QInternal::Image);
    const QImage& picture = *static_cast<QImage*>(device);
    const QImage ahead = picture.copy();
    titre->repaint();
    EXPECT_EQ(ElidedTextDrawnAhead::copies(), copiesBefore + 1) << "copied twice";
    EXPECT_TRUE(ahead == picture.copy());
    EXPECT_TRUE(fatalMessages.isEmpty());
    EXPECT_FALSE(ahead.copy(kTitrePlace) ==
                 form->skin().toImage().copy(kTitrePlace).convertToFormat(picture.format()))
        << "no title drawn";
}

}  // namespace
}  // namespace velmora::testing
