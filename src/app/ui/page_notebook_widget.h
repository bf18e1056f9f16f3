#pragma once

// OvcNotebook1: the main notebook, built from the page table. Its tabs are
// hidden; the main window's buttons and menus turn it through enter(). A
// page with sub-pages holds the sub-notebook OvcNotebook2 beside a column
// of picture buttons, one per sub-page.

#include <QStackedWidget>
#include <QTimer>
#include <vector>

#include "app/ui/pages.h"

namespace velmora {

class PageNotebook : public QStackedWidget {
    Q_OBJECT
public:
    // Builds the holders of every row: empty, or showing the row's title.
    PageNotebook(std::vector<PageRow> rows, AppContext& context, QRect geometry, QWidget* parent);

    // Builds the content of the page shown (and of its sub-page shown),
    // and keeps what the factories need: every other row is built through
    // its factory the first time its holder is shown, whichever way it is
    // reached (enter, enterAt, a notebook turned directly).
    void build(QWidget& window, views::CalendarRefresh& calendar, PageLinks& links);
    // Builds the first row not built yet, in table order; false when every
    // row is built (or before build()).
    bool buildNext();
    // Builds every row not built yet (tests that reach into pages not entered).
    void buildAll();
    // After the next frame painted in this window, builds the rows not built
    // yet, one per turn of the event loop, so that a first visit finds its
    // page ready.
    void buildRestWhenIdle();
    // No more page built when idle: the window has ended, its tables closed.
    void stopBuildingWhenIdle();
    bool isBuilt(PageIndex index, int subPage = -1) const;

    // Turns to the page (and sub-page), opens the tables of both rows, then
    // enters the page and the sub-page. A sub-page the page does not have
    // leaves its sub-notebook as it is.
    void enter(PageIndex index, int subPage);
    // Turns to the page from another page, on one of its items.
    void enterAt(PageIndex index, int item);

    QWidget* holder(PageIndex index, int subPage = -1) const;
    QStackedWidget* subNotebook(PageIndex index) const;
    const std::vector<PageRow>& rows() const { return rows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        QWidget* holder = nullptr;
        Page* page = nullptr;
        bool built = false;
    };
    struct Kit {
        QWidget* window = nullptr;
        views::CalendarRefresh* calendar = nullptr;
        PageLinks* links = nullptr;
    };
    int rowOf(PageIndex index, int subPage) const;  // -1 when there is none
    int rowOfHolder(const QWidget* holder) const;   // -1 when there is none
    void openTables(const PageTables& tables);
    QStackedWidget* buildSubNotebook(QWidget* pageHolder, PageIndex index);
    void buildRow(size_t row);
    // The rows shown now: the main notebook's page and its sub-page.
    void buildShown();

    std::vector<PageRow> rows_;
    std::vector<Slot> slots_;
    AppContext& ctx_;
    Kit kit_;
    QTimer* idle_ = nullptr;
    bool idleStopped_ = false;
};

}  // namespace velmora
