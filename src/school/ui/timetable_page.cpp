#include "school/ui/timetable_page.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include "common/app_context.h"
#include "common/run_state.h"
#include "controls/db_ctrl_grid_widget.h"
#include "controls/db_lookup_widget.h"
#include "controls/db_number_edit_widget.h"
#include "editor/ui/record_editor_bar_widget.h"
#include "school/logic/school_texts.h"
#include "school/logic/timetable.h"
#include "school/ui/holidays_tab.h"
#include "school/ui/school_form.h"
#include "store/database.h"
#include "store/hour_text.h"

namespace velmora::school {

namespace {

const QString kMatiere = QStringLiteral("MATIERE");
const QString kDebut = QStringLiteral("DEBUT");
const QString kFin = QStringLiteral("FIN");
const QString kJour = QStringLiteral("JOUR");
const QStringList kDayNames = {QStringLiteral("Lundi"),    QStringLiteral("Mardi"),
                               QStringLiteral("Mercredi"), QStringLiteral("Jeudi"),
                               QStringLiteral("Vendredi"), QStringLiteral("Samedi")};
const QColor kNavy(0, 0, 128);
const QColor kAqua(0, 255, 255);
const QColor kLime(0, 255, 0);
constexpr QSize kPanel(420, 28);

// While a record is open its tab stays: the tab bar takes no click and the
// other tabs are disabled, which Ctrl+Tab respects too.
void KeepTab(QTabWidget* notebook, bool editing) {
    notebook->tabBar()->setEnabled(!editing);
    for (int i = 0; i < notebook->count(); ++i)
        if (i != notebook->currentIndex()) notebook->setTabEnabled(i, !editing);
}

}  // namespace

TimetablePage::TimetablePage(AppContext& context, QWidget* parent)
    : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("TimetablePage"));
    setFixedSize(768, 472);
    setFont(FormFont());
    editor_ = std::make_unique<editor::RecordEditor>(ctx_.db.horaires(), ctx_.shell, editorPage());

    PageTitle(texts::kTimetableTitle, this);
    notebook3_ = new QTabWidget(this);
    notebook3_->setObjectName(QStringLiteral("OvcNotebook3"));
    notebook3_->setGeometry(6, 26, 756, 444);
    // "Vacances" is a lime tab with green text.
    notebook3_->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 3px 12px; }"
                       "QTabBar::tab:last { background: lime; color: green; }"));
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("Page1"));
    notebook3_->addTab(page1, QStringLiteral("Horaires"));
    holidays_ = new HolidaysTab(ctx_);
    notebook3_->addTab(holidays_, QStringLiteral("Vacances"));
    connect(holidays_, &HolidaysTab::editingChanged, this,
            [this](bool editing) { KeepTab(notebook3_, editing); });

    days_ = new QTabWidget(page1);
    days_->setObjectName(QStringLiteral("OvcNoteBook4"));
    buildDays();
    // Seven panels show; the tabs above them.
    days_->setGeometry(6, 6, kPanel.width() + 24,
                       grids_[0]->sizeHint().height() + days_->tabBar()->sizeHint().height() + 4);
    connect(days_, &QTabWidget::currentChanged, this, &TimetablePage::OvcNoteBook4PageChange);

    bar_ = new editor::RecordEditorBar(
        *editor_,
        {QStringLiteral("BtnAddHoraires"), QStringLiteral("BtnModifHoraires"),
         QStringLiteral("BtnDelHoraires"), QStringLiteral("BtnQuitHoraires")},
        {}, page1);
    bar_->move(6, days_->geometry().bottom() + 10);
    bar_->setClickHandler([this](QObject* sender) { BtnAddHorairesClick(sender); });
    buildPanel();
    bar_->setPanel(panel_);
    bar_->setRefusalLabel(error_);
    connect(editor_.get(), &editor::RecordEditor::layoutChanged, this,
            [this] { setEditingLocks(editor_->isEditing()); });
    editor_->update();
}

TimetablePage::~TimetablePage() = default;

void TimetablePage::enter(int) { HorairesscolairesClick(); }
void TimetablePage::enterAt(int day) { showTimetableDay(day); }

void TimetablePage::buildDays() {
    const QList<dataaware::PanelItem> items = {
        {QRect(6, 4, 28, 20), QStringLiteral("de : "), {}},
        {QRect(34, 4, 44, 20), {}, kDebut, true, kNavy},
        {QRect(84, 4, 22, 20), QStringLiteral("à : "), {}},
        {QRect(106, 4, 44, 20), {}, kFin, true, kNavy},
        {QRect(158, 3, kPanel.width() - 166, 22), {}, kMatiere, false, Qt::black, kAqua},
    };
    for (int i = 0; i < kSchoolDays; ++i) {
        auto* grid = new dataaware::DbCtrlGrid;
        grid->setObjectName(QStringLiteral("DBCtrlGrid%1").arg(i + 1));
        grid->setVisiblePanels(7);
        grid->bind(&ctx_.db.horaires(), items, kPanel);
        grids_[size_t(i)] = grid;
        days_->addTab(grid, kDayNames[i]);
    }
}

void TimetablePage::buildPanel() {
    auto* page1 = days_->parentWidget();
    panel_ = new QWidget(page1);
    panel_->setObjectName(QStringLiteral("PanelHoraires"));
    panel_->setGeometry(456, 6, 290, 300);
    FormLabel(QStringLiteral("Sélectionner la matière :"), panel_, 4, 4);
    subjects_ = new dataaware::DbLookupListBox(panel_);
    subjects_->setObjectName(QStringLiteral("DBLookupListBox1"));
    subjects_->setGeometry(4, 22, 280, 150);
    // The subjects page's current subject is not the timetable's to move.
    subjects_->binding().setListFollows(false);
    subjects_->bind(&ctx_.db.horaires(), kMatiere, &ctx_.db.matieres(), QStringLiteral("NOM"));

    auto spin = [this](const char* name, int max, int x, int y) {
        auto* s = new dataaware::DbSpinEdit(panel_);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(0, max);
        s->setMaxLength(2);
        s->setGeometry(x, y, 44, 21);
        return s;
    };
    FormLabel(QStringLiteral("Début : "), panel_, 4, 185);
    startH_ = spin("EditHorairesDebutH", 23, 52, 182);
    FormLabel(QStringLiteral("h."), panel_, 100, 185);
    startMn_ = spin("EditHorairesDebutMn", 59, 120, 182);
    FormLabel(QStringLiteral("mn."), panel_, 168, 185);
    FormLabel(QStringLiteral("Fin :"), panel_, 4, 213);
    endH_ = spin("EditHorairesFinH", 23, 52, 210);
    FormLabel(QStringLiteral("h."), panel_, 100, 213);
    endMn_ = spin("EditHorairesFinMn", 59, 120, 210);
    FormLabel(QStringLiteral("mn."), panel_, 168, 213);

    label23_ = new QLabel(QStringLiteral("Jour : "), panel_);
    label23_->setObjectName(QStringLiteral("Label23"));
    label23_->setGeometry(4, 240, 280, 18);
    label23_->setStyleSheet(QStringLiteral("font-weight: bold;"));

    error_ = ErrorLabel("LabelSchoolError", page1);
    error_->setGeometry(6, bar_->geometry().bottom() + 6, 740, 18);
}

// --- entering -------------------------------------------------------------------

int TimetablePage::dayShown() const { return days_->currentIndex() + 1; }

void TimetablePage::HorairesscolairesClick() {
    store::Database& db = ctx_.db;
    db.EnsureTablesOpen(4);
    if (!editor_->isEditing() && !holidays_->editor().isEditing())
        for (auto id : {store::TableId::Horaires, store::TableId::Holidays,
                        store::TableId::Resultats, store::TableId::Matieres})
            db.table(id).setReadOnly(true);
    holidays_->update();
    colourHolidays();
    if (!editor_->isEditing()) ShowDay(dayShown());
    editor_->update();
}

void TimetablePage::showTimetableDay(int day) {
    HorairesscolairesClick();
    if (editor_->isEditing() || holidays_->editor().isEditing()) return;
    notebook3_->setCurrentIndex(0);
    if (day >= 1 && day <= kSchoolDays) ShowDay(day);
}

void TimetablePage::OvcNoteBook4PageChange(int index) {
    if (editor_->isEditing()) return;  // the tabs are disabled meanwhile
    store::Dataset& h = ctx_.db.horaires();
    if (h.isOpen()) h.setFilter(DayFilter(index + 1));
    editor_->update();
}

void TimetablePage::ShowDay(int day) {
    store::Dataset& h = ctx_.db.horaires();
    h.disableControls();
    {
        const QSignalBlocker quiet(days_);
        days_->setCurrentIndex(day - 1);
    }
    if (h.isOpen()) h.setFilter(DayFilter(day));
    h.enableControls();
    editor_->update();
}

void TimetablePage::colourHolidays() {
    // Set once a run: the program's today does not move.
    if (const auto grid = HolidayGridOfToday(ctx_.db.holidays(), ctx_.state.today.date()))
        grids_[size_t(*grid)]->setPanelColor(kLime);
}

// --- editor ---------------------------------------------------------------------

void TimetablePage::BtnAddHorairesClick(QObject* sender) { bar_->press(sender); }

void TimetablePage::setEditingLocks(bool editing) {
    // The class's day is the tab shown when it began: the tabs (and the
    // holidays tab) wait until it is validated or abandoned.
    for (auto* g : grids_) g->setEnabled(!editing);
    KeepTab(days_, editing);
    KeepTab(notebook3_, editing);
}

editor::RecordEditorPage TimetablePage::editorPage() {
    using editor::Change;
    editor::RecordEditorPage page;
    page.prepare = [this](Change change) {
        store::Dataset& h = ctx_.db.horaires();
        ctx_.db.EnsureTablesOpen(4);
        if (change == Change::Delete) return true;
        if (change == Change::Add) {
            if (!CanAddClass(h, dayShown())) return false;  // a thirteenth class: nothing at all
            modifiedRecNo_ = 0;
            for (auto* s : {startH_, startMn_, endH_, endMn_}) s->setIntValue(0);
            label23_->setText(QStringLiteral("Jour : ") + kDayNames[dayShown() - 1]);
            return true;
        }
        modifiedRecNo_ = h.recNo();
        const auto start = store::ParseHourText(h.text(kDebut));
        const auto end = store::ParseHourText(h.text(kFin));
        startH_->setIntValue(start ? start->hour : 0);
        startMn_->setIntValue(start ? start->minute : 0);
        endH_->setIntValue(end ? end->hour : 0);
        endMn_->setIntValue(end ? end->minute : 0);
        label23_->setText(QStringLiteral("Jour : ") + kDayNames[dayShown() - 1]);
        return true;
    };
    page.started = [this](Change) { subjects_->setFocus(); };
    page.checks = {[this] { return checkClass(); }};
    page.beforePost = [this](Change) {
        store::Dataset& h = ctx_.db.horaires();
        h.setValue(kJour, QString::number(dayShown()));
        h.setValue(kDebut, store::HourText(*startH_->intValue(), *startMn_->intValue()));
        h.setValue(kFin, store::HourText(*endH_->intValue(), *endMn_->intValue()));
    };
    page.posted = [this](Change) {
        const int day = dayShown();
        SortTimetable(ctx_.db.horaires());
        modifiedRecNo_ = 0;
        ShowDay(day);
    };
    page.abandoned = [this] { modifiedRecNo_ = 0; };
    page.deleteQuestion = [] { return texts::kDeleteClass; };
    page.afterDelete = [this](bool) { ShowDay(dayShown()); };
    return page;
}

std::optional<editor::Refusal> TimetablePage::checkClass() {
    const store::Dataset& h = ctx_.db.horaires();
    if (h.text(kMatiere).trimmed().isEmpty())
        return editor::Refusal{editor_->state() == editor::EditorState::Adding
                                   ? texts::kNoSubjectAdding
                                   : texts::kNoSubjectModifying};
    const ClassTimes times{startH_->intValue(), startMn_->intValue(), endH_->intValue(),
                           endMn_->intValue()};
    const QString why = TimesRefusal(DayIntervals(h, dayShown(), modifiedRecNo_), times);
    if (why.isEmpty()) return std::nullopt;
    return editor::Refusal{why};
}

}  // namespace velmora::school
