#include "app/logic/qt_french.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace velmora {
namespace {

// Qt's file dialog and an edit's context menu read their texts through the
// application's translators.
TEST(QtFrench, QtsOwnTextsReadInFrench) {
    ASSERT_TRUE(InstallQtFrench(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Annuler"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Ouvrir"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

}  // namespace
}  // namespace velmora
