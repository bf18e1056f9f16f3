// A record open on a data page keeps the student on that page: every way to
// another page waits until it is validated or abandoned.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>

#include "app/ui/main_window.h"
#include "school_ui/school_ui_fixture.h"

namespace velmora::testing {
namespace {

class NavigationLockTest : public SchoolUiTest {};

TEST_F(NavigationLockTest, TheSaintsButtonLeadsBackToAnOpenSubject) {
    addSubject(QStringLiteral("Maths"));
    openSchoolPage("Matiresscolaires1");
    const int subjects = form->notebook()->currentIndex();
    ASSERT_EQ(subjects, int(PageIndex::MatScol));
    click(QStringLiteral("BtnModifMatiere"));
    ASSERT_EQ(caption(QStringLiteral("BtnModifMatiere")), QStringLiteral("Valider"));
    // The saints button stays usable; from the saints page, where every other
    // button is locked, it leads back to Valider.
    ASSERT_TRUE(enabled(QStringLiteral("BtnSaintCalend")));
    QTest::mouseClick(child(QStringLiteral("BtnSaintCalend")), Qt::LeftButton);
    EXPECT_EQ(form->notebook()->currentIndex(), int(PageIndex::Saints));
    QTest::mouseClick(child(QStringLiteral("BtnSaintCalend")), Qt::LeftButton);
    EXPECT_EQ(form->notebook()->currentIndex(), subjects);
    EXPECT_EQ(caption(QStringLiteral("BtnModifMatiere")), QStringLiteral("Valider"));
    click(QStringLiteral("BtnQuitMatiere"));
    EXPECT_TRUE(enabled(QStringLiteral("BtnSaintCalend")));
}

// Ctrl+Tab turns a notebook's tabs from the keyboard, whatever its tab bar.
TEST_F(NavigationLockTest, CtrlTabKeepsTheTimetableTabsWhileAClassOrAPeriodIsOpen) {
    addSubject(QStringLiteral("Maths"));
    openSchoolPage("Planningscolaire1");
    auto* notebook3 = child<QTabWidget>(QStringLiteral("OvcNotebook3"));
    auto* days = child<QTabWidget>(QStringLiteral("OvcNoteBook4"));
    days->setCurrentIndex(1);
    click(QStringLiteral("BtnAddHoraires"));
    QWidget* hour = child(QStringLiteral("EditHorairesDebutH"))->findChild<QLineEdit*>();
    hour->setFocus();
    QTest::keyClick(hour, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(notebook3->currentIndex(), 0);  // not "Vacances" with the class open
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(days->currentIndex(), 1);  // the class stays on the day it was checked for
    click(QStringLiteral("BtnQuitHoraires"));

    notebook3->setCurrentIndex(1);
    click(QStringLiteral("BtnAddHolidays"));
    QWidget* first = child(QStringLiteral("EsDbDateEditHoldaysDebut"));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(notebook3->currentIndex(), 1);
    click(QStringLiteral("BtnQuitHolidays"));
    // Browsing again, the tabs turn as before.
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(notebook3->currentIndex(), 0);
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(days->currentIndex(), 2);
}

}  // namespace
}  // namespace velmora::testing
