#include "school/ui/holidays_tab.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "common/app_context.h"
#include "common/clock.h"
#include "common/error.h"
#include "common/shell.h"
#include "controls/db_date_edit_widget.h"
#include "controls/db_edit_widget.h"
#include "controls/db_grid_widget.h"
#include "editor/ui/record_editor_bar_widget.h"
#include "exchange/logic/exchange_texts.h"
#include "exchange/ui/holidays_import_dialog.h"
#include "school/logic/holidays.h"
#include "school/logic/school_texts.h"
#include "school/ui/school_form.h"
#include "store/database.h"

namespace velmora::school {

namespace {
const QString kLime = QStringLiteral("background: lime;");
}

HolidaysTab::HolidaysTab(AppContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("Page2"));
    setFont(FormFont());
    store::Dataset* holidays = &ctx_.db.holidays();
    editor_ = std::make_unique<editor::RecordEditor>(*holidays, ctx_.shell, editorPage());

    grid_ = new dataaware::DbGrid(this);
    grid_->setObjectName(QStringLiteral("RxDBGridHolidays"));
    grid_->setGeometry(10, 10, 730, 250);
    grid_->bind(holidays, {{QStringLiteral("DEBUT"), QStringLiteral("Début"), 90, Qt::AlignCenter},
                           {QStringLiteral("FIN"), QStringLiteral("Fin"), 90, Qt::AlignCenter},
                           {QStringLiteral("INFOS"), QStringLiteral("Informations"), 520}});
    grid_->setTitleColor(QColor(0, 255, 0));

    bar_ = new editor::RecordEditorBar(
        *editor_,
        {QStringLiteral("BtnAddHolidays"), QStringLiteral("BtnModifHolidays"),
         QStringLiteral("BtnDelHolidays"), QStringLiteral("BtnQuitHolidays")},
        {}, this);
    bar_->move(10, 268);
    bar_->setClickHandler([this](QObject* sender) { BtnAddHolidaysClick(sender); });

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("PanelHolidays"));
    panel_->setGeometry(10, 300, 730, 100);
    FormLabel(QStringLiteral("Début : "), panel_, 8, 11);
    debut_ = new dataaware::DbDateEdit(panel_);
    debut_->setObjectName(QStringLiteral("EsDbDateEditHoldaysDebut"));
    debut_->setGeometry(90, 8, 112, 21);
    FormLabel(QStringLiteral("premier jour de vacances"), panel_, 212, 11);
    FormLabel(QStringLiteral("Fin : "), panel_, 8, 41);
    fin_ = new dataaware::DbDateEdit(panel_);
    fin_->setObjectName(QStringLiteral("EsDbDateEditHolidaysFin"));
    fin_->setGeometry(90, 38, 112, 21);
    FormLabel(QStringLiteral("dernier jour de vacances"), panel_, 212, 41);
    for (dataaware::DbDateEdit* e : {debut_, fin_}) {
        e->setStyleSheet(kLime);
        e->setYearOptional(true);
        e->setTodayProvider([this] { return ctx_.clock.today(); });
    }
    debut_->bind(holidays, QStringLiteral("DEBUT"));
    fin_->bind(holidays, QStringLiteral("FIN"));
    FormLabel(QStringLiteral("Information : "), panel_, 8, 71);
    infos_ = new dataaware::DbEdit(panel_);
    infos_->setObjectName(QStringLiteral("DBEditHolidaysInfo"));
    infos_->setGeometry(90, 68, 520, 21);
    infos_->setStyleSheet(kLime);
    infos_->bind(holidays, QStringLiteral("INFOS"));
    bar_->setPanel(panel_);

    import_ = new QPushButton(exchange::texts::ImportMenuCaption(), this);
    import_->setObjectName(QStringLiteral("BtnImportHolidays"));
    import_->setGeometry(500, 268, 240, 25);
    connect(import_, &QPushButton::clicked, this, [this] { BtnImportHolidaysClick(); });
    askImportFile = [this] {
        return QFileDialog::getOpenFileName(this, exchange::texts::ImportDialogCaption(), QString(),
                                            exchange::texts::IcalFileFilter());
    };
    confirmImport = [this](const std::vector<exchange::HolidayPeriod>& periods)
        -> std::optional<std::vector<exchange::HolidayPeriod>> {
        exchange::HolidaysImportDialog dialog(periods, this);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.chosen();
    };
    showMessage = [this](const QString& text) {
        QMessageBox::information(this, exchange::texts::ImportDialogCaption(), text);
    };

    connect(editor_.get(), &editor::RecordEditor::layoutChanged, this, [this] {
        import_->setEnabled(!editor_->isEditing());
        emit editingChanged(editor_->isEditing());
    });
    editor_->update();
}

HolidaysTab::~HolidaysTab() = default;

void HolidaysTab::BtnAddHolidaysClick(QObject* sender) { bar_->press(sender); }

void HolidaysTab::update() { editor_->update(); }

void HolidaysTab::BtnImportHolidaysClick() {
    if (editor_->isEditing()) return;  // a period is open: its editor comes first
    const QString path = askImportFile ? askImportFile() : QString();
    if (path.isEmpty()) return;
    store::Dataset& holidays = ctx_.db.holidays();
    std::vector<exchange::HolidayPeriod> fresh;
    std::size_t inFile = 0;
    try {
        ctx_.db.ensureOpen(store::TableId::Holidays);
        const auto periods = exchange::ReadHolidayPeriodsFile(path);
        inFile = periods.size();
        fresh = exchange::NewHolidayPeriods(periods, holidays);
    } catch (const Error& e) {
        showMessage(e.message());
        return;
    }
    if (inFile == 0 || fresh.empty()) {
        showMessage(inFile == 0 ? exchange::texts::NoPeriods() : exchange::texts::NothingNew());
        return;
    }
    const auto chosen = confirmImport(fresh);
    if (!chosen || chosen->empty()) return;
    QString error;
    const int stored = exchange::AppendHolidayPeriods(holidays, *chosen, &error);
    if (stored > 0) {
        editor_->update();
        ctx_.shell.calendarRefresh();
    }
    showMessage(error.isEmpty() ? exchange::texts::Imported(stored)
                                : exchange::texts::Imported(stored) + u'\n' + error);
}

editor::RecordEditorPage HolidaysTab::editorPage() {
    editor::RecordEditorPage page;
    page.started = [this](editor::Change) { debut_->setFocus(); };
    // A period needs both its days, the last not before the first: refused
    // with a beep, the period stays open for correction.
    page.checks = {[this]() -> std::optional<editor::Refusal> {
        const store::Dataset& h = ctx_.db.holidays();
        if (HolidayPeriodAccepted(h.date(u"DEBUT"), h.date(u"FIN"))) return std::nullopt;
        QApplication::beep();
        return editor::Refusal{};
    }};
    page.deleteQuestion = [] { return texts::kDeleteHolidays; };
    return page;
}

}  // namespace velmora::school
