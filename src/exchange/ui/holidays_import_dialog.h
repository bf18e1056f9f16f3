#pragma once

// The confirmation of an import of school holidays: the new periods in a
// list, each ticked; "Importer" takes the ticked ones, "Annuler" none.

#include <QDialog>
#include <vector>

#include "exchange/logic/ical_import.h"

class QListWidget;

namespace velmora::exchange {

class HolidaysImportDialog : public QDialog {
    Q_OBJECT
public:
    HolidaysImportDialog(const std::vector<HolidayPeriod>& periods, QWidget* parent = nullptr);
    // The periods still ticked, in the list's order.
    std::vector<HolidayPeriod> chosen() const;
    QListWidget* list() const { return list_; }

private:
    std::vector<HolidayPeriod> periods_;
    QListWidget* list_;
};

}  // namespace velmora::exchange
