#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "controls/db_ctrl_grid_widget.h"
#include "controls/db_edit_widget.h"
#include "controls/db_grid_widget.h"
#include "controls/db_lookup_widget.h"
#include "dataaware_fixture.h"

namespace velmora::dataaware {
namespace {

using testing::BeginEdit;
using testing::CodesSchema;
using testing::EndSession;
using testing::MessageBoxCatcher;
using testing::NotesSchema;
using testing::RunQueuedCalls;
using testing::Tables;

class Grids : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(400, 200);
        grid.bind(&notes, {{QStringLiteral("NOM"), QStringLiteral("Nom"), 120},
                           {QStringLiteral("NOTE"), QStringLiteral("Note"), 60, Qt::AlignCenter}});
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QPoint cell(int row, int column) {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }
    QString shown(int row, int column) {
        return grid.model()->index(row, column).data().toString();
    }
    Tables t;
    store::Dataset& notes = *t.notes;
    DbGrid grid;
};

TEST_F(Grids, ShowsTitlesWidthsAlignmentsAndWholeRows) {
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Note"));
    EXPECT_EQ(grid.columnWidth(0), 120);
    EXPECT_EQ(shown(0, 1), QStringLiteral("12,50"));
    EXPECT_EQ(shown(2, 1), QString());
    EXPECT_EQ(grid.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(0));
}

TEST_F(Grids, CurrentRowFollowsTheCursorAndTheCursorFollowsClicks) {
    notes.last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(1, 0));
    EXPECT_EQ(notes.recNo(), 2);
    EXPECT_EQ(notes.text(u"NOM"), QStringLiteral("Bob"));
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(notes.recNo(), 1);
}

TEST_F(Grids, DuringASessionTheRowStaysOnTheEditedRecord) {
    BeginEdit(notes);
    notes.setValue(u"NOM", QStringLiteral("Alix"));
    EXPECT_EQ(shown(0, 0), QStringLiteral("Alix"));  // the buffer shows in its row
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(2, 0));
    RunQueuedCalls();  // the view is put back on the edited record
    EXPECT_TRUE(notes.isEditing());
    EXPECT_EQ(notes.text(u"NOM"), QStringLiteral("Alix"));
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EndSession(notes, false);
    EXPECT_EQ(shown(0, 0), QStringLiteral("Alice"));
}

TEST_F(Grids, AnAppendedRecordIsARowUntilCancelledAndStaysWhenPosted) {
    notes.setReadOnly(false);
    notes.append();
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    notes.cancel();
    EXPECT_EQ(grid.model()->rowCount(), 3);
    notes.append();
    notes.setValue(u"NOM", QStringLiteral("Dan"));
    EXPECT_EQ(shown(3, 0), QStringLiteral("Dan"));
    EndSession(notes, true);
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(shown(3, 0), QStringLiteral("Dan"));
    EXPECT_EQ(grid.currentIndex().row(), 3);
}

TEST_F(Grids, RowsAreTheFilteredRecordsAndDeletionsGo) {
    notes.setFilter(QStringLiteral("CODE='FR'"));
    ASSERT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(shown(0, 0), QStringLiteral("Bob"));
    notes.setFilter(QString());
    EXPECT_EQ(grid.model()->rowCount(), 3);
    notes.moveToRecNo(2);
    notes.setReadOnly(false);
    notes.deleteRecord();
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(shown(1, 0), QStringLiteral("Chloé"));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    notes.close();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    notes.open();
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(Grids, SuspendedScansDoNotRefreshTheGridPerRow) {
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    notes.disableControls();
    notes.setReadOnly(false);
    for (notes.first(); !notes.eof(); notes.next()) {
        notes.edit();
        notes.setValue(u"NOTE", 10);
        notes.post();
    }
    notes.setReadOnly(false);
    notes.append();
    notes.setValue(u"NOM", QStringLiteral("Dan"));
    notes.post();
    EXPECT_EQ(resets.count() + changes.count(), 0);
    notes.enableControls();
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(shown(0, 1), QStringLiteral("10,00"));
    EXPECT_LE(resets.count(), 1);
}

TEST_F(Grids, InPlaceEditingStoresEachCellAndTellsRefusals) {
    grid.setInPlaceEditing(true);
    notes.setReadOnly(false);  // the saints table stays writable
    QAbstractItemModel* m = grid.model();
    EXPECT_TRUE(m->setData(m->index(1, 1), QStringLiteral("9,5")));
    EXPECT_FALSE(notes.isEditing());
    EXPECT_EQ(t.OnDisk(NotesSchema(), 1, QStringLiteral("NOTE")).toDouble(), 9.5);
    EXPECT_EQ(notes.recNo(), 2);

    MessageBoxCatcher boxes;
    EXPECT_FALSE(m->setData(m->index(0, 1), QStringLiteral("douze")));
    EXPECT_FALSE(m->setData(m->index(0, 0), QString(QChar(0x0151))));
    EXPECT_EQ(boxes.texts().size(), 2);
    EXPECT_FALSE(notes.isEditing());
    EXPECT_EQ(t.OnDisk(NotesSchema(), 0, QStringLiteral("NOM")).toString(),
              QStringLiteral("Alice"));
    EXPECT_EQ(shown(0, 0), QStringLiteral("Alice"));

    notes.setReadOnly(true);
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(Grids, InPlaceEditorIsLimitedToTheFieldWidth) {
    grid.setInPlaceEditing(true);
    notes.setReadOnly(false);
    grid.setFocus();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(1, 0));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell(1, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 10);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Robert"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits on the next turn
    EXPECT_EQ(t.OnDisk(NotesSchema(), 1, QStringLiteral("NOM")).toString(),
              QStringLiteral("Robert"));
}

TEST(CtrlGrid, RepeatsOnePanelPerRecordAndHighlightsTheCurrentOne) {
    Tables t;
    store::Dataset& notes = *t.notes;
    DbCtrlGrid grid;
    grid.bind(&notes,
              {{QRect(0, 0, 30, 20), QStringLiteral("de : ")},
               {QRect(30, 0, 80, 20), {}, QStringLiteral("NOM"), true, Qt::darkBlue},
               {QRect(110, 0, 80, 20), {}, QStringLiteral("CODE"), false, Qt::black, Qt::cyan}},
              QSize(200, 20));
    grid.setVisiblePanels(7);
    EXPECT_EQ(grid.sizeHint().height(), 7 * 20 + 2 * grid.frameWidth());
    grid.resize(grid.sizeHint());
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    ASSERT_EQ(grid.model()->rowCount(), 3);

    auto colourAt = [&](int row) {
        const QRect r = grid.visualRect(grid.model()->index(row, 0));
        return grid.viewport()->grab().toImage().pixelColor(r.left() + 195, r.top() + 10);
    };
    EXPECT_EQ(colourAt(0), grid.selectedColor());
    EXPECT_EQ(colourAt(1), grid.panelColor());

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(2, 0)).center());
    EXPECT_EQ(notes.recNo(), 3);
    EXPECT_EQ(colourAt(2), grid.selectedColor());
    EXPECT_EQ(colourAt(0), grid.panelColor());
    notes.first();
    EXPECT_EQ(colourAt(0), grid.selectedColor());

    notes.setFilter(QStringLiteral("CODE='MAT'"));  // a day filter
    EXPECT_EQ(grid.model()->rowCount(), 1);
}

class Lookups : public ::testing::Test {
protected:
    Tables t;
    store::Dataset& notes = *t.notes;
    store::Dataset& codes = *t.codes;
};

TEST_F(Lookups, ComboShowsTheListFieldAndStoresTheKeyInTheOtherTable) {
    DbLookupComboBox combo;
    DbText description;
    combo.bind(&notes, QStringLiteral("CODE"), &codes, QStringLiteral("CODE"));
    description.bind(&codes, QStringLiteral("LIBELLE"));
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("FR"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("MAT"));
    EXPECT_EQ(description.text(), QStringLiteral("Mathématiques"));  // the list table follows
    EXPECT_FALSE(combo.isEnabled());
    notes.next();
    EXPECT_EQ(combo.currentText(), QStringLiteral("FR"));
    notes.next();
    EXPECT_EQ(combo.currentIndex(), -1);  // blank code

    BeginEdit(notes);
    EXPECT_TRUE(combo.isEnabled());
    combo.setCurrentIndex(2);
    emit combo.activated(2);
    EXPECT_EQ(notes.text(u"CODE"), QStringLiteral("HG"));
    EXPECT_EQ(description.text(), QStringLiteral("Histoire"));
    QTest::keyClick(&combo, Qt::Key_Delete);
    EXPECT_EQ(notes.text(u"CODE"), QString());
    EndSession(notes, false);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(t.OnDisk(NotesSchema(), 2, QStringLiteral("CODE")).toString(), QString());
}

TEST_F(Lookups, ComboListsAnotherFieldThanItStores) {
    DbLookupComboBox combo;
    combo.bind(&notes, QStringLiteral("CODE"), &codes, QStringLiteral("CODE"),
               QStringLiteral("LIBELLE"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Mathématiques"));
    BeginEdit(notes);
    emit combo.activated(0);
    EXPECT_EQ(notes.text(u"CODE"), QStringLiteral("FR"));
}

TEST_F(Lookups, ComboListFollowsChangesOfTheListTable) {
    DbLookupComboBox combo;
    combo.bind(&notes, QStringLiteral("CODE"), &codes, QStringLiteral("CODE"));
    codes.setReadOnly(false);
    codes.append();
    codes.setValue(u"CODE", QStringLiteral("ANG"));
    codes.post();
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentText(), QStringLiteral("MAT"));
}

TEST_F(Lookups, ListBoxClickStoresTheKey) {
    DbLookupListBox list;
    list.bind(&notes, QStringLiteral("PERIODE"), &codes, QStringLiteral("LIBELLE"));
    list.resize(200, 150);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_FALSE(list.currentIndex().isValid());  // "Chaque lundi" is no LIBELLE
    const QPoint second = list.visualRect(list.model()->index(1, 0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(notes.text(u"PERIODE"), QStringLiteral("Chaque lundi"));  // disabled outside
    BeginEdit(notes);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(notes.text(u"PERIODE"), QStringLiteral("Mathématiques"));
    EXPECT_EQ(list.currentIndex().row(), 1);
    EndSession(notes, true);
    EXPECT_EQ(t.OnDisk(NotesSchema(), 0, QStringLiteral("PERIODE")).toString(),
              QStringLiteral("Mathématiques"));
}

}  // namespace
}  // namespace velmora::dataaware
