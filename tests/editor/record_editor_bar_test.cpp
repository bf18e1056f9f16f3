// The record editor bar: four named buttons, the panel and the error label
// following the editor, and the page's one click handler told the sender.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "editor/ui/record_editor_bar_widget.h"
#include "store/database.h"
#include "support/data_folder.h"
#include "support/recording_shell.h"

namespace velmora::editor {
namespace {

class RecordEditorBarTest : public ::testing::Test {
protected:
    RecordEditorBarTest() {
        db.setDataPath(folder.dataPath());
        db.ensureOpen(store::TableId::Achats);
        window.resize(600, 200);
    }
    QPushButton* named(const char* name) const {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static void click(QPushButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString shown() const {
        QString s;
        for (const char* name : {"BtnAddAchat", "BtnModifAchat", "BtnDelAchat", "BtnQuitAchat"})
            if (named(name)->isVisible()) s += QString::fromLatin1(name + 3, 3) + u' ';
        return s.trimmed();
    }

    testing::ProgramFolder folder;
    store::Database db;
    testing::RecordingShell shell;
    QWidget window;
};

TEST_F(RecordEditorBarTest, ButtonsPanelAndErrorLabelFollowTheEditorThroughTheHandler) {
    RecordEditorPage page;
    page.checks = {[this]() -> std::optional<Refusal> {
        if (db.achats().text(u"LIBELLE").isEmpty()) return Refusal{QStringLiteral("Libellé ?")};
        return std::nullopt;
    }};
    RecordEditor editor(db.achats(), shell, page);
    auto* bar = new RecordEditorBar(editor,
                                    {QStringLiteral("BtnAddAchat"), QStringLiteral("BtnModifAchat"),
                                     QStringLiteral("BtnDelAchat"), QStringLiteral("BtnQuitAchat")},
                                    {}, &window);
    auto* panel = new QWidget(&window);
    auto* error = new QLabel(&window);
    bar->setPanel(panel);
    bar->setRefusalLabel(error);
    // The page's one handler, told the pressed button.
    QStringList senders;
    bar->setClickHandler([&](QObject* sender) {
        senders << sender->objectName();
        bar->press(sender);
    });
    window.show();
    EXPECT_EQ(shown(), QStringLiteral("Add"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(error->isVisible());

    click(named("BtnAddAchat"));
    EXPECT_EQ(named("BtnAddAchat")->text(), QStringLiteral("Valider"));
    EXPECT_EQ(shown(), QStringLiteral("Add Qui"));
    EXPECT_TRUE(panel->isVisible());
    click(named("BtnAddAchat"));  // refused: nothing typed
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Libellé ?"));
    db.achats().setValue(u"LIBELLE", QStringLiteral("Classeur"));
    click(named("BtnAddAchat"));
    EXPECT_FALSE(error->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(named("BtnAddAchat")->text(), QStringLiteral("Ajouter"));
    EXPECT_EQ(shown(), QStringLiteral("Add Mod Del"));

    click(named("BtnModifAchat"));
    EXPECT_EQ(named("BtnModifAchat")->text(), QStringLiteral("Valider"));
    EXPECT_EQ(shown(), QStringLiteral("Mod Qui"));
    click(named("BtnQuitAchat"));
    click(named("BtnDelAchat"));
    EXPECT_EQ(shown(), QStringLiteral("Add"));
    EXPECT_EQ(db.achats().liveCount(), 0);
    EXPECT_EQ(senders,
              (QStringList{QStringLiteral("BtnAddAchat"), QStringLiteral("BtnAddAchat"),
                           QStringLiteral("BtnAddAchat"), QStringLiteral("BtnModifAchat"),
                           QStringLiteral("BtnQuitAchat"), QStringLiteral("BtnDelAchat")}));
    // Anything but one of its buttons is ignored.
    bar->press(panel);
    bar->press(nullptr);
    EXPECT_EQ(editor.state(), EditorState::Browsing);
}

TEST_F(RecordEditorBarTest, ButtonsArePlacedInTheGivenOrderAndPitch) {
    RecordEditor editor(db.achats(), shell, {});
    RecordEditorBar bar(
        editor,
        {QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("Q")},
        {{EditorButton::Delete, EditorButton::Modify, EditorButton::Quit, EditorButton::Add},
         QSize(96, 24),
         102});
    EXPECT_EQ(bar.button(EditorButton::Delete)->geometry(), QRect(0, 0, 96, 24));
    EXPECT_EQ(bar.button(EditorButton::Modify)->x(), 102);
    EXPECT_EQ(bar.button(EditorButton::Quit)->x(), 204);
    EXPECT_EQ(bar.button(EditorButton::Add)->x(), 306);
    EXPECT_EQ(bar.size(), QSize(402, 24));
    // Tab takes them as they stand.
    EXPECT_EQ(bar.button(EditorButton::Delete)->nextInFocusChain(),
              bar.button(EditorButton::Modify));
    EXPECT_EQ(bar.button(EditorButton::Quit)->nextInFocusChain(), bar.button(EditorButton::Add));
    // Without a handler a click presses the editor itself.
    bar.show();
    QTest::mouseClick(bar.button(EditorButton::Add), Qt::LeftButton);
    EXPECT_EQ(editor.state(), EditorState::Adding);
    EXPECT_EQ(bar.buttonOf(bar.button(EditorButton::Quit)), EditorButton::Quit);
}

}  // namespace
}  // namespace velmora::editor
