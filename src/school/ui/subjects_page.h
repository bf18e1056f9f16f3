#pragma once

// The subjects page (PMatScol): a subject's name, teacher and notes, with
// the record editor; a renamed subject is carried into the timetable and the
// marks, a deleted one takes its classes and marks with it.

#include <QWidget>
#include <memory>

#include "common/page.h"
#include "editor/logic/record_editor.h"

class QLabel;
class QToolButton;

namespace velmora {
struct AppContext;
namespace dataaware {
class DbEdit;
class DbRichMemo;
}  // namespace dataaware
namespace editor {
class RecordEditorBar;
}
}  // namespace velmora

namespace velmora::school {

class SubjectsPage : public QWidget, public Page {
    Q_OBJECT
public:
    explicit SubjectsPage(AppContext& context, QWidget* parent = nullptr);
    ~SubjectsPage() override;

    void enter(int subPage) override;

    // The menu entry "Matières scolaires": the school tables read-only, the
    // buttons and the navigator as the table holds subjects.
    void MatieresscolairesClick();
    void BtnAddMatiereClick(QObject* sender);
    void RxDBRichEditMemoMatiereURLClick(const QString& url);

    editor::RecordEditor& editor() { return *editor_; }

private:
    editor::RecordEditorPage editorPage();
    void applyLayout();

    AppContext& ctx_;
    std::unique_ptr<editor::RecordEditor> editor_;
    editor::RecordEditorBar* bar_ = nullptr;
    dataaware::DbEdit* matiere_ = nullptr;
    dataaware::DbEdit* prof_ = nullptr;
    dataaware::DbRichMemo* notes_ = nullptr;
    QWidget* toolBar_ = nullptr;
    QLabel* error_ = nullptr;
    QString oldName_;  // the name when a modification began; empty otherwise
};

}  // namespace velmora::school
