// Pictures of the alert window and the LED ticker for a look by eye; written
// to the build folder's screenshots/.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "reminders/ui/alert_window.h"
#include "reminders/ui/scrolling_label_widget.h"
#include "support/layout_problems.h"

namespace velmora::reminders {
namespace {

using velmora::testing::LayoutProblems;
using velmora::testing::ShotPath;

// The grab with what lies outside the window's shape made transparent.
QImage Shaped(QWidget& widget) {
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (!widget.mask().isEmpty()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setClipRegion(QRegion(image.rect()).subtracted(widget.mask()));
        painter.fillRect(image.rect(), Qt::transparent);
    }
    return image;
}

void Save(const QImage& image, const QString& name) {
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(ShotPath(name))) << name.toStdString();
}

void ShootAlert(bool question, const QString& text, const QString& name) {
    TAvertissement window;
    QTimer::singleShot(0, &window, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < 40; ++i) window.label()->ScrollTimerTick();
        Save(Shaped(window), name);
        const QStringList problems = LayoutProblems(&window);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n")).toStdString();
        window.done(0);
    });
    if (question)
        window.AskQuestion(text);
    else
        window.ShowNotice(text);
}

TEST(ScreenshotsAlert, Question) {
    ShootAlert(true, QStringLiteral(" Supprimer la tâche : Exposé d'histoire ?     "),
               QStringLiteral("alert_question.png"));
}

TEST(ScreenshotsAlert, Notice) {
    ShootAlert(false, QStringLiteral("Rendre le devoir de mathématiques"),
               QStringLiteral("alert_notice.png"));
}

TEST(ScreenshotsAlert, Tickers) {
    TScrollingLabel label;
    label.resize(281, 25);
    label.setBackGroundColor(QColor(240, 202, 166));
    label.setTextColor(QColor(128, 0, 0));
    label.setCaption(QStringLiteral("Réunion des délégués à 14h30"));
    label.setOffset(20);
    Save(label.grab().toImage(), QStringLiteral("ticker_normal.png"));

    TScrollingLabel leds;
    leds.resize(400, 60);
    leds.setBackGroundColor(QColor(0, 0, 0));
    leds.setTextColor(QColor(255, 40, 40));
    leds.setLedOffColor(QColor(60, 20, 20));
    leds.setTextStyle(TScrollingLabel::FsBold);
    leds.setScreen_Mode(TScrollingLabel::SmDot);
    leds.setCaption(QStringLiteral("Contrôle de physique"));
    leds.setOffset(6);
    Save(leds.grab().toImage(), QStringLiteral("ticker_dot.png"));
}

}  // namespace
}  // namespace velmora::reminders
