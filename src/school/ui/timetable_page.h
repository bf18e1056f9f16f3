#pragma once

// The timetable page (PPlanScol): the notebook OvcNotebook3 with the
// timetable ("Horaires": a tab per weekday, a control grid of its classes
// and the editing panel) and the school holidays ("Vacances").

#include <QWidget>
#include <array>
#include <memory>

#include "common/page.h"
#include "editor/logic/record_editor.h"

class QLabel;
class QTabWidget;

namespace velmora {
struct AppContext;
namespace dataaware {
class DbCtrlGrid;
class DbLookupListBox;
class DbSpinEdit;
}  // namespace dataaware
namespace editor {
class RecordEditorBar;
}
}  // namespace velmora

namespace velmora::school {

class HolidaysTab;

class TimetablePage : public QWidget, public Page {
    Q_OBJECT
public:
    explicit TimetablePage(AppContext& context, QWidget* parent = nullptr);
    ~TimetablePage() override;

    void enter(int subPage) override;
    // A weekday 1..6: that day's tab.
    void enterAt(int day) override;

    // The menu entry "Planning scolaire".
    void HorairesscolairesClick();
    // Opened on a weekday 1..6 (a lesson clicked on the week page).
    void showTimetableDay(int day);
    void OvcNoteBook4PageChange(int index);
    void BtnAddHorairesClick(QObject* sender);

    editor::RecordEditor& editor() { return *editor_; }
    HolidaysTab& holidaysTab() { return *holidays_; }
    int dayShown() const;  // 1..6

private:
    void buildDays();
    void buildPanel();
    editor::RecordEditorPage editorPage();
    void ShowDay(int day);
    void setEditingLocks(bool editing);
    void colourHolidays();
    std::optional<editor::Refusal> checkClass();

    AppContext& ctx_;
    std::unique_ptr<editor::RecordEditor> editor_;
    editor::RecordEditorBar* bar_ = nullptr;
    QTabWidget* notebook3_ = nullptr;
    QTabWidget* days_ = nullptr;
    std::array<dataaware::DbCtrlGrid*, 6> grids_{};
    QWidget* panel_ = nullptr;
    dataaware::DbLookupListBox* subjects_ = nullptr;
    dataaware::DbSpinEdit* startH_ = nullptr;
    dataaware::DbSpinEdit* startMn_ = nullptr;
    dataaware::DbSpinEdit* endH_ = nullptr;
    dataaware::DbSpinEdit* endMn_ = nullptr;
    QLabel* label23_ = nullptr;
    QLabel* error_ = nullptr;
    HolidaysTab* holidays_ = nullptr;
    int modifiedRecNo_ = 0;  // the class being modified; 0 otherwise
};

}  // namespace velmora::school
