#pragma once

// OvcNotebook1: the main notebook, built from the page table. Its tabs are
// hidden; the main window's buttons and menus turn it through enter(). A
// page with sub-pages holds the sub-notebook OvcNotebook2 beside a column
// of picture buttons, one per sub-page.

#include <QStackedWidget>
#include <vector>

#include "app/ui/pages.h"

namespace velmora {

class PageNotebook : public QStackedWidget {
    Q_OBJECT
public:
    // Builds the holders of every row: empty, or showing the row's title.
    PageNotebook(std::vector<PageRow> rows, AppContext& context, QRect geometry, QWidget* parent);

    // Builds each row's content through its factory, in table order.
    void build(QWidget& window, views::CalendarRefresh& calendar, PageLinks& links);

    // Turns to the page (and sub-page), opens the tables of both rows, then
    // enters the page and the sub-page. A sub-page the page does not have
    // leaves its sub-notebook as it is.
    void enter(PageIndex index, int subPage);
    // Turns to the page from another page, on one of its items.
    void enterAt(PageIndex index, int item);

    QWidget* holder(PageIndex index, int subPage = -1) const;
    QStackedWidget* subNotebook(PageIndex index) const;
    const std::vector<PageRow>& rows() const { return rows_; }

private:
    struct Slot {
        QWidget* holder = nullptr;
        Page* page = nullptr;
    };
    int rowOf(PageIndex index, int subPage) const;  // -1 when there is none
    void openTables(const PageTables& tables);
    QStackedWidget* buildSubNotebook(QWidget* pageHolder, PageIndex index);

    std::vector<PageRow> rows_;
    std::vector<Slot> slots_;
    AppContext& ctx_;
};

}  // namespace velmora
