#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "app/logic/font_substitutes.h"

int main(int argc, char** argv) {
    // Before the QApplication exists: test discovery runs this binary too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.multimedia*=false");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    velmora::InstallFontSubstitutes();
    return RUN_ALL_TESTS();
}
