#pragma once

// The planning page PTask: the grid Tableau of every task in date order, the
// purge, the project-code menu, and the task editor with its panel and its
// quarter-hour range selector.

#include <QWidget>
#include <memory>
#include <optional>

#include "common/page.h"
#include "editor/logic/record_editor.h"
#include "tasks/logic/range_selector.h"

class QGroupBox;
class QLabel;
class QMenu;
class QToolButton;

namespace velmora {
struct AppContext;
namespace editor {
class RecordEditorBar;
}
namespace dataaware {
class DbDateEdit;
class DbEdit;
class DbLookupComboBox;
class DbText;
}  // namespace dataaware
}  // namespace velmora

namespace velmora::tasks {

struct KeptRow;
class TFProject;
class TPlanningGrid;
class TRadioGroup;
class TRangeSelectorBox;

class PlanningPage : public QWidget, public Page {
    Q_OBJECT
public:
    // `projects` is the project codes dialog, created once by the main window.
    PlanningPage(AppContext& context, TFProject& projects, QWidget* parent = nullptr);
    ~PlanningPage() override;

    // Turned to by its button: the grid reloaded, the editor prepared.
    void enter(int subPage) override;
    // Turned to on a task (Shell::showTask): its row is selected when there
    // is one.
    void enterAt(int recordNumber) override { showTask(recordNumber); }
    // Rebuilds the grid from the task table (Shell::reloadPlanning).
    void reload();
    // Selects the row of a task when there is one.
    void showTask(int recordNumber);

    // The four editor buttons: `sender` is the pressed one.
    void BtnAddTaskClick(QObject* sender);
    void TableauClick();
    void BtnEpurTaskClick();
    void BtnProjectClick();
    // The project menu: 0 add, 1 modify, 2 delete.
    void Ajouter1Click(int mode);
    void RadioGroup1Click();
    void RadioGroup2Click();
    void DBLookupComboBox1Click();

    editor::EditorState editorState() const { return editor_->state(); }
    editor::RecordEditor& recordEditor() const { return *editor_; }
    RangeSelector& selector() { return selector_; }
    TPlanningGrid* grid() const { return grid_; }
    QMenu* projectMenu() const { return popupMenuProjet_; }

private:
    void buildGrid();
    void buildButtons();
    void buildPanel();
    editor::RecordEditorPage editorPage();
    void applyLayout();
    bool loadForModify();
    void presetNewTask();
    std::optional<editor::Refusal> checkDate();
    std::optional<editor::Refusal> checkPastDate();
    std::optional<editor::Refusal> checkText();
    void writeRange();
    bool timeRange() const;
    // DBText19: the description of the task's own project code, blank
    // without one.
    void showProjectText();

    AppContext& ctx_;
    TFProject& projects_;
    RangeSelector selector_;
    std::unique_ptr<editor::RecordEditor> editor_;
    std::unique_ptr<KeptRow> rowToDelete_;  // from the question to the deletion

    TPlanningGrid* grid_ = nullptr;
    editor::RecordEditorBar* bar_ = nullptr;
    QToolButton* btnProject_ = nullptr;
    QToolButton* btnEpurTask_ = nullptr;
    QMenu* popupMenuProjet_ = nullptr;

    QWidget* panelTask_ = nullptr;
    dataaware::DbDateEdit* dateEdit_ = nullptr;
    dataaware::DbLookupComboBox* projectBox_ = nullptr;
    QLabel* projectText_ = nullptr;
    QLabel* refusalLabel_ = nullptr;
    dataaware::DbEdit* libelle_ = nullptr;
    TRadioGroup* radioGroup1_ = nullptr;
    TRadioGroup* radioGroup2_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    TRangeSelectorBox* paintBox1_ = nullptr;
    dataaware::DbText* panHD_ = nullptr;
    dataaware::DbText* panHF_ = nullptr;
};

}  // namespace velmora::tasks
