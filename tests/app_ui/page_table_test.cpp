// The page table drives the notebook: every row's holder, the tables each
// entry opens, and the navigation lock on every page.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <map>
#include <optional>
#include <set>

#include "accessories/ui/options_dialog.h"
#include "app/ui/page_notebook_widget.h"
#include "reminders/ui/alert_window.h"
#include "shell_fixture.h"
#include "tasks/logic/planning_source.h"
#include "views/ui/today_page.h"

namespace velmora::testing {
namespace {

using store::TableId;
using PageTableTest = ShellTest;

std::set<TableId> OpenTables(store::Database& db) {
    std::set<TableId> open;
    for (int i = 0; i < store::kTableCount; ++i)
        if (db.table(TableId(i)).isOpen()) open.insert(TableId(i));
    return open;
}

std::set<QString> DisabledNames(const QWidget& form) {
    std::set<QString> names;
    for (const QWidget* w : form.findChildren<QWidget*>())
        if (!w->isEnabled() && !w->objectName().isEmpty()) names.insert(w->objectName());
    return names;
}

void Enter(TForm1& form, const PageRow& row) { form.showPage(row.index, row.subPage); }

// The widgets Tab reaches, shown or not, in the window's focus chain.
QStringList TabOrder(QWidget& window) {
    QStringList order;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    return order;
}

TEST_F(PageTableTest, EveryRowHasItsHolderInItsNotebook) {
    const std::vector<PageRow> rows = PageRows();
    std::set<int> mainIndexes;
    for (const PageRow& row : rows) {
        auto* holder = form->findChild<QWidget*>(row.objectName);
        ASSERT_NE(holder, nullptr) << row.objectName.toStdString();
        EXPECT_EQ(form->pages()->holder(row.index, row.subPage), holder);
        auto* notebook = qobject_cast<QStackedWidget*>(holder->parentWidget());
        ASSERT_NE(notebook, nullptr) << row.objectName.toStdString();
        if (row.subPage < 0) {
            mainIndexes.insert(int(row.index));
            EXPECT_EQ(notebook, form->notebook());
            EXPECT_EQ(notebook->indexOf(holder), int(row.index)) << row.objectName.toStdString();
        } else {
            EXPECT_EQ(notebook->objectName(), QStringLiteral("OvcNotebook2"));
            EXPECT_EQ(notebook->parentWidget(), form->page(row.index));
            EXPECT_EQ(notebook->indexOf(holder), row.subPage) << row.objectName.toStdString();
            EXPECT_NE(form->findChild<QAbstractButton*>(row.button.objectName), nullptr)
                << row.button.objectName.toStdString();
        }
        // A page not built yet shows its title.
        const bool titled =
            holder->findChild<QLabel*>(row.objectName + QStringLiteral("Title")) != nullptr;
        EXPECT_EQ(titled, !row.factory && holder->findChild<QStackedWidget*>() == nullptr)
            << row.objectName.toStdString();
    }
    EXPECT_EQ(mainIndexes.size(), 10u);
    EXPECT_EQ(form->notebook()->count(), 10);
}

TEST_F(PageTableTest, EnteringOpensExactlyItsTablesReadOnly) {
    // What each entry opens on a window whose tables are all closed. The
    // month page reads what its refill needs.
    const std::set<TableId> month = {TableId::Task,      TableId::Projects, TableId::Fetes,
                                     TableId::Periodic,  TableId::Horaires, TableId::Holidays,
                                     TableId::Resultats, TableId::Matieres};
    const std::set<TableId> school = {TableId::Horaires, TableId::Holidays, TableId::Resultats,
                                      TableId::Matieres};
    const std::map<QString, std::set<TableId>> expected = {
        {QStringLiteral("PToday"), {}},
        {QStringLiteral("PWeek"), {}},
        {QStringLiteral("PMonth"), month},
        {QStringLiteral("PMatScol"), school},
        {QStringLiteral("PPlanScol"), school},
        {QStringLiteral("PResults"), school},
        {QStringLiteral("PBook"), {TableId::Book}},
        {QStringLiteral("PTask"), {TableId::Task, TableId::Projects}},
        {QStringLiteral("PEvents"), {}},
        {QStringLiteral("PAnniversaires"), {TableId::Fetes}},
        {QStringLiteral("PPeriodiques"), {TableId::Periodic}},
        {QStringLiteral("PAchats"), {TableId::Achats}},
        {QStringLiteral("PEmprunts"), {TableId::Prets}},
        {QStringLiteral("PSaints"), {}},
    };
    const std::vector<PageRow> rows = PageRows();
    ASSERT_EQ(rows.size(), expected.size());
    for (const PageRow& row : rows) {
        const std::string name = row.objectName.toStdString();
        ASSERT_TRUE(expected.count(row.objectName)) << name;
        makeForm();
        store::Database& db = form->database();
        ASSERT_TRUE(OpenTables(db).empty()) << name;
        Enter(*form, row);
        EXPECT_EQ(form->notebook()->currentIndex(), int(row.index)) << name;
        EXPECT_EQ(OpenTables(db), expected.at(row.objectName)) << name;
        for (TableId id : OpenTables(db)) EXPECT_TRUE(db.table(id).isReadOnly()) << name;
    }
}

TEST_F(PageTableTest, TheLockDisablesExactlyTheListedControlsOnEveryPage) {
    const std::set<QString> locked = {
        QStringLiteral("Image2"),           QStringLiteral("Image3"),
        QStringLiteral("Image4"),           QStringLiteral("Image5"),
        QStringLiteral("Image6"),           QStringLiteral("Image14"),
        QStringLiteral("Btnschool"),        QStringLiteral("BtnEvents"),
        QStringLiteral("ImageAdresseBook"), QStringLiteral("Btnprinter"),
        QStringLiteral("ProLabelClose"),    QStringLiteral("BtnAchats"),
        QStringLiteral("BtnEvtPeriod"),     QStringLiteral("BtnPrets"),
        QStringLiteral("BtnFetes"),         QStringLiteral("BtnAbout"),
    };
    form->FormActivate();
    for (const PageRow& row : PageRows()) {
        const std::string name = row.objectName.toStdString();
        Enter(*form, row);
        const std::set<QString> before = DisabledNames(*form);
        form->setNavigationLock(true);
        const std::set<QString> during = DisabledNames(*form);
        std::set<QString> switched;
        for (const QString& n : during)
            if (!before.count(n)) switched.insert(n);
        EXPECT_EQ(switched, locked) << name;
        form->setNavigationLock(false);
        EXPECT_EQ(DisabledNames(*form), before) << name;
    }
}

// A page built for the test: a label that records each entry and what was
// open at that moment.
class ProbePage : public QLabel, public Page {
public:
    ProbePage(store::Database& db, TableId table) : db_(db), table_(table) {
        setObjectName(QStringLiteral("ProbePage"));
    }
    void enter(int subPage) override {
        entered.push_back(subPage);
        tableWasOpen.push_back(db_.table(table_).isOpen());
    }
    std::vector<int> entered;
    std::vector<bool> tableWasOpen;

private:
    store::Database& db_;
    TableId table_;
};

TEST_F(PageTableTest, ANewPageIsOneRow) {
    std::vector<PageRow> rows = PageRows();
    ProbePage* subjects = nullptr;
    ProbePage* purchases = nullptr;
    for (PageRow& row : rows) {
        if (row.objectName == QStringLiteral("PMatScol")) {
            row.tables = {{4}, {}};
            row.factory = [&subjects](PageKit& kit) {
                subjects = new ProbePage(kit.context.db, TableId::Matieres);
                return PageContent{subjects, subjects};
            };
        }
        if (row.objectName == QStringLiteral("PAchats")) {
            row.factory = [&purchases](PageKit& kit) {
                purchases = new ProbePage(kit.context.db, TableId::Achats);
                return PageContent{purchases, purchases};
            };
        }
    }
    makeForm(std::move(rows));
    // Built when first shown; here every one at once, as the idle turns after
    // the first frame do.
    EXPECT_FALSE(subjects || purchases);
    form->pages()->buildAll();
    ASSERT_TRUE(subjects && purchases);
    // The content took the place of the title, in its own holder.
    QWidget* pMatScol = form->page(PageIndex::MatScol);
    EXPECT_EQ(subjects->parentWidget(), pMatScol);
    EXPECT_EQ(pMatScol->findChild<QLabel*>(QStringLiteral("PMatScolTitle")), nullptr);
    EXPECT_EQ(purchases->parentWidget(), form->pages()->holder(PageIndex::Events, 2));

    form->showPage(PageIndex::MatScol);
    EXPECT_EQ(subjects->entered, std::vector<int>{-1});
    EXPECT_EQ(subjects->tableWasOpen, std::vector<bool>{true});  // opened before the entry
    EXPECT_TRUE(form->database().horaires().isOpen());

    form->showPage(PageIndex::Events, 0);
    EXPECT_TRUE(purchases->entered.empty());
    QTest::mouseClick(form->findChild<QAbstractButton*>(QStringLiteral("BtnAchats")),
                      Qt::LeftButton);
    EXPECT_EQ(purchases->entered, std::vector<int>{-1});
    EXPECT_EQ(purchases->tableWasOpen, std::vector<bool>{true});
    EXPECT_EQ(form->eventsNotebook()->currentWidget(), purchases->parentWidget());
}

// Only the page shown is built at start, with nothing a hidden page or a
// print needs; every other page is built on whichever way first reaches it.
TEST_F(PageTableTest, PagesAreBuiltWhereTheyAreFirstReached) {
    form->FormActivate();
    PageNotebook& pages = *form->pages();
    for (const PageRow& row : PageRows())
        EXPECT_EQ(pages.isBuilt(row.index, row.subPage), row.index == PageIndex::Today)
            << row.objectName.toStdString();
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("PlanningPage")), nullptr);
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("TFRepPlanning")), nullptr);
    EXPECT_EQ(form->findChild<accessories::TOptions*>(), nullptr);
    EXPECT_EQ(form->findChild<reminders::TAvertissement*>(), nullptr);
    EXPECT_FALSE(form->context().planning.loaded());
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("MemoToBuy")), nullptr);
    auto* stars = form->page(PageIndex::Events)->findChild<QLabel*>(QStringLiteral("StarPanel"));
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->pixmap().isNull());

    form->showPage(PageIndex::Month);  // a picture button
    EXPECT_TRUE(pages.isBuilt(PageIndex::Month));
    form->showPageAt(PageIndex::Week, 3);  // from another page
    EXPECT_TRUE(pages.isBuilt(PageIndex::Week));
    form->showTask(1);
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("PlanningPage")), nullptr);
    form->notebook()->setCurrentIndex(int(PageIndex::Book));  // the notebook turned directly
    EXPECT_TRUE(pages.isBuilt(PageIndex::Book));
    // A sub-page: the one asked for, not the one the sub-notebook showed.
    form->showPage(PageIndex::Events, 2);
    EXPECT_TRUE(pages.isBuilt(PageIndex::Events, 2));
    EXPECT_FALSE(pages.isBuilt(PageIndex::Events, 0));
    EXPECT_FALSE(stars->pixmap().isNull());
    form->eventsNotebook()->setCurrentIndex(3);
    EXPECT_TRUE(pages.isBuilt(PageIndex::Events, 3));
    EXPECT_FALSE(pages.isBuilt(PageIndex::Saints));
}

TEST_F(PageTableTest, AfterTheFirstFrameWithDataTheOtherPagesFollowOnePerTurn) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    PageNotebook& pages = *form->pages();
    // Shown before the activation: nothing more is built for that frame.
    EXPECT_FALSE(pages.isBuilt(PageIndex::Week));
    form->FormActivate();
    EXPECT_FALSE(pages.isBuilt(PageIndex::Week));
    QTRY_VERIFY(pages.isBuilt(PageIndex::Saints));
    for (const PageRow& row : PageRows())
        EXPECT_TRUE(pages.isBuilt(row.index, row.subPage)) << row.objectName.toStdString();
}

// What the first frame's paint hands to the loop (the start's "first data
// paint" line among it) comes before the first page built when idle: no
// hidden page is built between the frame and the end of its turn.
TEST_F(PageTableTest, WhatTheFirstFramePostsComesBeforeThePagesBuiltWhenIdle) {
    struct AfterThePaint : QObject {
        PageNotebook* pages = nullptr;
        std::optional<bool> weekBuiltThen;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && watched->isWidgetType() && pages &&
                static_cast<QWidget*>(watched)->window() == pages->window()) {
                qApp->removeEventFilter(this);
                QMetaObject::invokeMethod(
                    this, [this] { weekBuiltThen = pages->isBuilt(PageIndex::Week); },
                    Qt::QueuedConnection);
            }
            return false;
        }
    } after;
    after.pages = form->pages();
    form->setUpdatesEnabled(false);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    qApp->installEventFilter(&after);
    form->FormActivate();
    form->setUpdatesEnabled(true);
    QTRY_VERIFY(after.weekBuiltThen.has_value());
    EXPECT_FALSE(*after.weekBuiltThen);
    QTRY_VERIFY(form->pages()->isBuilt(PageIndex::Week));
}

// The window shows the same pixels whether its pages are built at start or
// when first reached: the first frame, and each page on its first visit.
TEST_F(PageTableTest, ALaterBuildShowsTheSamePixels) {
    {
        // The fonts' glyph caches are the process's: filled first by a window
        // of its own, so that neither window below draws a text first.
        ProgramFolder warmFolder;
        TForm1 warm(warmFolder.path(), clock);
        warm.setFatalMessageHandler([](const QString&) {});
        warm.setQuitHandler([] {});
        warm.show();
        warm.FormActivate();
        for (const PageRow& row : PageRows()) {
            warm.showPage(row.index, row.subPage);
            (void)warm.grab();
        }
    }
    ProgramFolder eagerFolder;
    TForm1 eager(eagerFolder.path(), clock);
    eager.setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    eager.setQuitHandler([] {});
    eager.pages()->buildAll();
    eager.findChild<views::TodayPage*>()->toBuyGrid();
    for (TForm1* w : {&eager, form.get()}) {
        w->move(0, 0);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->FormActivate();
    }
    EXPECT_FALSE(form->pages()->isBuilt(PageIndex::Week));
    EXPECT_EQ(form->grab().toImage(), eager.grab().toImage());
    for (const PageRow& row : PageRows()) {
        if (row.index == PageIndex::Today) continue;
        for (TForm1* w : {&eager, form.get()}) w->showPage(row.index, row.subPage);
        EXPECT_EQ(form->grab().toImage(), eager.grab().toImage()) << row.objectName.toStdString();
    }
    // The purchases grid, made when "A acheter" first shows it: the same
    // pixels, and the same place in the Tab order, right after the late list.
    for (TForm1* w : {&eager, form.get()}) {
        w->showPage(PageIndex::Today);
        QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("BtnToBuy")),
                          Qt::LeftButton);
    }
    EXPECT_EQ(form->grab().toImage(), eager.grab().toImage());
    const QStringList order = TabOrder(*form);
    EXPECT_EQ(order, TabOrder(eager));
    const qsizetype late = order.indexOf(QStringLiteral("ListBoxLater"));
    ASSERT_GE(late, 0);
    EXPECT_EQ(order.value(late + 1), QStringLiteral("MemoToBuy"));
}

}  // namespace
}  // namespace velmora::testing
