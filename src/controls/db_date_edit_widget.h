#pragma once

// A date edit with a French pop-up calendar, bound to a date field or free
// (the page reads date()). Takes "14/07/08" as 2008 and, where the page asks
// for it, "14/07" as that day of today's year. Blank is allowed and stores a
// blank date.

#include <QDate>
#include <QLineEdit>
#include <functional>

#include "controls/field_link.h"

class QCalendarWidget;

namespace velmora::dataaware {

class DbDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);
    void bind(store::Dataset* dataset, const QString& field);
    FieldLink& link() { return link_; }

    void setYearOptional(bool optional) { yearOptional_ = optional; }
    bool yearOptional() const { return yearOptional_; }
    // Today, for an omitted year and the calendar's first page (the clock's).
    void setTodayProvider(std::function<QDate()> today) { today_ = std::move(today); }

    // The date the text stands for; null when blank or not a date.
    QDate date() const;
    // Shows the date (blank for a null one) and, when bound, writes it.
    void setDate(const QDate& date);

    void showCalendar();
    // The pop-up calendar, built on first use.
    QCalendarWidget* calendar();

signals:
    void dateChanged(const QDate& date);

private:
    QDate today() const;
    void load();
    void onTextEdited();
    void onEditingFinished();
    bool commit(const QDate& date);  // false when refused (message shown)
    void updateLook();

    FieldLink link_;
    std::function<QDate()> today_;
    bool yearOptional_ = false;
    bool loading_ = false;
    QDate shown_;  // the last good date, put back after a bad entry
    QAction* calendarAction_ = nullptr;
    QWidget* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};

}  // namespace velmora::dataaware
