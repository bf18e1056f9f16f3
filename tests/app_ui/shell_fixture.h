#pragma once

// The real main window over a fresh copy of the delivered program folder,
// with the fatal box and the program's end recorded instead of acted on.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <map>
#include <memory>
#include <utility>

#include "app/ui/main_window.h"
#include "common/clock.h"
#include "common/page.h"
#include "support/data_folder.h"

namespace velmora::testing {

// A page that only records how it was entered.
struct RecordingPage : Page {
    std::vector<int> entered;  // the subPage of each enter()
    std::vector<int> items;    // the item of each enterAt()
    void enter(int subPage) override { entered.push_back(subPage); }
    void enterAt(int item) override { items.push_back(item); }
};

// The page table with every row's page replaced by a recording one, keyed
// by the row's object name.
inline std::vector<PageRow> RecordingRows(std::map<QString, RecordingPage>& pages) {
    std::vector<PageRow> rows = PageRows();
    for (PageRow& row : rows) {
        RecordingPage* page = &pages[row.objectName];
        row.factory = [page](PageKit&) { return PageContent{nullptr, page}; };
    }
    return rows;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        makeForm();
    }
    void makeForm(std::vector<PageRow> rows = PageRows()) {
        form.reset();
        form = std::make_unique<TForm1>(folder.path(), clock, std::move(rows));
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
    std::map<QString, RecordingPage> recorded;  // for makeForm(RecordingRows(recorded))
    std::unique_ptr<TForm1> form;
    QStringList fatalMessages;
    int quits = 0;
};

}  // namespace velmora::testing
