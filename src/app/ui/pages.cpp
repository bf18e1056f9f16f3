#include "app/ui/pages.h"

#include "app/logic/shell_texts.h"
#include "common/app_context.h"
#include "platform/images/image_list.h"
#include "records/ui/book_page.h"
#include "records/ui/feasts_page.h"
#include "records/ui/lines_page.h"
#include "records/ui/periodic_page.h"
#include "school/ui/results_page.h"
#include "school/ui/subjects_page.h"
#include "school/ui/timetable_page.h"
#include "tasks/ui/planning_page.h"
#include "tasks/ui/project_dialog.h"
#include "views/logic/calendar_refresh.h"
#include "views/ui/month_page.h"
#include "views/ui/saints_page.h"
#include "views/ui/today_page.h"
#include "views/ui/week_page.h"

namespace velmora {

namespace {

using Step = views::CalendarRefresh::Step;
using store::TableId;

PageContent TodayPage(PageKit& kit) {
    auto* page = new views::TodayPage(kit.context, &kit.holder);
    kit.calendar.setView(Step::TodayLists, &page->listsView());
    kit.calendar.setView(Step::TimeLine, &page->timelineView());
    kit.links.today = page;
    page->setCalendar(&kit.calendar);
    return {page, nullptr};
}

PageContent WeekPage(PageKit& kit) {
    auto* page = new views::WeekPage(kit.context);
    kit.calendar.setView(Step::Week, page);
    page->setCalendar(&kit.calendar);
    return {page, page};
}

PageContent MonthPage(PageKit& kit) {
    auto* page = new views::MonthPage(kit.context);
    kit.calendar.setView(Step::Month, page);
    page->setCalendar(&kit.calendar);
    return {page, page};
}

PageContent PlanningPage(PageKit& kit) {
    // The project codes dialog, created once and kept for the whole run.
    auto* projects = new tasks::TFProject(kit.context.db, kit.context.shell, &kit.window);
    auto* page = new tasks::PlanningPage(kit.context, *projects);
    kit.links.planning = page;
    return {page, page};
}

// A page that needs nothing but the context and is its own page interface.
template <typename T>
PageContent Plain(PageKit& kit) {
    auto* page = new T(kit.context);
    return {page, page};
}

}  // namespace

std::vector<PageRow> PageRows() {
    using shell_texts::EventsPageTitle;
    using shell_texts::PageTitle;
    auto main = [](PageIndex index, const char* name, PageTables tables, PageFactory factory) {
        return PageRow{.index = index,
                       .objectName = QString::fromLatin1(name),
                       .title = PageTitle(int(index)),
                       .tables = std::move(tables),
                       .factory = std::move(factory)};
    };
    auto events = [](int sub, const char* name, TableId table, PageFactory factory,
                     SubPageButton button) {
        return PageRow{.index = PageIndex::Events,
                       .subPage = sub,
                       .objectName = QString::fromLatin1(name),
                       .title = EventsPageTitle(sub),
                       .tables = {.tables = {table}},
                       .factory = std::move(factory),
                       .button = std::move(button)};
    };
    return {
        main(PageIndex::Today, "PToday", {}, TodayPage),
        main(PageIndex::Week, "PWeek", {}, WeekPage),
        main(PageIndex::Month, "PMonth", {}, MonthPage),
        main(PageIndex::MatScol, "PMatScol", {.groups = {4}}, Plain<school::SubjectsPage>),
        main(PageIndex::PlanScol, "PPlanScol", {.groups = {4}}, Plain<school::TimetablePage>),
        main(PageIndex::Results, "PResults", {.groups = {4}}, Plain<school::ResultsPage>),
        main(PageIndex::Book, "PBook", {.tables = {TableId::Book}}, Plain<records::BookPage>),
        main(PageIndex::Task, "PTask", {.groups = {1}}, PlanningPage),
        main(PageIndex::Events, "PEvents", {}, {}),
        events(0, "PAnniversaires", TableId::Fetes, Plain<records::FeastsPage>,
               {QStringLiteral("BtnFetes"), kImgCake, shell_texts::HintFetes(), true}),
        events(1, "PPeriodiques", TableId::Periodic, Plain<records::PeriodicPage>,
               {QStringLiteral("BtnEvtPeriod"), kImgPeriodic, shell_texts::HintEvtPeriod()}),
        events(2, "PAchats", TableId::Achats, Plain<records::PurchasesPage>,
               {QStringLiteral("BtnAchats"), kImgPurchases, shell_texts::HintAchats()}),
        events(3, "PEmprunts", TableId::Prets, Plain<records::LoansPage>,
               {QStringLiteral("BtnPrets"), kImgLoans, shell_texts::HintPrets()}),
        main(PageIndex::Saints, "PSaints", {}, Plain<views::SaintsPage>),
    };
}

}  // namespace velmora
