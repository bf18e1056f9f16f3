#include "reminders/ui/alert_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "reminders/ui/scrolling_label_widget.h"

namespace velmora::reminders {
namespace {

class AlertWindow : public ::testing::Test {
public:
    QPushButton* Ok() { return window.findChild<QPushButton*>(QStringLiteral("BtnOK")); }
    QPushButton* No() { return window.findChild<QPushButton*>(QStringLiteral("BtnNo")); }
    TScrollingLabel* Label() {
        return window.findChild<TScrollingLabel*>(QStringLiteral("labelalarme"));
    }

    // Runs `action` once the modal loop has shown the window; a safety timer
    // ends a loop that the action failed to close.
    void WhileOpen(const std::function<void()>& action) {
        QTimer::singleShot(0, &window, [this, action] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            action();
        });
        QTimer::singleShot(5000, &window, [this] {
            if (window.isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                window.done(0);
            }
        });
    }

    TAvertissement window;
};

TEST_F(AlertWindow, ShapeAndLook) {
    EXPECT_EQ(window.size(), QSize(309, 105));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRegion mask = window.mask();
    EXPECT_TRUE(mask.contains(QPoint(154, 52)));
    EXPECT_TRUE(mask.contains(QPoint(3, 52)));
    EXPECT_FALSE(mask.contains(QPoint(2, 2)));
    EXPECT_FALSE(mask.contains(QPoint(306, 102)));

    TScrollingLabel* label = Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), QRect(16, 32, 281, 25));
    EXPECT_EQ(label->TextColor(), QColor(128, 0, 0));
    EXPECT_EQ(label->BackGroundColor(), QColor(240, 202, 166));
    EXPECT_EQ(label->LedOffColor(), QColor(192, 192, 192));
    EXPECT_EQ(label->TextFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(label->TextSize(), 10);
    EXPECT_EQ(label->Screen_Mode(), TScrollingLabel::SmNormal);
    EXPECT_TRUE(label->Scroll());
    EXPECT_EQ(label->Scroll_Interval(), 50);
    EXPECT_EQ(label->Scroll_Step(), 2);
    EXPECT_EQ(label->Offset(), 148);
    EXPECT_FALSE(label->GoAndBack());
    EXPECT_EQ(label->Caption(), QStringLiteral("...."));
    EXPECT_GE(label->TextWidth(), 281);

    for (QPushButton* button : {Ok(), No()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(75, 17));
    }

    // The gradient runs from yellow at the top to red at the bottom.
    const QImage shot = window.grab().toImage();
    const QColor top = shot.pixelColor(154, 1);
    const QColor bottom = shot.pixelColor(154, 103);
    EXPECT_GT(top.green(), 240);
    EXPECT_GT(top.red(), 240);
    EXPECT_LT(bottom.green(), 15);
    EXPECT_GT(bottom.red(), 240);
}

TEST_F(AlertWindow, QuestionShowsYesAndNoWithFocusOnNo) {
    bool checked = false;
    WhileOpen([&] {
        EXPECT_TRUE(window.isShowing());
        EXPECT_EQ(Label()->Caption(), QStringLiteral(" Supprimer ?"));
        EXPECT_EQ(Label()->Tag(), 1);
        EXPECT_EQ(Ok()->text(), QStringLiteral("Oui"));
        EXPECT_EQ(Ok()->pos(), QPoint(72, 64));
        EXPECT_TRUE(No()->isVisible());
        EXPECT_EQ(No()->text(), QStringLiteral("Non"));
        EXPECT_EQ(No()->pos(), QPoint(168, 64));
        EXPECT_EQ(window.focusWidget(), No());
        checked = true;
        QTest::mouseClick(No(), Qt::LeftButton);
    });
    EXPECT_FALSE(window.AskQuestion(QStringLiteral(" Supprimer ?")));
    EXPECT_TRUE(checked);
    EXPECT_FALSE(window.isShowing());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(AlertWindow, AnswersAndResults) {
    struct Case {
        const char* name;
        std::function<void(AlertWindow&)> act;
        int result;
    };
    const Case cases[] = {
        {"yes_button", [](AlertWindow& t) { QTest::mouseClick(t.Ok(), Qt::LeftButton); }, 6},
        {"no_button", [](AlertWindow& t) { QTest::mouseClick(t.No(), Qt::LeftButton); }, 7},
        {"enter_at_once_is_no",
         [](AlertWindow& t) { QTest::keyClick(t.window.focusWidget(), Qt::Key_Return); }, 7},
        {"space_on_yes",
         [](AlertWindow& t) {
             t.Ok()->setFocus();
             QTest::keyClick(t.Ok(), Qt::Key_Space);
         },
         6},
        {"escape", [](AlertWindow& t) { QTest::keyClick(t.window.focusWidget(), Qt::Key_Escape); },
         0},
        {"closed", [](AlertWindow& t) { t.window.close(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhileOpen([&] { c.act(*this); });
        window.label()->setTag(1);
        EXPECT_EQ(window.ShowModal(), c.result);
        EXPECT_FALSE(window.isShowing());

        WhileOpen([&] { c.act(*this); });
        EXPECT_EQ(window.AskQuestion(QStringLiteral("Approuvé ?")), c.result == 6);
    }
}

TEST_F(AlertWindow, NoticeShowsOneCentredOk) {
    // Open as a question first: the notice must undo that arrangement.
    WhileOpen([&] { QTest::mouseClick(No(), Qt::LeftButton); });
    window.AskQuestion(QStringLiteral("?"));

    bool checked = false;
    WhileOpen([&] {
        EXPECT_FALSE(No()->isVisible());
        EXPECT_EQ(Ok()->text(), QStringLiteral("OK"));
        EXPECT_EQ(Ok()->pos(), QPoint(117, 64));
        EXPECT_EQ(window.focusWidget(), Ok());
        EXPECT_EQ(Label()->Tag(), 0);
        EXPECT_EQ(Label()->Caption(), QStringLiteral("Rendre le devoir"));
        checked = true;
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(window.ShowNotice(QStringLiteral("Rendre le devoir")));
    EXPECT_TRUE(checked);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(AlertWindow, SecondShowWhileOpenIsRefused) {
    bool askedInside = true;
    bool noticeInside = true;
    int modalInside = 0;
    QString captionInside;
    WhileOpen([&] {
        askedInside = window.AskQuestion(QStringLiteral("Deuxième question"));
        noticeInside = window.ShowNotice(QStringLiteral("Rappel"));
        modalInside = window.ShowModal();
        captionInside = Label()->Caption();
        EXPECT_TRUE(window.isVisible());
        QTest::mouseClick(Ok(), Qt::LeftButton);
    });
    EXPECT_TRUE(window.AskQuestion(QStringLiteral("Première question")));
    EXPECT_FALSE(askedInside);
    EXPECT_FALSE(noticeInside);
    EXPECT_EQ(modalInside, -1);
    EXPECT_EQ(captionInside, QStringLiteral("Première question"));

    // Once closed it can be shown again.
    WhileOpen([&] { QTest::mouseClick(Ok(), Qt::LeftButton); });
    EXPECT_TRUE(window.ShowNotice(QStringLiteral("Rappel")));
}

TEST_F(AlertWindow, TextScrollsWhileOpen) {
    int before = 0;
    int after = 0;
    bool running = false;
    WhileOpen([&] {
        running = Label()->TimerActive();
        before = Label()->Offset();
        // Six ticks of the label's own timer, fired instead of waited for.
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(QMetaObject::invokeMethod(&Label()->ScrollTimer(), "timeout"));
        after = Label()->Offset();
        QTest::mouseClick(Ok(), Qt::LeftButton);
    });
    window.ShowNotice(QStringLiteral("Réunion à 14h30"));
    EXPECT_TRUE(running);
    EXPECT_FALSE(Label()->TimerActive());  // stopped with its window
    const int width = Label()->TextWidth();
    const int moved = ((after - before) % width + width) % width;
    EXPECT_EQ(moved, 12);  // six ticks of 2 pixels
}

// A press with the left button and a move, delivered as the platform would.
void DragBy(QWidget* target, QPoint at, QPoint by) {
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    const QPoint to = at + by;
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(target->mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QTest::mouseRelease(target, Qt::LeftButton, {}, to);
}

TEST_F(AlertWindow, DraggedByTheBackgroundOnly) {
    QPoint centred;
    QPoint afterBackground;
    QPoint afterButton;
    QPoint afterLabel;
    WhileOpen([&] {
        centred = window.pos();
        DragBy(&window, QPoint(150, 15), QPoint(30, 20));
        afterBackground = window.pos();
        DragBy(No(), QPoint(5, 5), QPoint(40, 40));
        afterButton = window.pos();
        DragBy(Label(), QPoint(5, 5), QPoint(40, 40));
        afterLabel = window.pos();
        window.done(0);
    });
    window.AskQuestion(QStringLiteral("Bouger ?"));
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(centred, desktop.center() - QPoint(154, 52));
    EXPECT_EQ(afterBackground, centred + QPoint(30, 20));
    EXPECT_EQ(afterButton, afterBackground);
    EXPECT_EQ(afterLabel, afterBackground);
}

}  // namespace
}  // namespace velmora::reminders
