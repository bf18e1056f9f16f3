// The subjects page through its named controls on the real main window.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QTextEdit>
#include <QUrl>

#include "controls/db_rich_memo_widget.h"
#include "school/logic/school_texts.h"
#include "school_ui/school_ui_fixture.h"

namespace velmora::testing {
namespace {

class SubjectsPageTest : public SchoolUiTest {};

TEST_F(SubjectsPageTest, RecordEditorStatesOnAnEmptyTableAndBack) {
    openSchoolPage("Matiresscolaires1");
    EXPECT_EQ(child<QStackedWidget>(QStringLiteral("OvcNotebook1"))->currentIndex(),
              int(PageIndex::MatScol));
    // Only Ajouter on an empty table; no navigator.
    EXPECT_TRUE(shown(QStringLiteral("BtnAddMatiere")));
    EXPECT_FALSE(shown(QStringLiteral("BtnModifMatiere")));
    EXPECT_FALSE(shown(QStringLiteral("BtnDelMatiere")));
    EXPECT_FALSE(shown(QStringLiteral("BtnQuitMatiere")));
    EXPECT_FALSE(shown(QStringLiteral("ToolBarMatieres")));

    click(QStringLiteral("BtnAddMatiere"));
    EXPECT_EQ(caption(QStringLiteral("BtnAddMatiere")), QStringLiteral("Valider"));
    EXPECT_TRUE(shown(QStringLiteral("BtnQuitMatiere")));
    EXPECT_FALSE(enabled(QStringLiteral("Btnschool")));  // the navigation lock
    EXPECT_FALSE(db().matieres().isReadOnly());
    type(QStringLiteral("DBEditMatiere"), QStringLiteral("Maths"));
    click(QStringLiteral("BtnQuitMatiere"));  // a blank new record leaves nothing
    EXPECT_TRUE(onDisk(QStringLiteral("matieres.dbf")).empty());
    EXPECT_EQ(caption(QStringLiteral("BtnAddMatiere")), QStringLiteral("Ajouter"));
    EXPECT_TRUE(enabled(QStringLiteral("Btnschool")));
    EXPECT_TRUE(db().matieres().isReadOnly());

    click(QStringLiteral("BtnAddMatiere"));
    type(QStringLiteral("DBEditMatiere"), QStringLiteral("Maths"));
    type(QStringLiteral("DBEditProf"), QStringLiteral("Mme Lefèvre"));
    click(QStringLiteral("BtnAddMatiere"));
    ASSERT_EQ(onDisk(QStringLiteral("matieres.dbf")).size(), 1u);
    EXPECT_EQ(onDisk(QStringLiteral("matieres.dbf"))[0].mid(0, 2),
              (QStringList{QStringLiteral("Maths"), QStringLiteral("Mme Lefèvre")}));
    EXPECT_TRUE(shown(QStringLiteral("BtnModifMatiere")));
    EXPECT_TRUE(shown(QStringLiteral("BtnDelMatiere")));
    EXPECT_TRUE(shown(QStringLiteral("ToolBarMatieres")));

    // Only the teacher changes: accepted, nothing renamed.
    click(QStringLiteral("BtnModifMatiere"));
    EXPECT_FALSE(shown(QStringLiteral("ToolBarMatieres")));
    EXPECT_FALSE(shown(QStringLiteral("BtnAddMatiere")));
    retype(QStringLiteral("DBEditProf"), QStringLiteral("M. Durand"));
    click(QStringLiteral("BtnModifMatiere"));
    EXPECT_EQ(caption(QStringLiteral("BtnModifMatiere")), QStringLiteral("Modifier"));
    EXPECT_EQ(onDisk(QStringLiteral("matieres.dbf"))[0][1], QStringLiteral("M. Durand"));
    EXPECT_FALSE(shown(QStringLiteral("Labelerrmatiere")));
}

TEST_F(SubjectsPageTest, DuplicateOrEmptyNameRefusedWithTheLabel) {
    for (const char* n : {"Maths", "Français", "Anglais", "Allemand", "Physique", "Chimie", "SVT",
                          "EPS", "Musique", "Dessin", "Latin", "Techno", "Histoire"})
        addSubject(QString::fromUtf8(n));
    openSchoolPage("Matiresscolaires1");
    struct Case {
        const char* name;
        QString typed;
    };
    const Case cases[] = {{"Thirteenth", QStringLiteral("Histoire")},
                          {"Trimmed", QStringLiteral(" Maths ")},
                          {"Empty", QString()}};
    for (const Case& c : cases) {
        click(QStringLiteral("BtnAddMatiere"));
        type(QStringLiteral("DBEditMatiere"), c.typed);
        click(QStringLiteral("BtnAddMatiere"));
        EXPECT_TRUE(shown(QStringLiteral("Labelerrmatiere"))) << c.name;
        EXPECT_EQ(labelText(QStringLiteral("Labelerrmatiere")), school::texts::kDuplicateSubject)
            << c.name;
        EXPECT_EQ(caption(QStringLiteral("BtnAddMatiere")), QStringLiteral("Valider")) << c.name;
        click(QStringLiteral("BtnQuitMatiere"));
        EXPECT_FALSE(shown(QStringLiteral("Labelerrmatiere"))) << c.name;
    }
    EXPECT_EQ(onDisk(QStringLiteral("matieres.dbf")).size(), 13u);
    // Another letter case is another subject.
    click(QStringLiteral("BtnAddMatiere"));
    type(QStringLiteral("DBEditMatiere"), QStringLiteral("maths"));
    click(QStringLiteral("BtnAddMatiere"));
    EXPECT_FALSE(shown(QStringLiteral("Labelerrmatiere")));
    EXPECT_EQ(onDisk(QStringLiteral("matieres.dbf")).size(), 14u);
}

TEST_F(SubjectsPageTest, RenameCarriedIntoEveryClassAndMark) {
    addSubject(QStringLiteral("SVT"));
    addSubject(QStringLiteral("Maths"));
    addClass(QStringLiteral("Maths"), "08h00", "09h00", 1);
    addClass(QStringLiteral("Maths"), "09h00", "10h00", 1);
    addClass(QStringLiteral("SVT"), "10h00", "11h00", 1);
    addClass(QStringLiteral("Maths"), "14h00", "15h00", 3);
    addClass(QStringLiteral("Maths"), "08h00", "09h00", 6);
    addMark(QStringLiteral("Maths"), 12);
    addMark(QStringLiteral("Maths"), 14);
    addMark(QStringLiteral("SVT"), 9);
    openSchoolPage("Matiresscolaires1");
    click(QStringLiteral("ToolButtonDernier"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("DBEditMatiere"))->text(), QStringLiteral("Maths"));

    // Onto another subject's name: refused, nothing renamed.
    click(QStringLiteral("BtnModifMatiere"));
    retype(QStringLiteral("DBEditMatiere"), QStringLiteral("SVT"));
    click(QStringLiteral("BtnModifMatiere"));
    EXPECT_TRUE(shown(QStringLiteral("Labelerrmatiere")));
    retype(QStringLiteral("DBEditMatiere"), QStringLiteral("Algèbre"));
    click(QStringLiteral("BtnModifMatiere"));
    EXPECT_FALSE(shown(QStringLiteral("Labelerrmatiere")));

    const std::vector<QStringList> classes = classesOnDisk();
    const QStringList expected = {QStringLiteral("Algèbre"), QStringLiteral("Algèbre"),
                                  QStringLiteral("SVT"), QStringLiteral("Algèbre"),
                                  QStringLiteral("Algèbre")};
    ASSERT_EQ(classes.size(), 5u);
    for (size_t i = 0; i < classes.size(); ++i) EXPECT_EQ(classes[i][0], expected[int(i)]) << i;
    const std::vector<QStringList> marks = marksOnDisk();
    EXPECT_EQ(marks[0][0], QStringLiteral("Algèbre"));
    EXPECT_EQ(marks[1][0], QStringLiteral("Algèbre"));
    EXPECT_EQ(marks[2][0], QStringLiteral("SVT"));
    EXPECT_TRUE(db().horaires().isReadOnly());
    EXPECT_TRUE(db().resultats().isReadOnly());
}

TEST_F(SubjectsPageTest, DeleteTakesClassesAndMarksAndNoKeepsAll) {
    addSubject(QStringLiteral("Maths"));
    addSubject(QStringLiteral("SVT"));
    addClass(QStringLiteral("Maths"), "08h00", "09h00", 2);
    addClass(QStringLiteral("SVT"), "09h00", "10h00", 2);
    addClass(QStringLiteral("Maths"), "10h00", "11h00", 5);
    addMark(QStringLiteral("Maths"), 12);
    addMark(QStringLiteral("SVT"), 9);
    addMark(QStringLiteral("Maths"), 12);
    openSchoolPage("Matiresscolaires1");
    click(QStringLiteral("ToolButtonPremier"));

    responder->answers = {false};
    click(QStringLiteral("BtnDelMatiere"));
    ASSERT_EQ(responder->alerts.size(), 1u);
    EXPECT_EQ(responder->alerts[0].text, QStringLiteral("Supprimer ?"));
    EXPECT_EQ(onDisk(QStringLiteral("matieres.dbf")).size(), 2u);
    EXPECT_EQ(classesOnDisk().size(), 3u);

    responder->answers = {true};
    click(QStringLiteral("BtnDelMatiere"));
    ASSERT_EQ(onDisk(QStringLiteral("matieres.dbf")).size(), 1u);
    EXPECT_EQ(onDisk(QStringLiteral("matieres.dbf"))[0][0], QStringLiteral("SVT"));
    ASSERT_EQ(classesOnDisk().size(), 1u);
    EXPECT_EQ(classesOnDisk()[0][0], QStringLiteral("SVT"));
    ASSERT_EQ(marksOnDisk().size(), 1u);
    EXPECT_EQ(marksOnDisk()[0][0], QStringLiteral("SVT"));

    // The last one: the page is back to Ajouter alone.
    click(QStringLiteral("BtnDelMatiere"));
    EXPECT_TRUE(onDisk(QStringLiteral("matieres.dbf")).empty());
    EXPECT_FALSE(shown(QStringLiteral("BtnModifMatiere")));
    EXPECT_FALSE(shown(QStringLiteral("BtnDelMatiere")));
    EXPECT_FALSE(shown(QStringLiteral("ToolBarMatieres")));
}

class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST_F(SubjectsPageTest, ALinkInTheNotesOpensOnTheDesktop) {
    add(db().matieres(), {{QStringLiteral("NOM"), QStringLiteral("Maths")},
                          {QStringLiteral("NOTA"),
                           QStringLiteral("Exercices sur https://www.exemple.fr/cours demain")}});
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    openSchoolPage("Matiresscolaires1");
    auto* memo = child<dataaware::DbRichMemo>(QStringLiteral("RxDBRichEditMemoMatiere"));
    QTextCursor at = memo->document()->find(QStringLiteral("exemple"));
    ASSERT_FALSE(at.isNull());
    const QPoint point = memo->cursorRect(at).center();
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, point);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].toString(), QStringLiteral("https://www.exemple.fr/cours"));
}

}  // namespace
}  // namespace velmora::testing

#include "subjects_page_test.moc"
