// The planning grid on its page: order, drawing, the purge, the row of a
// task, and the project codes dialog with its carry-over to the tasks.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>

#include "planning_fixture.h"
#include "tasks/ui/project_dialog.h"

namespace velmora::testing {
namespace {

class PlanningPageTest : public PlanningUiTest {
protected:
    tasks::TFProject* dialog() const { return form->findChild<tasks::TFProject*>(); }
    QStringList codesOnDisk() const {
        QStringList codes;
        for (const QStringList& r : tasksOnDisk()) codes << r[3];
        return codes;
    }
    // Runs a script on the project dialog once it is shown modally.
    void whenDialogShown(const std::function<void(tasks::TFProject*)>& script) {
        auto* timer = new QTimer(form.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, form.get(), [this, timer, script] {
            if (!dialog()->isVisible()) return;
            timer->deleteLater();
            timer->stop();
            script(dialog());
        });
        timer->start();
    }
    void setText(QWidget* w, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(w);
        edit->selectAll();
        edit->insert(text);
    }
};

TEST_F(PlanningPageTest, RowsAreInDateOrderAndDrawnByPriority) {
    addTasks({{kToday.addDays(2), {}, {}, {}, QStringLiteral("1"), QStringLiteral("Normal")},
              {kToday,
               QStringLiteral("09h00"),
               QStringLiteral("09h00"),
               {},
               QStringLiteral("0"),
               QStringLiteral("Urgent")},
              {kToday.addDays(1), {}, {}, {}, QStringLiteral("0"), QStringLiteral("Urgent 2")}});
    openPlanning();
    auto* model = grid()->model();
    ASSERT_EQ(model->rowCount(), 4);  // three tasks and the empty row
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" Fin"));
    EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral(" Libellé"));
    EXPECT_EQ(model->index(0, 5).data().toString(), QStringLiteral("Urgent"));
    EXPECT_EQ(model->index(1, 5).data().toString(), QStringLiteral("Urgent 2"));
    EXPECT_EQ(model->index(2, 5).data().toString(), QStringLiteral("Normal"));
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("15/03/2026"));
    EXPECT_EQ(grid()->selectedRow(), 0);
    EXPECT_EQ(grid()->columnWidth(0), 59);
    EXPECT_EQ(grid()->columnWidth(5), 443);
    EXPECT_EQ(grid()->rowHeight(0), 20);

    const QImage image = grid()->viewport()->grab().toImage();
    const auto at = [&](int row, int column) {
        const QRect cell = grid()->visualRect(model->index(row, column));
        return image.pixelColor(cell.right() - 3, cell.bottom() - 3);
    };
    EXPECT_EQ(at(0, 5), QColor(230, 230, 230));  // the selected row
    EXPECT_EQ(at(1, 5), QColor(243, 243, 240));  // "prioritaire"
    EXPECT_EQ(at(2, 5), QColor(Qt::white));      // "normal"
    EXPECT_EQ(at(3, 5), QColor(Qt::white));      // the empty row
    // The priority picture, not the code, in column 4.
    const QRect icon = grid()->visualRect(model->index(2, 4));
    bool coloured = false;
    for (int y = icon.top() + 2; y < icon.top() + 18; ++y)
        for (int x = icon.left() + 4; x < icon.left() + 20 && x < icon.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) coloured = true;
    EXPECT_TRUE(coloured);
}

// The cells are formatted from the planning's typed rows: the hours and the
// code as stored, the priority code, and nothing in the date cell of a
// record without a date (another program may write one).
TEST_F(PlanningPageTest, CellsShowTheStoredValues) {
    addTasks(
        {{{}, {}, {}, {}, QStringLiteral("1"), QStringLiteral("Sans date")},
         {kToday, QStringLiteral("9h15"), QStringLiteral("10h00"), QStringLiteral("MATH"),
          QStringLiteral("3"), QStringLiteral("Heure courte")},
         {kToday.addDays(1), {}, {}, {}, QStringLiteral("7"), QStringLiteral("Code étranger")}});
    openPlanning();
    auto* model = grid()->model();
    const QStringList rows[] = {
        {QStringLiteral("15/03/2026"), QStringLiteral("9h15"), QStringLiteral("10h00"),
         QStringLiteral("MATH"), QStringLiteral("3"), QStringLiteral("Heure courte")},
        {QStringLiteral("16/03/2026"), {}, {}, {}, {}, QStringLiteral("Code étranger")},
        {{}, {}, {}, {}, QStringLiteral("1"), QStringLiteral("Sans date")},
        {{}, {}, {}, {}, {}, {}},  // the empty row
    };
    ASSERT_EQ(model->rowCount(), int(std::size(rows)));
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList shownRow;
        for (int c = 0; c < 6; ++c) shownRow << model->index(r, c).data().toString();
        EXPECT_EQ(shownRow, rows[r]) << "row " << r;
    }
    grid()->selectRow0Based(2);
    EXPECT_EQ(grid()->selectedTask(), nullptr);  // a row without a date holds no task
    EXPECT_FALSE(shown(QStringLiteral("BtnModifTask")));
}

// The columns keep their fixed widths: every cell text must fit its cell,
// and the header row is yellow.
TEST_F(PlanningPageTest, CellTextsFitTheirFixedColumnsUnderAYellowHeader) {
    addTasks({{QDate(2026, 12, 24), QStringLiteral("00h00"), QStringLiteral("24h00"),
               QStringLiteral("WWWWW"), QStringLiteral("1"), QStringLiteral("Texte")}});
    openPlanning();
    const QFontMetrics metrics(grid()->font());
    const std::pair<int, QString> widest[] = {{0, QStringLiteral("24/12/2026")},
                                              {1, QStringLiteral("00h00")},
                                              {2, QStringLiteral("24h00")}};
    for (const auto& [column, text] : widest) {
        // One pixel of grid line on the cell's right.
        EXPECT_LE(metrics.horizontalAdvance(text), grid()->columnWidth(column) - 1)
            << text.toStdString();
    }
    QWidget* header = grid()->horizontalHeader();
    const QImage image = header->grab().toImage();
    const int x = grid()->columnViewportPosition(5) + 8;
    EXPECT_EQ(image.pixelColor(x, header->height() / 2 + 6), QColor(Qt::yellow));
}

TEST_F(PlanningPageTest, ThePurgeAsksThenRemovesOnlyPastDoneTasks) {
    addTasks({{kToday.addDays(-1), {}, {}, {}, QStringLiteral("4"), QStringLiteral("Fait hier")},
              {kToday, {}, {}, {}, QStringLiteral("4"), QStringLiteral("Fait aujourd'hui")},
              {kToday.addDays(-7),
               QStringLiteral("10h00"),
               QStringLiteral("11h00"),
               {},
               QStringLiteral("3"),
               QStringLiteral("Alarme passée")}});
    openPlanning();
    responder->answers = {false};
    click(QStringLiteral("BtnEpurTask"));
    ASSERT_EQ(responder->alerts.size(), 1u);
    EXPECT_EQ(responder->alerts[0].text,
              QStringLiteral(" Supprimer les tâches terminées antérieures à aujourd'hui ?     "));
    EXPECT_EQ(tasksOnDisk().size(), 3u);

    click(QStringLiteral("BtnEpurTask"));
    const auto kept = tasksOnDisk();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0][5], QStringLiteral("Fait aujourd'hui"));
    EXPECT_EQ(kept[1][5], QStringLiteral("Alarme passée"));
    EXPECT_EQ(form->planning().rows().size(), 2u);  // reloaded
}

TEST_F(PlanningPageTest, ShowTaskSelectsTheRowOfARecord) {
    addTasks({{kToday.addDays(3), {}, {}, {}, QStringLiteral("1"), QStringLiteral("Plus tard")},
              {kToday, {}, {}, {}, QStringLiteral("1"), QStringLiteral("Aujourd'hui")}});
    form->show();
    form->showPage(PageIndex::Today);
    form->showTask(1);
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Task));
    EXPECT_EQ(grid()->selectedRow(), 1);
    EXPECT_TRUE(shown(QStringLiteral("BtnModifTask")));
    form->showTask(99);  // no such task: the selection stays
    EXPECT_EQ(grid()->selectedRow(), 1);
}

TEST_F(PlanningPageTest, AnAddedCodeIsListedByTheProjectBox) {
    openPlanning();
    whenDialogShown([this](tasks::TFProject* d) {
        EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("ComboBox1"))->isVisible());
        auto* add = d->findChild<QPushButton*>(QStringLiteral("BtnAddProjet"));
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_EQ(add->text(), QStringLiteral("Valider"));
        setText(d->findChild<QWidget*>(QStringLiteral("DBEdit2")), QStringLiteral("MATH"));
        QTest::mouseClick(add, Qt::LeftButton);  // no description yet: nothing
        EXPECT_TRUE(d->isVisible());
        setText(d->findChild<QWidget*>(QStringLiteral("DBEdit1")), QStringLiteral("Mathématiques"));
        QTest::mouseClick(add, Qt::LeftButton);
    });
    page()->projectMenu()->findChild<QAction*>(QStringLiteral("Ajouter1"))->trigger();
    EXPECT_FALSE(dialog()->isVisible());
    const auto projects = onDisk(QStringLiteral("projects.dbf"));
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0], (QStringList{QStringLiteral("MATH"), QStringLiteral("Mathématiques")}));

    click(QStringLiteral("BtnAddTask"));
    auto* box = child<QComboBox>(QStringLiteral("DBLookupComboBox1"));
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), QStringLiteral("MATH"));
    box->activated(0);  // as a choice in the list does
    EXPECT_TRUE(shown(QStringLiteral("DBText19")));
    EXPECT_EQ(child<QLabel>(QStringLiteral("DBText19"))->text(), QStringLiteral("Mathématiques"));
    type(QStringLiteral("DBEditTaskLibel"), QStringLiteral("Exercices"));
    click(QStringLiteral("BtnAddTask"));
    EXPECT_EQ(codesOnDisk(), QStringList{QStringLiteral("MATH")});
}

TEST_F(PlanningPageTest, TheProjectDialogsTextsFitBesideTheirEdits) {
    form->showPage(PageIndex::Task);  // the page that owns the dialog
    tasks::TFProject* d = dialog();
    EXPECT_EQ(d->size(), QSize(360, 171));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Code projet"));
    auto labelRight = [d](const QString& text) {
        for (auto* l : d->findChildren<QLabel*>())
            if (l->text() == text) return l->x() + QFontMetrics(l->font()).horizontalAdvance(text);
        ADD_FAILURE() << "no label " << text.toStdString();
        return 0;
    };
    EXPECT_LE(labelRight(QStringLiteral("Code : ")),
              d->findChild<QWidget*>(QStringLiteral("DBEdit2"))->x());
    EXPECT_LE(labelRight(QStringLiteral("Libellé : ")),
              d->findChild<QWidget*>(QStringLiteral("DBEdit1"))->x());
    EXPECT_LE(labelRight(QStringLiteral("<- 1 : sélectionnez le code")), d->width() - 2);
}

TEST_F(PlanningPageTest, AbandonWhileAddingACodeLeavesTheTableUnchanged) {
    openPlanning();
    whenDialogShown([this](tasks::TFProject* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnAddProjet")),
                          Qt::LeftButton);
        setText(d->findChild<QWidget*>(QStringLiteral("DBEdit2")), QStringLiteral("HIST"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnQuitProjet")),
                          Qt::LeftButton);
    });
    page()->projectMenu()->findChild<QAction*>(QStringLiteral("Ajouter1"))->trigger();
    EXPECT_TRUE(onDisk(QStringLiteral("projects.dbf")).empty());
    EXPECT_TRUE(form->database().projects().isReadOnly());
    EXPECT_FALSE(form->database().projects().isEditing());
}

TEST_F(PlanningPageTest, AChangedCodeIsCarriedOverToEveryTaskAndShownInTheGrid) {
    addProject(QStringLiteral("MATH"), QStringLiteral("Mathématiques"));
    addProject(QStringLiteral("HIST"), QStringLiteral("Histoire"));
    addTasks({{kToday, {}, {}, QStringLiteral("MATH"), QStringLiteral("1"), QStringLiteral("a")},
              {kToday, {}, {}, QStringLiteral("HIST"), QStringLiteral("1"), QStringLiteral("b")},
              {kToday.addDays(1),
               {},
               {},
               QStringLiteral("MATH"),
               QStringLiteral("4"),
               QStringLiteral("c")}});
    openPlanning();
    whenDialogShown([this](tasks::TFProject* d) {
        auto* list = d->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->count(), 2);
        EXPECT_TRUE(d->findChild<QWidget*>(QStringLiteral("BtnModifProjet"))->isVisible());
        EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("BtnAddProjet"))->isVisible());
        list->setEditText(QStringLiteral("MATH"));
        auto* modify = d->findChild<QPushButton*>(QStringLiteral("BtnModifProjet"));
        QTest::mouseClick(modify, Qt::LeftButton);
        EXPECT_FALSE(list->isEnabled());
        setText(d->findChild<QWidget*>(QStringLiteral("DBEdit2")), QStringLiteral("ALG"));
        QTest::mouseClick(modify, Qt::LeftButton);
        EXPECT_EQ(modify->text(), QStringLiteral("Modifier"));
        EXPECT_TRUE(d->isVisible());  // stays open for further codes
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnQuitProjet")),
                          Qt::LeftButton);
    });
    page()->projectMenu()->findChild<QAction*>(QStringLiteral("Modifier1"))->trigger();
    EXPECT_EQ(codesOnDisk(),
              (QStringList{QStringLiteral("ALG"), QStringLiteral("HIST"), QStringLiteral("ALG")}));
    EXPECT_EQ(onDisk(QStringLiteral("projects.dbf"))[0][0], QStringLiteral("ALG"));
    // The grid was reloaded after the dialog closed.
    QStringList shownCodes;
    for (int row = 0; row < grid()->model()->rowCount(); ++row)
        shownCodes << grid()->model()->index(row, tasks::ColProjet).data().toString();
    EXPECT_EQ(shownCodes.count(QStringLiteral("ALG")), 2);
    EXPECT_EQ(shownCodes.count(QStringLiteral("MATH")), 0);

    // The same dialog in delete mode shows only its own action button.
    bool checked = false;
    whenDialogShown([&](tasks::TFProject* d) {
        EXPECT_TRUE(d->findChild<QWidget*>(QStringLiteral("BtnDelProjet"))->isVisible());
        EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("BtnModifProjet"))->isVisible());
        EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("BtnAddProjet"))->isVisible());
        checked = true;
        d->reject();
    });
    page()->projectMenu()->findChild<QAction*>(QStringLiteral("Supprimer1"))->trigger();
    EXPECT_TRUE(checked);
}

TEST_F(PlanningPageTest, ACodeInUseIsNotDeletedAndAFreeOneIsAfterYes) {
    addProject(QStringLiteral("MATH"), QStringLiteral("Mathématiques"));
    addProject(QStringLiteral("HIST"), QStringLiteral("Histoire"));
    addTasks({{kToday, {}, {}, QStringLiteral("MATH"), QStringLiteral("4"), QStringLiteral("a")}});
    openPlanning();
    whenDialogShown([this](tasks::TFProject* d) {
        EXPECT_TRUE(d->findChild<QWidget*>(QStringLiteral("BtnDelProjet"))->isVisible());
        EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("BtnModifProjet"))->isVisible());
        auto* list = d->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        auto* del = d->findChild<QPushButton*>(QStringLiteral("BtnDelProjet"));
        list->setEditText(QStringLiteral("MATH"));
        QTest::mouseClick(del, Qt::LeftButton);
        list->setEditText(QStringLiteral("HIST"));
        QTest::mouseClick(del, Qt::LeftButton);
        EXPECT_EQ(list->count(), 1);  // refilled
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnQuitProjet")),
                          Qt::LeftButton);
    });
    page()->projectMenu()->findChild<QAction*>(QStringLiteral("Supprimer1"))->trigger();
    ASSERT_EQ(responder->alerts.size(), 2u);
    EXPECT_EQ(
        responder->alerts[0].text,
        QStringLiteral("Ce code est utilisé dans le planning et ne peut être supprimé !     "));
    EXPECT_FALSE(responder->alerts[0].question);
    EXPECT_EQ(responder->alerts[1].text, QStringLiteral("suppression HIST ?     "));
    EXPECT_TRUE(responder->alerts[1].question);
    const auto projects = onDisk(QStringLiteral("projects.dbf"));
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0][0], QStringLiteral("MATH"));
}

TEST_F(PlanningPageTest, TheProjectToolsAreHiddenWhileATaskIsInEdit) {
    addTasks({{kToday, {}, {}, {}, QStringLiteral("4"), QStringLiteral("a")}});
    openPlanning();
    click(QStringLiteral("BtnModifTask"));
    EXPECT_FALSE(shown(QStringLiteral("BtnProject")));
    EXPECT_FALSE(shown(QStringLiteral("BtnEpurTask")));
    page()->BtnEpurTaskClick();  // even when reached another way
    EXPECT_TRUE(responder->alerts.empty());
    EXPECT_TRUE(form->database().task().isEditing());
    click(QStringLiteral("BtnQuitTask"));
    EXPECT_TRUE(shown(QStringLiteral("BtnProject")));
}

}  // namespace
}  // namespace velmora::testing
