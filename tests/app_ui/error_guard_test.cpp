#include "app/logic/error_guard.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

namespace velmora {
namespace {

TEST(ErrorGuard, ExceptionsBecomeTheirMessageAndTheActionEnds) {
    QStringList shown;
    const auto report = [&](const QString& m) { shown << m; };
    EXPECT_EQ(RunGuarded([] { return 7; }, report, -1), 7);
    EXPECT_EQ(RunGuarded([]() -> int { throw Error(QStringLiteral("Fichier illisible : a.dbf")); },
                         report, -1),
              -1);
    EXPECT_FALSE(RunGuarded([]() -> bool { throw std::runtime_error("boom"); }, report, false));
    EXPECT_FALSE(RunGuarded([]() -> bool { throw 42; }, report, false));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], QStringLiteral("Fichier illisible : a.dbf"));
    EXPECT_EQ(shown[1], QStringLiteral("Erreur inattendue.\nboom"));
    EXPECT_EQ(shown[2], QStringLiteral("Erreur inattendue."));
}

}  // namespace
}  // namespace velmora
