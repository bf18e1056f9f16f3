// The results page through its named controls on the real main window.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTableWidget>

#include "controls/calculator_popup_widget.h"
#include "controls/db_number_edit_widget.h"
#include "school_ui/school_ui_fixture.h"

namespace velmora::testing {
namespace {

class ResultsPageTest : public SchoolUiTest {
protected:
    QTableWidget* grid() const { return child<QTableWidget>(QStringLiteral("TabRes")); }
    void selectRow(int row) {
        QTableWidget* g = grid();
        const QRect r = g->visualItemRect(g->item(row, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    QString cell(int row, int column) const {
        QTableWidgetItem* item = grid()->item(row, column);
        return item ? item->text() : QString();
    }
    void typeMark(const QString& text) {
        auto* edit = child<dataaware::DbNumberEdit>(QStringLiteral("DbEditNoteScolaire"))
                         ->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, c, {});
    }
    void clickMark(int row) {
        auto* list = child<QListWidget>(QStringLiteral("ListBoxResScol"));
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList marksOf(const QString& subject) const {
        QStringList out;
        for (const QStringList& r : marksOnDisk())
            if (r[0] == subject) out << r[1];
        return out;
    }
};

TEST_F(ResultsPageTest, AveragesAndTheGeneralAverage) {
    addSubject(QStringLiteral("Maths"));
    addSubject(QStringLiteral("Français"));
    addSubject(QStringLiteral("Latin"));
    addMark(QStringLiteral("Maths"), 12);
    addMark(QStringLiteral("Français"), 8);
    addMark(QStringLiteral("Maths"), 15);
    openSchoolPage("Rsultatsscolaires1");
    EXPECT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral(" Matière"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("12 - 15"));
    EXPECT_EQ(cell(0, 2), QStringLiteral(" 13,50"));
    EXPECT_EQ(cell(1, 2), QStringLiteral(" 08,00"));
    EXPECT_EQ(cell(2, 2), QStringLiteral(" "));
    EXPECT_EQ(labelText(QStringLiteral("ProLabel3")), QStringLiteral("10,75"));
    // Nothing selected yet: no button.
    EXPECT_FALSE(shown(QStringLiteral("BtnAddNotes")));
    selectRow(2);  // Latin, no marks
    EXPECT_TRUE(shown(QStringLiteral("BtnAddNotes")));
    EXPECT_FALSE(shown(QStringLiteral("BtnModifNotes")));

    // Two marks in a row for Latin: both stored under Latin, the row kept.
    for (const char* mark : {"16", "8"}) {
        click(QStringLiteral("BtnAddNotes"));
        EXPECT_EQ(labelText(QStringLiteral("LabelMatScolRes")), QStringLiteral("Latin"));
        EXPECT_FALSE(grid()->isEnabled());
        typeMark(QString::fromLatin1(mark));
        click(QStringLiteral("BtnAddNotes"));
        EXPECT_EQ(grid()->currentRow(), 2);
    }
    EXPECT_EQ(marksOf(QStringLiteral("Latin")),
              (QStringList{QStringLiteral("16"), QStringLiteral("8")}));
    // (13,5 + 8 + 12) / 3
    EXPECT_EQ(cell(2, 2), QStringLiteral(" 12,00"));
    EXPECT_EQ(labelText(QStringLiteral("ProLabel3")), QStringLiteral("11,17"));

    // An empty mark is refused.
    click(QStringLiteral("BtnAddNotes"));
    click(QStringLiteral("BtnAddNotes"));
    EXPECT_EQ(caption(QStringLiteral("BtnAddNotes")), QStringLiteral("Valider"));
    click(QStringLiteral("BtnQuitNotes"));
    EXPECT_EQ(marksOnDisk().size(), 5u);
    EXPECT_TRUE(db().resultats().isReadOnly());
}

TEST_F(ResultsPageTest, ZeroAverageCountsAndTenAndFourteenGiveTwelve) {
    addSubject(QStringLiteral("Maths"));
    addSubject(QStringLiteral("Français"));
    addMark(QStringLiteral("Maths"), 0);
    addMark(QStringLiteral("Maths"), 0);
    addMark(QStringLiteral("Français"), 16);
    openSchoolPage("Rsultatsscolaires1");
    EXPECT_EQ(labelText(QStringLiteral("ProLabel3")), QStringLiteral("08,00"));
    // Maths' marks become 10 and 10 (modify, moving from mark to mark), Français 14.
    selectRow(0);
    click(QStringLiteral("BtnModifNotes"));
    EXPECT_TRUE(shown(QStringLiteral("ListBoxResScol")));
    typeMark(QStringLiteral("10"));
    clickMark(1);
    typeMark(QStringLiteral("10"));
    click(QStringLiteral("BtnModifNotes"));
    selectRow(1);
    click(QStringLiteral("BtnModifNotes"));
    typeMark(QStringLiteral("14"));
    click(QStringLiteral("BtnModifNotes"));
    EXPECT_EQ(marksOf(QStringLiteral("Maths")),
              (QStringList{QStringLiteral("10"), QStringLiteral("10")}));
    EXPECT_EQ(labelText(QStringLiteral("ProLabel3")), QStringLiteral("12,00"));
}

TEST_F(ResultsPageTest, DeletingOneOfTwoEqualMarks) {
    addSubject(QStringLiteral("Maths"));
    addSubject(QStringLiteral("SVT"));
    addMark(QStringLiteral("SVT"), 12);
    addMark(QStringLiteral("Maths"), 12);
    addMark(QStringLiteral("Maths"), 12);
    addMark(QStringLiteral("Maths"), 9);
    openSchoolPage("Rsultatsscolaires1");
    selectRow(0);
    click(QStringLiteral("BtnDelNotes"));
    EXPECT_TRUE(shown(QStringLiteral("btndelnotesconfirm")));
    EXPECT_TRUE(shown(QStringLiteral("Btnquitdelnote")));
    EXPECT_FALSE(shown(QStringLiteral("DbEditNoteScolaire")));
    EXPECT_FALSE(shown(QStringLiteral("BtnAddNotes")));
    EXPECT_FALSE(enabled(QStringLiteral("Btnschool")));
    click(QStringLiteral("btndelnotesconfirm"));  // nothing chosen: nothing deleted
    EXPECT_EQ(marksOnDisk().size(), 4u);
    clickMark(1);
    click(QStringLiteral("btndelnotesconfirm"));
    EXPECT_EQ(marksOf(QStringLiteral("Maths")),
              (QStringList{QStringLiteral("12"), QStringLiteral("9")}));
    EXPECT_EQ(marksOf(QStringLiteral("SVT")), QStringList{QStringLiteral("12")});
    EXPECT_EQ(child<QListWidget>(QStringLiteral("ListBoxResScol"))->count(), 2);
    click(QStringLiteral("btndelnotesconfirm"));  // waits for a new choice
    EXPECT_EQ(marksOnDisk().size(), 3u);
    click(QStringLiteral("Btnquitdelnote"));
    EXPECT_TRUE(enabled(QStringLiteral("Btnschool")));
    EXPECT_FALSE(shown(QStringLiteral("PanelNotes")));
    EXPECT_EQ(cell(0, 1), QStringLiteral("12 - 9"));
    EXPECT_TRUE(db().resultats().isReadOnly());
}

TEST_F(ResultsPageTest, AMarkOutOfFortyBroughtToTwentyWithTheCalculator) {
    addSubject(QStringLiteral("Maths"));
    openSchoolPage("Rsultatsscolaires1");
    selectRow(0);
    click(QStringLiteral("BtnAddNotes"));
    typeMark(QStringLiteral("30"));
    auto* edit = child<dataaware::DbNumberEdit>(QStringLiteral("DbEditNoteScolaire"));
    QTest::keyClick(edit, Qt::Key_F4);
    auto* calc = edit->calculator();
    ASSERT_TRUE(calc && calc->isVisible());
    EXPECT_EQ(calc->display(), QStringLiteral("30"));
    for (const char* key : {"CalculatorKey/", "CalculatorKey4", "CalculatorKey0", "CalculatorKey*",
                            "CalculatorKey2", "CalculatorKey0", "CalculatorOK"})
        QTest::mouseClick(calc->findChild<QAbstractButton*>(QString::fromLatin1(key)),
                          Qt::LeftButton);
    EXPECT_FALSE(calc->isVisible());
    click(QStringLiteral("BtnAddNotes"));
    EXPECT_EQ(marksOf(QStringLiteral("Maths")), QStringList{QStringLiteral("15")});
}

}  // namespace
}  // namespace velmora::testing
