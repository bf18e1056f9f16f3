#pragma once

// The school holidays tab ("Vacances"): the periods in a grid, with the
// record editor and its panel of two dates and a text.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editor/logic/record_editor.h"
#include "exchange/logic/ical_import.h"

class QPushButton;

namespace velmora {
struct AppContext;
namespace dataaware {
class DbDateEdit;
class DbEdit;
class DbGrid;
}  // namespace dataaware
namespace editor {
class RecordEditorBar;
}
}  // namespace velmora

namespace velmora::school {

class HolidaysTab : public QWidget {
    Q_OBJECT
public:
    explicit HolidaysTab(AppContext& context, QWidget* parent = nullptr);
    ~HolidaysTab() override;

    void BtnAddHolidaysClick(QObject* sender);
    editor::RecordEditor& editor() { return *editor_; }
    // Modifier and Supprimer as the table holds periods.
    void update();
    // "Importer des vacances (iCalendar)…": the periods of a file that are not
    // in the table yet, shown for confirmation, then added.
    void BtnImportHolidaysClick();

    // The file to import (blank: cancelled), the confirmation (the periods
    // chosen, none when cancelled) and the message box; replaceable for tests.
    std::function<QString()> askImportFile;
    std::function<std::optional<std::vector<exchange::HolidayPeriod>>(
        const std::vector<exchange::HolidayPeriod>&)>
        confirmImport;
    std::function<void(const QString&)> showMessage;

signals:
    void editingChanged(bool editing);

private:
    editor::RecordEditorPage editorPage();

    AppContext& ctx_;
    std::unique_ptr<editor::RecordEditor> editor_;
    editor::RecordEditorBar* bar_ = nullptr;
    dataaware::DbGrid* grid_ = nullptr;
    QWidget* panel_ = nullptr;
    dataaware::DbDateEdit* debut_ = nullptr;
    dataaware::DbDateEdit* fin_ = nullptr;
    dataaware::DbEdit* infos_ = nullptr;
    QPushButton* import_ = nullptr;
};

}  // namespace velmora::school
