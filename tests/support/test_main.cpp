#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "app/logic/font_substitutes.h"
#include "app/ui/svg_module.h"
#include "exchange/logic/ical_module.h"
#include "platform/desktop/pool_threads.h"
#include "platform/desktop/print_support.h"

namespace {

// CTest runs each program in shards (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX).
// Once this shard's tests are chosen the variables go, so a test that starts
// this program again for one of its cases runs that case wherever it falls.
class ForgetShard : public ::testing::Environment {
public:
    void SetUp() override {
        qunsetenv("GTEST_TOTAL_SHARDS");
        qunsetenv("GTEST_SHARD_INDEX");
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Before the QApplication exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.multimedia*=false");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    velmora::InstallFontSubstitutes();
    // The test programs are not beside the iCalendar, print and picture modules.
    velmora::exchange::SetIcalModulePath(QStringLiteral(VELMORA_ICAL_MODULE));
    velmora::desktop::SetPrintModulePath(QStringLiteral(VELMORA_PRINT_MODULE));
    velmora::SetSvgModulePath(QStringLiteral(VELMORA_SVG_MODULE));
    ::testing::AddGlobalTestEnvironment(new ForgetShard);
    const int result = RUN_ALL_TESTS();
    // The leak check runs once main has returned: not while a pool thread
    // the tests' painting started is still ending.
    velmora::desktop::EndPoolThreads(5000);
    return result;
}
