#include "records/ui/lines_page.h"

#include "common/app_context.h"
#include "controls/db_edit_widget.h"
#include "records/logic/records_texts.h"
#include "store/database.h"

namespace velmora::records {

LinesPage::LinesPage(AppContext& context, store::Dataset& table, const Names& names,
                     QWidget* parent)
    : ListPage(context, table, parent) {
    editor::RecordEditorPage page;
    page.started = [this](editor::Change) { edit_->setFocus(); };
    page.deleteQuestion = [] { return texts::DeleteLineAsk(); };
    page.refreshAfterPost = page.refreshAfterDelete = names.showsOnCalendar;
    build({.gridName = names.grid,
           .columns = {{QStringLiteral("LIBELLE"), names.column, 0}},
           .titles = QColor(0, 255, 255),
           .panelName = names.panel,
           .panelHeight = 40,
           .buttons = names.buttons},
          std::move(page));
    edit_ = new dataaware::DbEdit(panel());
    edit_->setObjectName(names.edit);
    edit_->setGeometry(10, 9, panel()->width() - 20, 21);
    edit_->setStyleSheet(QStringLiteral("background: aqua;"));
    edit_->bind(&table_, QStringLiteral("LIBELLE"));
}

PurchasesPage::PurchasesPage(AppContext& context, QWidget* parent)
    : LinesPage(context, context.db.achats(),
                {.grid = QStringLiteral("RxDBGridAchats"),
                 .column = texts::PurchasesColumn(),
                 .panel = QStringLiteral("PanelAchats"),
                 .edit = QStringLiteral("DBEditAchats"),
                 .buttons = {QStringLiteral("BtnAddAchats"), QStringLiteral("BtnModifAchats"),
                             QStringLiteral("BtnDelAchats"), QStringLiteral("BtnQuitAchats")},
                 .showsOnCalendar = true},
                parent) {
    setObjectName(QStringLiteral("PurchasesPage"));
    bar()->setClickHandler([this](QObject* sender) { BtnAddAchatsClick(sender); });
    enter();
}

void PurchasesPage::BtnAddAchatsClick(QObject* sender) { bar()->press(sender); }

LoansPage::LoansPage(AppContext& context, QWidget* parent)
    : LinesPage(context, context.db.prets(),
                {.grid = QStringLiteral("RxDBGridPrets"),
                 .column = texts::LoansColumn(),
                 .panel = QStringLiteral("PanelPrets"),
                 .edit = QStringLiteral("DBEditPrets"),
                 .buttons = {QStringLiteral("BtnAddPrets"), QStringLiteral("BtnModifPrets"),
                             QStringLiteral("BtnDelPrets"), QStringLiteral("BtnQuitPrets")},
                 .showsOnCalendar = false},
                parent) {
    setObjectName(QStringLiteral("LoansPage"));
    bar()->setClickHandler([this](QObject* sender) { BtnAddPretsClick(sender); });
    enter();
}

void LoansPage::BtnAddPretsClick(QObject* sender) { bar()->press(sender); }

}  // namespace velmora::records
