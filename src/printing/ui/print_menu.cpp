#include "printing/ui/print_menu.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

#include "common/app_context.h"
#include "common/clock.h"
#include "common/error.h"
#include "common/run_state.h"
#include "exchange/logic/exchange_texts.h"
#include "exchange/logic/ical_export.h"
#include "platform/images/image_list.h"
#include "printing/logic/print_texts.h"
#include "printing/ui/day_report_dialog.h"
#include "printing/ui/planning_print_dialog.h"
#include "printing/ui/preview_widget.h"
#include "printing/ui/preview_window.h"
#include "store/database.h"
#include "store/french.h"
#include "tasks/logic/planning_source.h"

namespace velmora::printing {

PrintMenu::PrintMenu(AppContext& context, QMenu& menu, QWidget& window)
    : QObject(&menu), ctx_(context), menu_(menu), window_(window) {
    for (const PrintItemRow& row : PrintItems()) {
        QAction* action = menu_.addAction(row.caption);
        action->setObjectName(row.objectName);
        if (row.image >= 0) action->setIcon(ImageListIcon(row.image));
        connect(action, &QAction::triggered, this,
                [this, action] { ResultatsscolairesprintClick(action); });
    }
    menu_.addSeparator();
    QAction* exportAgenda = menu_.addAction(exchange::texts::ExportMenuCaption());
    exportAgenda->setObjectName(QString::fromLatin1(exchange::texts::ExportMenuName));
    connect(exportAgenda, &QAction::triggered, this, [this] { ExportAgendaClick(); });
    askExportFile = [&window] {
        return QFileDialog::getSaveFileName(&window, exchange::texts::ExportDialogCaption(),
                                            exchange::texts::ExportDefaultName(),
                                            exchange::texts::IcalFileFilter());
    };
    showMessage = [&window](const QString& text) {
        QMessageBox::information(&window, texts::PreviewCaption(), text);
    };
    showPreview = [this] { preview()->showModalMaximised(); };
    showPlanningDialog = [this] { planningDialog()->exec(); };
}

TForm9* PrintMenu::preview() {
    if (!preview_) preview_ = new TForm9(&window_);
    return preview_;
}

TFormprttoday* PrintMenu::dayDialog() {
    if (!dayDialog_) {
        dayDialog_ = new TFormprttoday(&window_);
        dayDialog_->preview = [this](int first, int last) { dayReport(first, last); };
    }
    return dayDialog_;
}

TFRepPlanning* PrintMenu::planningDialog() {
    if (!planningDialog_) planningDialog_ = new TFRepPlanning(ctx_, &window_);
    return planningDialog_;
}

ReportFolders PrintMenu::folders() const {
    return {ctx_.state.programFolder, ctx_.state.photosFolder};
}

void PrintMenu::ResultatsscolairesprintClick(QObject* sender) {
    const QString name = sender ? sender->objectName() : QString();
    for (const PrintItemRow& row : PrintItems()) {
        if (row.objectName != name) continue;
        if (row.item == PrintItem::Planning)
            planning();
        else if (row.item == PrintItem::Today)
            dayDialog()->exec();
        else
            tableReport(row.item);
        return;
    }
}

void PrintMenu::ExportAgendaClick() {
    QString path = askExportFile ? askExportFile() : QString();
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".ics");
    try {
        exchange::ExportAgendaToFile(ctx_.db, ctx_.holidays, ctx_.clock.today(), ctx_.clock.now(),
                                     path);
    } catch (const Error& e) {
        showMessage(e.message());
        return;
    }
    showMessage(exchange::texts::ExportDone(path));
}

void PrintMenu::tableReport(PrintItem item) {
    std::optional<report::PreparedReport> prepared;
    try {
        prepared = PrepareTableReport(ctx_.db, folders(), item);
    } catch (const Error& e) {
        preview()->preview()->clear();
        showMessage(e.message());
        return;
    }
    if (!prepared) {
        showMessage(RowOf(item).emptyMessage);
        return;
    }
    preview()->preview()->setReport(std::move(*prepared));
    showPreview();
}

void PrintMenu::planning() {
    if (!ctx_.db.task().isOpen()) ctx_.db.EnsureTablesOpen(1);
    const auto& rows = ctx_.planning.current().rows();
    if (rows.empty() || !rows.front().holdsTask()) {
        showMessage(texts::PlanningEmpty());
        return;
    }
    if (showPlanningDialog) showPlanningDialog();
}

void PrintMenu::dayReport(int firstHour, int lastHour) {
    const QDate day = ctx_.state.shownDay.date();
    report::PreparedReport prepared;
    try {
        const views::DaySlots daySlots = views::BuildDaySlots(ctx_.db, ctx_.holidays, day);
        prepared = PrepareDayReport(folders(), daySlots, firstHour, lastHour, store::LongDate(day));
    } catch (const Error& e) {
        preview()->preview()->clear();
        showMessage(e.message());
        return;
    }
    preview()->preview()->setReport(std::move(prepared));
    showPreview();
}

}  // namespace velmora::printing
