#include "app/ui/fonts_while_waiting.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>

namespace velmora {
namespace {

QFont Pixels(const QString& family, int pixels, bool bold = false) {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A window whose shown widgets draw three faces and sizes (its own, and two
// shared by several labels), and whose hidden ones two others.
struct Window {
    Window() {
        window.setFont(Pixels(QStringLiteral("DejaVu Sans"), 12));
        for (const QFont& f :
             {Pixels(QStringLiteral("Arial"), 14, true), Pixels(QStringLiteral("Arial"), 14, true),
              Pixels(QStringLiteral("Arial"), 11)}) {
            auto* label = new QLabel(QStringLiteral("Aujourd'hui"), &window);
            label->setFont(f);
        }
        auto* hidden = new QLabel(&window);
        hidden->setFont(Pixels(QStringLiteral("Arial"), 30));
        hidden->hide();
        auto* hiddenParent = new QWidget(&window);
        hiddenParent->hide();
        (new QLabel(hiddenParent))->setFont(Pixels(QStringLiteral("Arial"), 40));
        window.show();
    }
    QWidget window;
};

TEST(FontsWhileWaiting, EachShownFaceIsMadeOnceWhileTheWaitLasts) {
    struct Case {
        const char* name;
        int answersTrue;  // how many times waiting() says yes
        int made;
    };
    const Case cases[] = {
        {"no wait", 0, 0},
        {"one face", 1, 1},
        {"two faces", 2, 2},
        {"a wait longer than the work", 1000, 3},
    };
    Window w;
    for (const Case& c : cases) {
        int asked = 0;
        const int made = MakeShownFontsWhile(w.window, [&] { return asked++ < c.answersTrue; });
        EXPECT_EQ(made, c.made) << c.name;
        // Asked once before each face still to make, and no more.
        EXPECT_EQ(asked, std::min(c.answersTrue + 1, 3)) << c.name;
    }
}

}  // namespace
}  // namespace velmora
