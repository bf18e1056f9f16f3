#pragma once

// The school holidays tab ("Vacances"): the periods in a grid, with the
// record editor and its panel of two dates and a text.

#include <QWidget>
#include <memory>

#include "editor/logic/record_editor.h"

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
};

}  // namespace velmora::school
