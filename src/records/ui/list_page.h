#pragma once

// What the four pages of the events page share: a grid on the page's table,
// an editing panel below it shown while a record is open, and the record
// editor's four buttons under both. Each page adds its panel's controls and
// its differences to the record editor.

#include <QWidget>
#include <memory>

#include "common/page.h"
#include "controls/dataset_table_model.h"
#include "editor/logic/record_editor.h"
#include "editor/ui/record_editor_bar_widget.h"

namespace velmora {
struct AppContext;
namespace store {
class Dataset;
}
namespace dataaware {
class DbGrid;
}
}  // namespace velmora

namespace velmora::records {

struct ListPageLook {
    QString gridName;
    QList<dataaware::GridColumn> columns;
    QColor titles;      // the grid's title row
    QString panelName;  // the editing panel
    int panelHeight = 90;
    editor::ButtonNames buttons;
};

class ListPage : public QWidget, public Page {
    Q_OBJECT
public:
    // The size of a page of the events page's sub-notebook.
    static QSize PageSize() { return {684, 472}; }

    // The page was turned to: its table is open; the buttons follow it.
    void enter(int subPage = -1) override;

    editor::RecordEditor& recordEditor() const { return *editor_; }
    dataaware::DbGrid* grid() const { return grid_; }
    QWidget* panel() const { return panel_; }
    editor::RecordEditorBar* bar() const { return bar_; }

protected:
    ListPage(AppContext& context, store::Dataset& table, QWidget* parent);
    // Builds the grid, the panel and the buttons; `page` holds the page's
    // differences to the record editor.
    void build(const ListPageLook& look, editor::RecordEditorPage page);

    AppContext& ctx_;
    store::Dataset& table_;

private:
    std::unique_ptr<editor::RecordEditor> editor_;
    dataaware::DbGrid* grid_ = nullptr;
    QWidget* panel_ = nullptr;
    editor::RecordEditorBar* bar_ = nullptr;
};

}  // namespace velmora::records
