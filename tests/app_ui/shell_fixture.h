#pragma once

// The real main window over a fresh copy of the delivered program folder,
// with the fatal box and the program's end recorded instead of acted on.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <memory>

#include "app/ui/main_window.h"
#include "common/clock.h"
#include "support/data_folder.h"

namespace velmora::testing {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        makeForm();
    }
    void makeForm() {
        form = std::make_unique<TForm1>(folder.path(), clock);
        form->setFatalMessageHandler([this](const QString& m) { fatalMessages << m; });
        form->setQuitHandler([this] { ++quits; });
    }
    // Rewrites the section "options" of the settings file.
    void writeOptions(const QString& lines) {
        QFile ini(folder.dataPath() + QStringLiteral("velmora.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write((QStringLiteral("[options]\n") + lines).toUtf8());
    }
    template <typename T = QWidget>
    T* child(const QString& name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    ProgramFolder folder;
    Clock clock;
    std::unique_ptr<TForm1> form;
    QStringList fatalMessages;
    int quits = 0;
};

}  // namespace velmora::testing
