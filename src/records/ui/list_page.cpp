#include "records/ui/list_page.h"

#include <QHeaderView>

#include "common/app_context.h"
#include "controls/db_grid_widget.h"
#include "editor/ui/form_face.h"
#include "store/dataset.h"

namespace velmora::records {

namespace {
constexpr int kMargin = 8;
constexpr int kBarTop = 440;
}  // namespace

ListPage::ListPage(AppContext& context, store::Dataset& table, QWidget* parent)
    : QWidget(parent), ctx_(context), table_(table) {
    setFixedSize(PageSize());
    setFont(editor::FormFont());
}

void ListPage::build(const ListPageLook& look, editor::RecordEditorPage page) {
    editor_ = std::make_unique<editor::RecordEditor>(table_, ctx_.shell, std::move(page));
    const int panelTop = kBarTop - kMargin - look.panelHeight;

    grid_ = new dataaware::DbGrid(this);
    grid_->setObjectName(look.gridName);
    grid_->setGeometry(kMargin, kMargin, width() - 2 * kMargin, panelTop - 2 * kMargin);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->bind(&table_, look.columns);
    grid_->setTitleColor(look.titles);

    panel_ = new QWidget(this);
    panel_->setObjectName(look.panelName);
    panel_->setGeometry(kMargin, panelTop, width() - 2 * kMargin, look.panelHeight);
    panel_->setAutoFillBackground(true);
    QPalette pale = panel_->palette();
    pale.setColor(QPalette::Window, QColor(255, 255, 225));
    panel_->setPalette(pale);

    bar_ = new editor::RecordEditorBar(*editor_, look.buttons, {}, this);
    bar_->move(kMargin, kBarTop);
    bar_->setPanel(panel_);
}

void ListPage::enter(int) { editor_->update(); }

}  // namespace velmora::records
