// A record open on a data page keeps the student on that page: every way to
// another page waits until it is validated or abandoned.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "app/ui/main_window.h"
#include "school_ui/school_ui_fixture.h"

namespace velmora::testing {
namespace {

class NavigationLockTest : public SchoolUiTest {};

TEST_F(NavigationLockTest, TheSaintsButtonWaitsWhileASubjectIsOpen) {
    addSubject(QStringLiteral("Maths"));
    openSchoolPage("Matiresscolaires1");
    const int subjects = form->notebook()->currentIndex();
    ASSERT_EQ(subjects, int(PageIndex::MatScol));
    click(QStringLiteral("BtnModifMatiere"));
    ASSERT_EQ(caption(QStringLiteral("BtnModifMatiere")), QStringLiteral("Valider"));
    // Left for the saints page, the student could not come back to Valider:
    // every other button is locked.
    EXPECT_FALSE(enabled(QStringLiteral("BtnSaintCalend")));
    QTest::mouseClick(child(QStringLiteral("BtnSaintCalend")), Qt::LeftButton);
    EXPECT_EQ(form->notebook()->currentIndex(), subjects);
    click(QStringLiteral("BtnQuitMatiere"));
    EXPECT_TRUE(enabled(QStringLiteral("BtnSaintCalend")));
}

}  // namespace
}  // namespace velmora::testing
