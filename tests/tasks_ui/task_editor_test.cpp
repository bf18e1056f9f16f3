// The task editor on the planning page: its states, its refusals, the
// selector written into DEBUT and FIN, modifications and deletions.
#include <QLineEdit>
#include <QMouseEvent>

#include "app/ui/navigation.h"
#include "controls/db_date_edit_widget.h"
#include "planning_fixture.h"
#include "tasks/logic/range_selector.h"
#include "tasks/ui/radio_group_widget.h"

namespace velmora::testing {
namespace {

using editor::EditorState;
using tasks::XOfBoundary;

class TaskEditorTest : public PlanningUiTest {
protected:
    tasks::TRadioGroup* duration() const {
        return child<tasks::TRadioGroup>(QStringLiteral("RadioGroup1"));
    }
    tasks::TRadioGroup* priority() const {
        return child<tasks::TRadioGroup>(QStringLiteral("RadioGroup2"));
    }
    QString bufferText(const char* field) const {
        return form->database().task().text(QString::fromLatin1(field));
    }
    void choose(tasks::TRadioGroup* group, int item) {
        // On the round mark: a radio button takes presses on its mark and text only.
        QRadioButton* b = group->item(item);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    void pressBar(int x, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(child(QStringLiteral("PaintBox1")), button, {}, QPoint(x, 25));
    }
    void moveBar(int x) { QTest::mouseMove(child(QStringLiteral("PaintBox1")), QPoint(x, 25)); }
    void releaseBar(int x) {
        QTest::mouseRelease(child(QStringLiteral("PaintBox1")), Qt::LeftButton, {}, QPoint(x, 25));
    }
    // Adding, with a time range.
    void addWithRange() {
        openPlanning();
        click(QStringLiteral("BtnAddTask"));
        choose(duration(), 1);
        ASSERT_TRUE(shown(QStringLiteral("PaintBox1")));
    }
};

TEST_F(TaskEditorTest, StatesShowTheirButtonsAndCaptions) {
    openPlanning();
    // An empty table: only "Ajouter", and the tools.
    EXPECT_TRUE(shown(QStringLiteral("BtnAddTask")));
    EXPECT_FALSE(shown(QStringLiteral("BtnModifTask")));
    EXPECT_FALSE(shown(QStringLiteral("BtnDelTask")));
    EXPECT_FALSE(shown(QStringLiteral("BtnQuitTask")));
    EXPECT_FALSE(shown(QStringLiteral("PanelTask")));
    EXPECT_TRUE(shown(QStringLiteral("BtnProject")));
    EXPECT_TRUE(shown(QStringLiteral("BtnEpurTask")));
    EXPECT_EQ(grid()->model()->rowCount(), 1);  // n + 2 with the header

    click(QStringLiteral("BtnAddTask"));
    EXPECT_EQ(page()->editorState(), EditorState::Adding);
    EXPECT_EQ(caption(QStringLiteral("BtnAddTask")), QStringLiteral("Valider"));
    EXPECT_FALSE(shown(QStringLiteral("BtnModifTask")));
    EXPECT_FALSE(shown(QStringLiteral("BtnDelTask")));
    EXPECT_TRUE(shown(QStringLiteral("BtnQuitTask")));
    EXPECT_TRUE(shown(QStringLiteral("PanelTask")));
    EXPECT_FALSE(shown(QStringLiteral("DBText19")));
    EXPECT_FALSE(shown(QStringLiteral("BtnProject")));
    EXPECT_FALSE(shown(QStringLiteral("GroupBox1")));
    EXPECT_EQ(priority()->itemIndex(), 1);  // "normal"
    EXPECT_EQ(duration()->itemIndex(), 0);  // "Jour complet"
    EXPECT_EQ(child<dataaware::DbDateEdit>(QStringLiteral("EsDbDateEdit1"))->date(), kToday);
    EXPECT_EQ(form->focusWidget(), child(QStringLiteral("DBEditTaskLibel")));
    for (const QString& name : Navigation::LockedControls()) {
        if (QWidget* w = form->findChild<QWidget*>(name)) {
            EXPECT_FALSE(w->isEnabled()) << name.toStdString();
        }
    }
    EXPECT_TRUE(child(QStringLiteral("ProLabelReduce"))->isEnabled());

    click(QStringLiteral("BtnQuitTask"));
    EXPECT_EQ(page()->editorState(), EditorState::Browsing);
    EXPECT_EQ(caption(QStringLiteral("BtnAddTask")), QStringLiteral("Ajouter"));
    EXPECT_FALSE(shown(QStringLiteral("PanelTask")));
    EXPECT_TRUE(child(QStringLiteral("Image5"))->isEnabled());
    EXPECT_TRUE(tasksOnDisk().empty());  // the blank record left nothing
}

TEST_F(TaskEditorTest, PanelLabelsStayClearOfTheirBoxes) {
    addWithRange();
    const std::pair<const char*, const char*> pairs[] = {{"Date : ", "EsDbDateEdit1"},
                                                         {"Projet", "DBLookupComboBox1"},
                                                         {"Libellé", "DBEditTaskLibel"},
                                                         {"Début", "PanHD"},
                                                         {"Fin", "PanHF"}};
    for (const auto& [text, box] : pairs) {
        const QString caption = QString::fromUtf8(text);
        QWidget* target = child(QString::fromLatin1(box));
        QLabel* label = nullptr;
        for (auto* l : target->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->text() == caption) label = l;
        ASSERT_NE(label, nullptr) << text;
        EXPECT_LE(label->x() + QFontMetrics(label->font()).horizontalAdvance(caption), target->x())
            << text;
    }
}

TEST_F(TaskEditorTest, AnEmptyTextIsRefusedSilentlyThenATextIsStored) {
    openPlanning();
    click(QStringLiteral("BtnAddTask"));
    click(QStringLiteral("BtnAddTask"));
    EXPECT_EQ(page()->editorState(), EditorState::Adding);
    EXPECT_TRUE(shown(QStringLiteral("PanelTask")));
    EXPECT_TRUE(responder->alerts.empty());
    EXPECT_TRUE(responder->boxes.isEmpty());
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("   "));
    click(QStringLiteral("BtnAddTask"));  // blanks only count as empty
    EXPECT_EQ(page()->editorState(), EditorState::Adding);
    EXPECT_TRUE(tasksOnDisk().empty());

    child<QLineEdit>(QStringLiteral("DBEditTaskLibel"))->clear();
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Réviser"));
    click(QStringLiteral("BtnAddTask"));
    EXPECT_EQ(page()->editorState(), EditorState::Browsing);
    ASSERT_EQ(tasksOnDisk().size(), 1u);
    EXPECT_EQ(tasksOnDisk()[0][1], QString());  // whole day: no hours
    EXPECT_EQ(tasksOnDisk()[0][4], QStringLiteral("1"));
    EXPECT_EQ(tasksOnDisk()[0][5], QStringLiteral("Réviser"));
    // The new task is selected: it can be changed or deleted.
    EXPECT_TRUE(shown(QStringLiteral("BtnModifTask")));
    EXPECT_TRUE(shown(QStringLiteral("BtnDelTask")));
}

TEST_F(TaskEditorTest, APastDateAsksAndOnlyYesStores) {
    openPlanning();
    click(QStringLiteral("BtnAddTask"));
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Oubli"));
    child<dataaware::DbDateEdit>(QStringLiteral("EsDbDateEdit1"))->setDate(kToday.addDays(-1));
    responder->answers = {false};
    click(QStringLiteral("BtnAddTask"));
    ASSERT_EQ(responder->alerts.size(), 1u);
    EXPECT_EQ(responder->alerts[0].text,
              QStringLiteral(" La tâche antérieure à aujourd'hui. Approuvé ?"));
    EXPECT_TRUE(responder->alerts[0].question);
    EXPECT_EQ(page()->editorState(), EditorState::Adding);
    EXPECT_TRUE(tasksOnDisk().empty());
    // The alert window's close activates the main window again, which
    // refreshes the calendar: the record being added survives it.
    form->FormActivate();
    EXPECT_TRUE(form->database().task().isEditing());

    responder->answers = {true};
    click(QStringLiteral("BtnAddTask"));
    EXPECT_EQ(page()->editorState(), EditorState::Browsing);
    ASSERT_EQ(tasksOnDisk().size(), 1u);
    EXPECT_EQ(tasksOnDisk()[0][0], kToday.addDays(-1).toString(Qt::ISODate));
}

TEST_F(TaskEditorTest, TodayIsTheStartDayEvenAfterMidnight) {
    clock.setFixed(QDateTime(kToday.addDays(1), QTime(0, 30)));  // running past midnight
    openPlanning();
    click(QStringLiteral("BtnAddTask"));
    EXPECT_EQ(child<dataaware::DbDateEdit>(QStringLiteral("EsDbDateEdit1"))->date(), kToday);
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Tard"));
    click(QStringLiteral("BtnAddTask"));
    EXPECT_TRUE(responder->alerts.empty());
    EXPECT_EQ(tasksOnDisk().size(), 1u);
}

// A blank date was refused without a word; an empty text still is.
TEST_F(TaskEditorTest, ABlankDateIsRefusedWithOneLineOnThePage) {
    openPlanning();
    click(QStringLiteral("BtnAddTask"));
    auto* line = child<QLabel>(QStringLiteral("LabelRefusTask"));
    EXPECT_FALSE(line->isVisible());
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Sans date"));
    child<dataaware::DbDateEdit>(QStringLiteral("EsDbDateEdit1"))->setDate(QDate());
    click(QStringLiteral("BtnAddTask"));
    EXPECT_EQ(page()->editorState(), EditorState::Adding);
    EXPECT_TRUE(tasksOnDisk().empty());
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(),
              QStringLiteral("Indiquez la date de la tâche : le jour, le mois et l'année."));
    EXPECT_TRUE(responder->boxes.isEmpty());
    EXPECT_TRUE(responder->alerts.empty());

    child<dataaware::DbDateEdit>(QStringLiteral("EsDbDateEdit1"))->setDate(kToday);
    child<QLineEdit>(QStringLiteral("DBEditTaskLibel"))->clear();
    click(QStringLiteral("BtnAddTask"));
    EXPECT_FALSE(line->isVisible());  // the empty text: silently
    EXPECT_EQ(page()->editorState(), EditorState::Adding);
}

// The refusals named fields as the table does ("LIBELLE").
TEST_F(TaskEditorTest, RefusalsNameTheFieldAsTheStudentSeesIt) {
    openPlanning();
    click(QStringLiteral("BtnAddTask"));
    store::Dataset& task = form->database().task();
    const QString tooLong = task.refusal(u"LIBELLE", QString(81, u'a'));
    EXPECT_EQ(tooLong, QStringLiteral("Le texte de la tâche dépasse 80 caractères."));
    EXPECT_FALSE(tooLong.contains(QStringLiteral("LIBELLE")));
    EXPECT_EQ(task.refusal(u"CODE", QStringLiteral("ABCDEF")),
              QStringLiteral("Le code projet de la tâche dépasse 5 caractères."));
    EXPECT_EQ(task.refusal(u"DATE", QStringLiteral("demain")),
              QStringLiteral("La date de la tâche attend une date."));
    // A paste past the field: the page's line says it in the same words.
    child<QLineEdit>(QStringLiteral("DBEditTaskLibel"))->insert(QStringLiteral("Ligne"));
    child<QLineEdit>(QStringLiteral("DBEditTaskLibel"))->insert(QString(90, u'a'));
    EXPECT_TRUE(responder->boxes.isEmpty());
    const QString line = child<QLabel>(QStringLiteral("LabelRefusTask"))->text();
    EXPECT_FALSE(line.contains(QStringLiteral("LIBELLE"))) << line.toStdString();
}

// After "Valider" the grid went back to row 1, the task out of view.
TEST_F(TaskEditorTest, ValiderSelectsAndShowsTheStoredTask) {
    std::vector<TaskRecord> many;
    for (int i = 0; i < 60; ++i)
        many.push_back({kToday.addDays(i - 30),
                        {},
                        {},
                        {},
                        QStringLiteral("1"),
                        QStringLiteral("Tâche %1").arg(i)});
    addTasks(many);
    openPlanning();
    click(QStringLiteral("BtnAddTask"));
    child<dataaware::DbDateEdit>(QStringLiteral("EsDbDateEdit1"))->setDate(kToday.addDays(40));
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("La nouvelle"));
    click(QStringLiteral("BtnAddTask"));
    ASSERT_EQ(page()->editorState(), EditorState::Browsing);
    const tasks::PlanningTask* selected = grid()->selectedTask();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(form->planning().textsOf(*selected).text, QStringLiteral("La nouvelle"));
    const QRect shownRow = grid()->visualRect(grid()->currentIndex());
    EXPECT_TRUE(grid()->viewport()->rect().contains(shownRow)) << shownRow.y();

    // A change keeps its task selected too, wherever the sort puts it.
    grid()->selectRow0Based(2);
    click(QStringLiteral("BtnModifTask"));
    child<dataaware::DbDateEdit>(QStringLiteral("EsDbDateEdit1"))->setDate(kToday.addDays(45));
    click(QStringLiteral("BtnModifTask"));
    ASSERT_NE(grid()->selectedTask(), nullptr);
    EXPECT_EQ(grid()->selectedTask()->date, kToday.addDays(45));
    EXPECT_TRUE(grid()->viewport()->rect().contains(grid()->visualRect(grid()->currentIndex())));
}

// A double click on "Valider" went on to "Ajouter" a new blank task.
TEST_F(TaskEditorTest, TheSecondClickOfADoubleClickIsIgnored) {
    openPlanning();
    click(QStringLiteral("BtnAddTask"));
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Une seule"));
    auto* valider = child<QPushButton>(QStringLiteral("BtnAddTask"));
    const QPoint at = valider->rect().center();
    QTest::mousePress(valider, Qt::LeftButton, {}, at);
    QTest::mouseRelease(valider, Qt::LeftButton, {}, at);
    // As a window system delivers the second press of a double click.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, valider->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(valider, &dbl);
    QTest::mouseRelease(valider, Qt::LeftButton, {}, at);
    EXPECT_EQ(page()->editorState(), EditorState::Browsing);
    EXPECT_FALSE(shown(QStringLiteral("PanelTask")));
    EXPECT_EQ(tasksOnDisk().size(), 1u);
    EXPECT_FALSE(form->database().task().isEditing());
    // Two separate clicks still do two things.
    click(QStringLiteral("BtnAddTask"));
    EXPECT_EQ(page()->editorState(), EditorState::Adding);
}

// A task without a code showed the description of the last project seen.
TEST_F(TaskEditorTest, TheProjectTextIsTheTasksOwnCodesOrNone) {
    addProject(QStringLiteral("MATH"), QStringLiteral("Mathématiques"));
    addProject(QStringLiteral("HIST"), QStringLiteral("Histoire"));
    addTasks(
        {{kToday, {}, {}, QStringLiteral("HIST"), QStringLiteral("1"), QStringLiteral("Dates")},
         {kToday.addDays(1), {}, {}, {}, QStringLiteral("1"), QStringLiteral("Sans code")}});
    openPlanning();
    auto* text = child<QLabel>(QStringLiteral("DBText19"));
    grid()->selectRow0Based(0);
    click(QStringLiteral("BtnModifTask"));
    EXPECT_EQ(text->text(), QStringLiteral("Histoire"));
    click(QStringLiteral("BtnQuitTask"));
    grid()->selectRow0Based(1);
    click(QStringLiteral("BtnModifTask"));
    EXPECT_TRUE(shown(QStringLiteral("DBText19")));
    EXPECT_EQ(text->text(), QString());
    click(QStringLiteral("BtnQuitTask"));

    // Clearing the code clears the description.
    grid()->selectRow0Based(0);
    click(QStringLiteral("BtnModifTask"));
    auto* box = child(QStringLiteral("DBLookupComboBox1"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(bufferText("CODE"), QString());
    EXPECT_EQ(text->text(), QString());
}

// Typing past 80 characters used to bring a box, after which the field had
// lost its trailing blank and the keys typed on landed in the box.
TEST_F(TaskEditorTest, TheTextBoxRefusesWhatTheFieldCannotHoldAndSaysSoOnTheLine) {
    openPlanning();
    click(QStringLiteral("BtnAddTask"));
    auto* edit = child<QLineEdit>(QStringLiteral("DBEditTaskLibel"));
    auto* line = child<QLabel>(QStringLiteral("LabelRefusTask"));
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Lecture "));
    type(QStringLiteral("DBEditTaskLibel"), QString(QChar(0x0151)));  // not in cp1252
    EXPECT_TRUE(responder->boxes.isEmpty());
    EXPECT_EQ(edit->text(), QStringLiteral("Lecture "));
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("Le caractère « ő » ne peut pas être enregistré "
                                           "dans le texte de la tâche."));
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("du soir "));
    EXPECT_EQ(edit->text(), QStringLiteral("Lecture du soir "));

    // Up to the field's 80 characters, then every key is refused in the box.
    type(QStringLiteral("DBEditTaskLibel"), QString(80 - edit->text().size(), u'a'));
    ASSERT_EQ(edit->text().size(), 80);
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("zut"));
    EXPECT_EQ(edit->text().size(), 80);
    EXPECT_FALSE(edit->text().contains(u'z'));
    EXPECT_EQ(line->text(), QStringLiteral("Le texte de la tâche tient en 80 caractères au plus."));
    EXPECT_TRUE(responder->boxes.isEmpty());
    EXPECT_EQ(bufferText("LIBELLE"), edit->text());
    const QString typed = edit->text();
    click(QStringLiteral("BtnAddTask"));
    ASSERT_EQ(tasksOnDisk().size(), 1u);
    EXPECT_EQ(tasksOnDisk()[0][5], typed.trimmed());
    EXPECT_FALSE(line->isVisible());
}

TEST_F(TaskEditorTest, AlarmForcesATimeRangeAndWholeDayBlanksIt) {
    openPlanning();
    click(QStringLiteral("BtnAddTask"));
    choose(priority(), 3);
    EXPECT_EQ(duration()->itemIndex(), 1);
    EXPECT_TRUE(shown(QStringLiteral("GroupBox1")));
    EXPECT_EQ(bufferText("DEBUT"), QStringLiteral("09h00"));  // the default range
    EXPECT_EQ(bufferText("FIN"), QStringLiteral("12h00"));
    choose(duration(), 0);
    EXPECT_FALSE(shown(QStringLiteral("GroupBox1")));
    EXPECT_EQ(bufferText("DEBUT"), QString());
    EXPECT_EQ(bufferText("FIN"), QString());
    EXPECT_EQ(page()->selector().lastStart(), 0);
    choose(priority(), 0);  // another priority leaves the duration alone
    EXPECT_EQ(duration()->itemIndex(), 0);
}

TEST_F(TaskEditorTest, SelectorWritesBoundaries0_37And96) {
    addWithRange();
    pressBar(10);  // boundary 0
    moveBar(585);  // boundary 96
    releaseBar(585);
    EXPECT_EQ(bufferText("DEBUT"), QStringLiteral("00h00"));
    EXPECT_EQ(bufferText("FIN"), QStringLiteral("24h00"));
    pressBar(XOfBoundary(37) + 4);
    releaseBar(XOfBoundary(37) + 4);
    EXPECT_EQ(bufferText("DEBUT"), QStringLiteral("09h15"));
    EXPECT_EQ(bufferText("FIN"), QStringLiteral("24h00"));  // the end stays
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Bornes"));
    click(QStringLiteral("BtnAddTask"));
    ASSERT_EQ(tasksOnDisk().size(), 1u);
    EXPECT_EQ(tasksOnDisk()[0][1], QStringLiteral("09h15"));
    EXPECT_EQ(tasksOnDisk()[0][2], QStringLiteral("24h00"));
    EXPECT_EQ(page()->selector().lastStart(), 915);
    EXPECT_EQ(page()->selector().lastEnd(), 2400);
}

TEST_F(TaskEditorTest, SelectorDragToTheLeftAndOtherButtons) {
    addWithRange();
    pressBar(XOfBoundary(40));
    moveBar(XOfBoundary(30));  // left, past the start
    EXPECT_EQ(page()->selector().start(), 30);
    EXPECT_EQ(page()->selector().end(), 30);
    EXPECT_EQ(bufferText("DEBUT"), QStringLiteral("10h00"));  // a move paints, writes nothing
    moveBar(XOfBoundary(33));
    releaseBar(XOfBoundary(33));
    EXPECT_EQ(bufferText("DEBUT"), QStringLiteral("07h30"));
    EXPECT_EQ(bufferText("FIN"), QStringLiteral("08h15"));

    pressBar(XOfBoundary(50), Qt::RightButton);  // after the start: the end
    EXPECT_EQ(bufferText("DEBUT"), QStringLiteral("07h30"));
    EXPECT_EQ(bufferText("FIN"), QStringLiteral("12h30"));
    pressBar(XOfBoundary(20), Qt::RightButton);  // before it: an empty range there
    EXPECT_EQ(bufferText("DEBUT"), QStringLiteral("05h00"));
    EXPECT_EQ(bufferText("FIN"), QStringLiteral("05h00"));
    QTest::mousePress(child(QStringLiteral("PaintBox1")), Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(bufferText("DEBUT"), QStringLiteral("05h00"));  // above the bar: ignored
}

TEST_F(TaskEditorTest, ModifyLoadsTheStoredRangeAndRewritesNothing) {
    addTasks({{kToday,
               QStringLiteral("9h15"),
               QStringLiteral("10h30"),
               {},
               QStringLiteral("0"),
               QStringLiteral("Contrôle")}});
    const auto before = tasksOnDisk();
    openPlanning();
    ASSERT_TRUE(shown(QStringLiteral("BtnModifTask")));
    click(QStringLiteral("BtnModifTask"));
    EXPECT_EQ(page()->editorState(), EditorState::Modifying);
    EXPECT_EQ(caption(QStringLiteral("BtnModifTask")), QStringLiteral("Valider"));
    EXPECT_FALSE(shown(QStringLiteral("BtnAddTask")));
    EXPECT_FALSE(shown(QStringLiteral("BtnDelTask")));
    EXPECT_TRUE(shown(QStringLiteral("DBText19")));
    EXPECT_EQ(page()->selector().start(), 37);
    EXPECT_EQ(page()->selector().end(), 42);
    EXPECT_EQ(duration()->itemIndex(), 1);
    EXPECT_EQ(priority()->itemIndex(), 0);
    EXPECT_TRUE(shown(QStringLiteral("GroupBox1")));
    // Typing goes to the text, as it does for a new task.
    EXPECT_EQ(form->focusWidget(), child(QStringLiteral("DBEditTaskLibel")));
    click(QStringLiteral("BtnQuitTask"));
    EXPECT_EQ(tasksOnDisk(), before);

    click(QStringLiteral("BtnModifTask"));
    child<QLineEdit>(QStringLiteral("DBEditTaskLibel"))->clear();
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Contrôle de maths"));
    choose(priority(), 4);
    click(QStringLiteral("BtnModifTask"));
    EXPECT_EQ(page()->editorState(), EditorState::Browsing);
    ASSERT_EQ(tasksOnDisk().size(), 1u);
    EXPECT_EQ(tasksOnDisk()[0][1], QStringLiteral("9h15"));  // the hours were not touched
    EXPECT_EQ(tasksOnDisk()[0][4], QStringLiteral("4"));
    EXPECT_EQ(tasksOnDisk()[0][5], QStringLiteral("Contrôle de maths"));
    EXPECT_EQ(form->planning().textsOf(form->planning().rows()[0]).text,
              QStringLiteral("Contrôle de maths"));
}

TEST_F(TaskEditorTest, EqualTasksAreChangedAndDeletedFirstInTableOrder) {
    addTasks({{kToday, {}, {}, {}, QStringLiteral("1"), QStringLiteral("Piscine")},
              {kToday, {}, {}, {}, QStringLiteral("2"), QStringLiteral("Piscine")}});
    openPlanning();
    grid()->selectRow0Based(1);  // the second one
    click(QStringLiteral("BtnModifTask"));
    EXPECT_EQ(form->database().task().recNo(), 1);
    choose(priority(), 4);
    click(QStringLiteral("BtnModifTask"));
    EXPECT_EQ(tasksOnDisk()[0][4], QStringLiteral("4"));
    EXPECT_EQ(tasksOnDisk()[1][4], QStringLiteral("2"));

    grid()->selectRow0Based(1);
    click(QStringLiteral("BtnDelTask"));
    ASSERT_EQ(responder->alerts.size(), 1u);
    EXPECT_EQ(responder->alerts[0].text, QStringLiteral(" Supprimer la tâche : Piscine ?     "));
    ASSERT_EQ(tasksOnDisk().size(), 1u);
    EXPECT_EQ(tasksOnDisk()[0][4], QStringLiteral("2"));
    EXPECT_TRUE(form->database().task().isReadOnly());
}

TEST_F(TaskEditorTest, NoToDeleteKeepsTheTask) {
    addTasks({{kToday, {}, {}, {}, QStringLiteral("1"), QStringLiteral("Garder")}});
    openPlanning();
    responder->answers = {false};
    click(QStringLiteral("BtnDelTask"));
    EXPECT_EQ(tasksOnDisk().size(), 1u);
}

TEST_F(TaskEditorTest, ARowThatCannotBeLocatedChangesNothing) {
    addTasks({{kToday, {}, {}, {}, QStringLiteral("1"), QStringLiteral("Ancien")},
              {kToday, {}, {}, {}, QStringLiteral("1"), QStringLiteral("Autre")}});
    openPlanning();
    // The table changes behind the grid.
    store::Dataset& t = form->database().task();
    t.first();
    t.setReadOnly(false);
    t.edit();
    t.setValue(u"LIBELLE", QStringLiteral("Nouveau"));
    t.post();
    t.setReadOnly(true);
    grid()->selectRow0Based(0);
    click(QStringLiteral("BtnModifTask"));
    EXPECT_EQ(page()->editorState(), EditorState::Browsing);
    EXPECT_FALSE(shown(QStringLiteral("PanelTask")));
    EXPECT_TRUE(child(QStringLiteral("Image5"))->isEnabled());
    click(QStringLiteral("BtnDelTask"));
    EXPECT_EQ(tasksOnDisk().size(), 2u);  // nothing lost
    EXPECT_TRUE(t.isReadOnly());
}

TEST_F(TaskEditorTest, AbandonAfterMovingToTheEmptyRowHidesModifyAndDelete) {
    addTasks({{kToday, {}, {}, {}, QStringLiteral("1"), QStringLiteral("Tâche")}});
    openPlanning();
    click(QStringLiteral("BtnModifTask"));
    grid()->selectRow0Based(1);  // the empty last row: only the selection moves
    EXPECT_TRUE(shown(QStringLiteral("PanelTask")));
    click(QStringLiteral("BtnQuitTask"));
    EXPECT_FALSE(shown(QStringLiteral("BtnModifTask")));
    EXPECT_FALSE(shown(QStringLiteral("BtnDelTask")));
    EXPECT_EQ(caption(QStringLiteral("BtnModifTask")), QStringLiteral("Modifier"));
    EXPECT_EQ(caption(QStringLiteral("BtnAddTask")), QStringLiteral("Ajouter"));
    EXPECT_TRUE(shown(QStringLiteral("BtnAddTask")));
    EXPECT_FALSE(form->database().task().isEditing());
}

TEST_F(TaskEditorTest, EnteringThePageTakesTheSelectorBackFromTheLastWrittenTimes) {
    addWithRange();
    pressBar(XOfBoundary(37));
    moveBar(XOfBoundary(42));
    releaseBar(XOfBoundary(42));
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Cours"));
    click(QStringLiteral("BtnAddTask"));
    page()->selector().setRange(1, 2);
    click(QStringLiteral("Image14"));
    EXPECT_EQ(page()->selector().start(), 37);
    EXPECT_EQ(page()->selector().end(), 42);
    EXPECT_EQ(form->state().selectorStart, 37);
}

}  // namespace
}  // namespace velmora::testing
