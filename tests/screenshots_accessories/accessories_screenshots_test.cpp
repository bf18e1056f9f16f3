// Pictures of the post-it window and the options dialog for a look by eye;
// written to the build folder's screenshots/.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "accessories/ui/options_dialog.h"
#include "accessories/ui/postit_window.h"
#include "app_ui/shell_fixture.h"
#include "platform/richtext/rtf.h"
#include "support/layout_problems.h"

namespace velmora::accessories {
namespace {

using velmora::testing::LayoutProblems;
using velmora::testing::ShotPath;

// The picture, and every control in it laid out whole.
void Save(QWidget& widget, const QString& name) {
    const QImage image = widget.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(ShotPath(name))) << name.toStdString();
    const QStringList problems = LayoutProblems(&widget);
    EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << '\n'
                                    << problems.join(QStringLiteral("\n")).toStdString();
}

using ScreenshotsAccessories = velmora::testing::ShellTest;

TEST_F(ScreenshotsAccessories, Postit) {
    QTextDocument note;
    QTextCursor cursor(&note);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(128, 0, 0));
    cursor.insertText(QStringLiteral("À faire cette semaine"), bold);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("- exposé d'histoire pour jeudi"), QTextCharFormat());
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("- rendre le livre au CDI"));
    richtext::WriteRtfFile(folder.file(QStringLiteral("Postit.rtf")), note);
    TFPostit postit(folder.path(), form.get());
    postit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&postit));
    Save(postit, QStringLiteral("postit.png"));
    // The menu, open over the note.
    postit.menu()->popup(postit.mapToGlobal(QPoint(3, 22)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(postit.menu()));
    Save(*postit.menu(), QStringLiteral("postit_menu.png"));
    postit.menu()->hide();
    postit.done(0);
}

TEST_F(ScreenshotsAccessories, Options) {
    // A personal picture, so "Restaurer l'image originelle" shows.
    QImage mine(207, 141, QImage::Format_RGB32);
    QPainter painter(&mine);
    QLinearGradient sky(0, 0, 0, 141);
    sky.setColorAt(0, QColor(90, 160, 230));
    sky.setColorAt(1, QColor(250, 220, 150));
    painter.fillRect(mine.rect(), sky);
    painter.setBrush(QColor(240, 200, 40));
    painter.drawEllipse(QPoint(150, 45), 22, 22);
    painter.end();
    const QString picture = folder.file(QStringLiteral("photos/plage.png"));
    ASSERT_TRUE(mine.save(picture));
    writeOptions(QStringLiteral("class=Terminale G2\nschool=Lycée Victor Hugo\nname=Léa Martin\n"
                                "Libclass=Ma classe\nLibschool=Mon lycée\nico=yes\nimage=") +
                 picture + u'\n');
    form->FormActivate();
    TOptions* options = form->options();
    options->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    Save(*options, QStringLiteral("options.png"));
    options->reject();
}

}  // namespace
}  // namespace velmora::accessories
