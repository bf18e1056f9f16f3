#pragma once

// The feasts page PAnniversaires: feasts, birthdays and anniversaries in the
// grid RxDBGridFetes, edited in the panel PanelFetes. The date is typed in a
// free date edit and stored as JOUR, MOIS and ANNEE on "Valider".

#include "records/ui/list_page.h"

class QLabel;

namespace velmora::dataaware {
class DbCheckBox;
class DbDateEdit;
class DbEdit;
}  // namespace velmora::dataaware

namespace velmora::records {

class FeastsPage : public ListPage {
    Q_OBJECT
public:
    explicit FeastsPage(AppContext& context, QWidget* parent = nullptr);

    void BtnAddfetesClick(QObject* sender);

private:
    editor::RecordEditorPage editorPage();
    void buildPanel();

    dataaware::DbEdit* libelle_ = nullptr;
    dataaware::DbDateEdit* date_ = nullptr;
    dataaware::DbCheckBox* keepYear_ = nullptr;
};

}  // namespace velmora::records
