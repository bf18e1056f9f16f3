#pragma once

// The pages of the main notebook, one row each. The main window builds its
// notebook from these rows: a holder widget per row (named as the row says),
// the row's content from its factory, and on every entry the row's tables
// opened before the page is entered. A page not built yet shows its title.

#include <QString>
#include <functional>
#include <vector>

#include "common/shell.h"
#include "store/schemas.h"

class QWidget;

namespace velmora {

struct AppContext;
class Page;

namespace views {
class CalendarRefresh;
class TodayPage;
}  // namespace views
namespace tasks {
class PlanningPage;
}

// Tables opened read-only on the way into a page, before it is entered.
struct PageTables {
    std::vector<int> groups;             // EnsureTablesOpen, in this order
    std::vector<store::TableId> tables;  // each opened if closed, and set read-only
};

// The few pages the main window reaches itself, besides entering them.
struct PageLinks {
    views::TodayPage* today = nullptr;        // the activation sets its header
    tasks::PlanningPage* planning = nullptr;  // Shell::reloadPlanning
};

// What a page's factory is given.
struct PageKit {
    AppContext& context;
    QWidget& window;                   // the main window, parent of the dialogs a page owns
    QWidget& holder;                   // the notebook page the content fills
    views::CalendarRefresh& calendar;  // the calendar views register here
    PageLinks& links;
};

struct PageContent {
    QWidget* widget = nullptr;  // put into the holder, which owns it
    Page* page = nullptr;       // entered on the way in; nullptr when nothing is to do
};

using PageFactory = std::function<PageContent(PageKit&)>;

// A sub-page's picture button, in the column beside its sub-notebook.
struct SubPageButton {
    QString objectName;
    int image = -1;  // of the image list
    QString hint;
    bool animated = false;  // moves gently while it is shown and usable
};

struct PageRow {
    PageIndex index;
    int subPage = -1;  // 0.. for a page of a sub-notebook (the events page's)
    QString objectName;
    QString title;  // shown while the row has no factory
    PageTables tables;
    PageFactory factory;   // empty while the page is not built
    SubPageButton button;  // sub-pages only
};

// Every page, main pages in notebook order, each page's sub-pages after it.
std::vector<PageRow> PageRows();

// The sub-notebook a page's sub-pages live in.
inline QString SubNotebookName() { return QStringLiteral("OvcNotebook2"); }

}  // namespace velmora
