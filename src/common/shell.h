#pragma once

// What pages may ask of the main window. The main window implements it;
// pages and editors only see this interface (a page never includes another).

#include <QString>

#include "common/open_edit.h"

namespace velmora {

enum class PageIndex {
    Today = 0,
    Week = 1,
    Month = 2,
    MatScol = 3,
    PlanScol = 4,
    Results = 5,
    Book = 6,
    Task = 7,
    Events = 8,
    Saints = 9
};

class Shell {
public:
    virtual ~Shell() = default;
    // Today lists, week page, month page, Today time line, in that order.
    virtual void calendarRefresh() = 0;
    // Planning grid reload from the task table (sorted by date).
    virtual void reloadPlanning() = 0;
    virtual void setNavigationLock(bool on) = 0;
    // The record an editor holds open while the navigation is locked, or
    // null once it is stored or dropped: what an end of the program asks
    // about.
    virtual void setOpenEdit(OpenEdit* edit) { (void)edit; }
    virtual void showPage(PageIndex page, int subPage = -1) = 0;
    // Turns to a page from another page, on one of its items (Page::enterAt).
    virtual void showPageAt(PageIndex page, int item) = 0;
    // Selects the planning row of a task (by record number) when there is one,
    // and turns to the planning page.
    virtual void showTask(int recordNumber) = 0;
    // Opens the timetable page on a weekday 1..6.
    virtual void showTimetableDay(int weekday) = 0;
    // Alert window: a question (true for "Oui") and a notice ("OK").
    virtual bool askQuestion(const QString& text) = 0;
    virtual void showNotice(const QString& text) = 0;
    virtual void playAlarmSound() = 0;
    // Hands http:, https: and mailto: links to the desktop; refuses the rest.
    virtual bool openLink(const QString& url) = 0;
};

}  // namespace velmora
