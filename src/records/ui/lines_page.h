#pragma once

// The purchases page PAchats and the loans page PEmprunts: one line of text
// per record, in a grid, edited in a panel with one edit. Purchases show on
// the Today page, so their changes are followed by the calendar refresh;
// loans show nowhere else.

#include "records/ui/list_page.h"

namespace velmora::dataaware {
class DbEdit;
}

namespace velmora::records {

class LinesPage : public ListPage {
    Q_OBJECT
public:
    struct Names {
        QString grid, column, panel, edit;
        editor::ButtonNames buttons;
        bool showsOnCalendar = false;
    };

protected:
    LinesPage(AppContext& context, store::Dataset& table, const Names& names, QWidget* parent);
    dataaware::DbEdit* edit_ = nullptr;
};

class PurchasesPage : public LinesPage {
    Q_OBJECT
public:
    explicit PurchasesPage(AppContext& context, QWidget* parent = nullptr);
    void BtnAddAchatsClick(QObject* sender);
};

class LoansPage : public LinesPage {
    Q_OBJECT
public:
    explicit LoansPage(AppContext& context, QWidget* parent = nullptr);
    void BtnAddPretsClick(QObject* sender);
};

}  // namespace velmora::records
