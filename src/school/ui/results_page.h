#pragma once

// The results page (PResults): every subject with its marks and average in
// TabRes, the general average below, and the marks editor of the selected
// subject (add and modify through the record editor, a delete mode of its
// own).

#include <QWidget>
#include <memory>

#include "common/page.h"
#include "editor/logic/record_editor.h"
#include "school/logic/results.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace velmora {
struct AppContext;
namespace dataaware {
class DbNumberEdit;
}
namespace editor {
class RecordEditorBar;
}
}  // namespace velmora

namespace velmora::school {

class ResultsPage : public QWidget, public Page {
    Q_OBJECT
public:
    enum class MarksMode { None, Modify, Delete };

    explicit ResultsPage(AppContext& context, QWidget* parent = nullptr);
    ~ResultsPage() override;

    void enter(int subPage) override;

    // The menu entry "Résultats scolaires".
    void ResultatsscolairesClick();
    // Fills the grid and the general average from the tables; keeps the
    // selected subject selected.
    void fillResults();
    void TabResClick();
    void BtnAddNotesClick(QObject* sender);
    void ListBoxResScolClick();
    void btndelnotesconfirmClick();
    void BtnquitdelnoteClick();

    editor::RecordEditor& editor() { return *editor_; }
    MarksMode marksMode() const { return mode_; }
    const ResultsGrid& results() const { return results_; }

private:
    editor::RecordEditorPage editorPage();
    void fillMarkList();
    QString selectedSubject() const;
    bool selectedHasMarks() const;
    void applyLayout();
    void selectSubject(const QString& subject);

    AppContext& ctx_;
    std::unique_ptr<editor::RecordEditor> editor_;
    editor::RecordEditorBar* bar_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* general_ = nullptr;
    QWidget* panel_ = nullptr;
    QLabel* subjectLabel_ = nullptr;
    QListWidget* marks_ = nullptr;
    dataaware::DbNumberEdit* note_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* confirmDelete_ = nullptr;
    QPushButton* quitDelete_ = nullptr;
    ResultsGrid results_;
    MarksMode mode_ = MarksMode::None;
    QString subject_;  // the subject of the mark open, chosen at "Ajouter"
};

}  // namespace velmora::school
