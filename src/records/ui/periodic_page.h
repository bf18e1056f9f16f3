#pragma once

// The periodic events page PPeriodiques: events that come back by a rule,
// in the grid RxDBGridPeriodic, edited in the panel PanelPeriod. The day N
// of "Chaque Nième jour du mois" is typed in a free edit and checked on
// "Valider".

#include "records/ui/list_page.h"

class QLabel;
class QLineEdit;

namespace velmora::dataaware {
class DbComboBox;
class DbEdit;
}  // namespace velmora::dataaware

namespace velmora::records {

class PeriodicPage : public ListPage {
    Q_OBJECT
public:
    explicit PeriodicPage(AppContext& context, QWidget* parent = nullptr);

    void BtnAddPeriodClick(QObject* sender);
    void RxDBComboBoxPeriodChange();

private:
    editor::RecordEditorPage editorPage();
    void buildPanel();
    bool nthDayRule() const;

    dataaware::DbEdit* libelle_ = nullptr;
    dataaware::DbComboBox* rule_ = nullptr;
    QLineEdit* nth_ = nullptr;
    QLabel* nthHint_ = nullptr;
};

}  // namespace velmora::records
