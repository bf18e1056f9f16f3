#include "tasks/ui/planning_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "common/app_context.h"
#include "common/clock.h"
#include "common/run_state.h"
#include "common/shell.h"
#include "controls/db_date_edit_widget.h"
#include "controls/db_edit_widget.h"
#include "controls/db_lookup_widget.h"
#include "editor/ui/form_face.h"
#include "editor/ui/record_editor_bar_widget.h"
#include "platform/images/image_list.h"
#include "store/database.h"
#include "tasks/logic/planning_grid.h"
#include "tasks/logic/planning_source.h"
#include "tasks/logic/tasks_texts.h"
#include "tasks/ui/planning_table_widget.h"
#include "tasks/ui/project_dialog.h"
#include "tasks/ui/radio_group_widget.h"
#include "tasks/ui/range_selector_widget.h"

namespace velmora::tasks {

namespace {
constexpr int kDurationWholeDay = 0;
constexpr int kDurationRange = 1;
constexpr int kPriorityNormal = 1;
constexpr int kPriorityAlarm = 3;
const QString kYellow = QStringLiteral("background: yellow;");
}  // namespace

PlanningPage::PlanningPage(AppContext& context, TFProject& projects, QWidget* parent)
    : QWidget(parent), ctx_(context), projects_(projects) {
    setObjectName(QStringLiteral("PlanningPage"));
    editor_ = std::make_unique<editor::RecordEditor>(ctx_.db.task(), ctx_.shell, editorPage());
    setFixedSize(768, 472);
    buildGrid();
    buildButtons();
    buildPanel();
    bar_->setPanel(panelTask_);
    bar_->setRefusalLabel(refusalLabel_);
    // The task group opened (the first calendar refresh): fill the grid. A
    // page built after that fills it at once, as if it had seen the group open.
    connect(&ctx_.db, &store::Database::group1Opened, this, &PlanningPage::reload);
    if (ctx_.db.task().isOpen())
        reload();
    else
        editor_->update();
}

PlanningPage::~PlanningPage() = default;

// --- construction ---------------------------------------------------------------

void PlanningPage::buildGrid() {
    auto* title = new QLabel(texts::PageTitle(), this);
    title->setObjectName(QStringLiteral("LabelPlanning"));
    title->setGeometry(10, 0, 300, 24);
    title->setStyleSheet(QStringLiteral("color: #2f8f3a; font-weight: bold; font-size: 16px;"));

    grid_ = new TPlanningGrid(ctx_.planning.followed(), this);
    grid_->setGeometry(10, 24, 664, 257);
    connect(grid_, &QAbstractItemView::clicked, this, [this] { TableauClick(); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TableauClick(); });
}

void PlanningPage::buildButtons() {
    using editor::EditorButton;
    bar_ = new editor::RecordEditorBar(
        *editor_,
        {QStringLiteral("BtnAddTask"), QStringLiteral("BtnModifTask"), QStringLiteral("BtnDelTask"),
         QStringLiteral("BtnQuitTask")},
        {{EditorButton::Delete, EditorButton::Modify, EditorButton::Quit, EditorButton::Add},
         QSize(96, 24),
         102},
        this);
    bar_->move(10, 284);
    // Where the page says why a Valider was refused.
    refusalLabel_ = new QLabel(this);
    refusalLabel_->setObjectName(QStringLiteral("LabelRefusTask"));
    refusalLabel_->setGeometry(bar_->geometry().right() + 8, 284,
                               768 - bar_->geometry().right() - 12, 24);
    refusalLabel_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    refusalLabel_->setWordWrap(true);
    refusalLabel_->hide();
    bar_->setClickHandler([this](QObject* sender) { BtnAddTaskClick(sender); });
    connect(editor_.get(), &editor::RecordEditor::layoutChanged, this, &PlanningPage::applyLayout);

    popupMenuProjet_ = new QMenu(this);
    popupMenuProjet_->setObjectName(QStringLiteral("PopupMenuProjet"));
    const struct {
        const char* name;
        QString text;
        int image;
        int mode;
    } entries[] = {{"Ajouter1", texts::Add(), kImgAdd, TFProject::ModeAdd},
                   {"Modifier1", texts::Modify(), kImgModify, TFProject::ModeModify},
                   {"Supprimer1", texts::Delete(), kImgDelete, TFProject::ModeDelete}};
    for (const auto& e : entries) {
        QAction* a = popupMenuProjet_->addAction(ImageListIcon(e.image), e.text);
        a->setObjectName(QString::fromLatin1(e.name));
        const int mode = e.mode;
        connect(a, &QAction::triggered, this, [this, mode] { Ajouter1Click(mode); });
    }

    auto tool = [this](const char* name, const QString& hint, int image, int y) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setIcon(ImageListIcon(image));
        b->setIconSize(QSize(24, 24));
        b->setGeometry(690, y, 48, 40);
        return b;
    };
    btnProject_ = tool("BtnProject", texts::HintProjects(), kImgTimetable, 40);
    btnEpurTask_ = tool("BtnEpurTask", texts::HintPurge(), kImgDelete, 100);
    btnProject_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnProject_, &QToolButton::clicked, this, &PlanningPage::BtnProjectClick);
    connect(btnProject_, &QWidget::customContextMenuRequested, this, [this] { BtnProjectClick(); });
    connect(btnEpurTask_, &QToolButton::clicked, this, &PlanningPage::BtnEpurTaskClick);
}

void PlanningPage::buildPanel() {
    store::Dataset* task = &ctx_.db.task();
    panelTask_ = new QWidget(this);
    panelTask_->setObjectName(QStringLiteral("PanelTask"));
    panelTask_->setGeometry(0, 310, 768, 162);
    panelTask_->setAutoFillBackground(true);
    QPalette pale = panelTask_->palette();
    pale.setColor(QPalette::Window, QColor(255, 255, 225));
    panelTask_->setPalette(pale);
    panelTask_->setFont(editor::FormFont());

    auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, panelTask_);
        l->move(x, y);
        return l;
    };
    label(texts::DateLabel(), 10, 6);
    dateEdit_ = new dataaware::DbDateEdit(panelTask_);
    dateEdit_->setObjectName(QStringLiteral("EsDbDateEdit1"));
    dateEdit_->setGeometry(52, 3, 100, 21);
    dateEdit_->setStyleSheet(kYellow);
    dateEdit_->setTodayProvider([this] { return ctx_.clock.today(); });
    dateEdit_->bind(task, QStringLiteral("DATE"));

    label(texts::ProjectLabel(), 170, 6);
    projectBox_ = new dataaware::DbLookupComboBox(panelTask_);
    projectBox_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    projectBox_->setGeometry(210, 3, 90, 21);
    projectBox_->setStyleSheet(kYellow);
    projectBox_->bind(task, QStringLiteral("CODE"), &ctx_.db.projects(), QStringLiteral("CODE"));
    connect(projectBox_, &QComboBox::activated, this, [this] { DBLookupComboBox1Click(); });

    projectText_ = new QLabel(panelTask_);
    projectText_->setObjectName(QStringLiteral("DBText19"));
    projectText_->setTextFormat(Qt::PlainText);
    projectText_->setGeometry(310, 5, 440, 18);
    projectText_->setStyleSheet(QStringLiteral("color: green;"));
    // Follows the task's code, never wherever the projects table's cursor
    // was left.
    connect(task, &store::Dataset::fieldChanged, this, [this](const QString& field) {
        if (field.compare(u"CODE", Qt::CaseInsensitive) == 0) showProjectText();
    });
    connect(task, &store::Dataset::recordChanged, this, &PlanningPage::showProjectText);

    label(texts::TextLabel(), 10, 30);
    libelle_ = new dataaware::DbEdit(panelTask_);
    libelle_->setObjectName(QStringLiteral("DBEditTaskLibel"));
    libelle_->setGeometry(52, 27, 600, 21);
    libelle_->setStyleSheet(kYellow);
    libelle_->bind(task, QStringLiteral("LIBELLE"));
    // The box holds what the field holds; a keystroke past it is refused
    // there and said on the refusal line.
    connect(libelle_, &dataaware::DbEdit::refused, this,
            [this](const QString& message) { editor_->refuse(message); });

    radioGroup1_ = new TRadioGroup(texts::DurationCaption(), texts::DurationItems(), 1, panelTask_);
    radioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    radioGroup1_->setGeometry(10, 50, 140, 56);
    connect(radioGroup1_, &TRadioGroup::clicked, this, &PlanningPage::RadioGroup1Click);

    radioGroup2_ = new TRadioGroup(texts::PriorityCaption(), texts::PriorityItems(), 3, panelTask_);
    radioGroup2_->setObjectName(QStringLiteral("RadioGroup2"));
    radioGroup2_->setGeometry(160, 50, 380, 56);
    radioGroup2_->setStyleSheet(QStringLiteral("QGroupBox { background: yellow; }"));
    connect(radioGroup2_, &TRadioGroup::clicked, this, &PlanningPage::RadioGroup2Click);
    radioGroup1_->setItemIndex(kDurationWholeDay, false);
    radioGroup2_->setItemIndex(kPriorityNormal, false);

    groupBox1_ = new QGroupBox(texts::HourCaption(), panelTask_);
    groupBox1_->setObjectName(QStringLiteral("GroupBox1"));
    // Clear of the window's frame below it.
    groupBox1_->setGeometry(10, 107, 750, 50);
    paintBox1_ = new TRangeSelectorBox(selector_, groupBox1_);
    paintBox1_->move(4, 11);
    connect(paintBox1_, &TRangeSelectorBox::rangeWritten, this, &PlanningPage::writeRange);
    auto hour = [this](const QString& caption, const char* name, const QString& field, int y) {
        auto* l = new QLabel(caption, groupBox1_);
        l->move(670, y + 2);
        auto* t = new dataaware::DbText(groupBox1_);
        t->setObjectName(QString::fromLatin1(name));
        t->setGeometry(704, y, 42, 17);
        t->setFrameShape(QFrame::Panel);
        t->setFrameShadow(QFrame::Sunken);
        t->bind(&ctx_.db.task(), field);
        return t;
    };
    panHD_ = hour(texts::StartLabel(), "PanHD", QStringLiteral("DEBUT"), 11);
    panHF_ = hour(texts::EndLabel(), "PanHF", QStringLiteral("FIN"), 30);
    groupBox1_->hide();
}

// --- grid -------------------------------------------------------------------------

void PlanningPage::reload() {
    store::Database& db = ctx_.db;
    db.ensureOpen(store::TableId::Task);
    db.ensureOpen(store::TableId::Projects);
    // Never cut a session short: a reload only ever follows one.
    if (!db.task().isEditing()) db.task().setReadOnly(true);
    if (!db.projects().isEditing()) db.projects().setReadOnly(true);
    // The grid follows a change; unchanged, it is left as a reload leaves it.
    if (!ctx_.planning.update()) grid_->selectRow0Based(0);
    if (!editor_->isEditing()) editor_->update();
}

void PlanningPage::enter(int) {
    reload();
    editor_->update();
    selector_.initialise(timeRange());
    groupBox1_->setVisible(timeRange());
    ctx_.state.selectorStart = selector_.start();
    ctx_.state.selectorEnd = selector_.end();
    paintBox1_->update();
}

void PlanningPage::showTask(int recordNumber) {
    const int row = ctx_.planning.current().rowOfRecord(recordNumber);
    if (row >= 0 && !editor_->isEditing()) grid_->selectRow0Based(row);
    editor_->update();
}

void PlanningPage::TableauClick() {
    // While a task is added or changed a click only moves the selection.
    if (editor_->isEditing() || ctx_.db.task().isEditing()) return;
    editor_->update();
}

void PlanningPage::BtnEpurTaskClick() {
    if (editor_->isEditing()) return;
    if (!ctx_.shell.askQuestion(texts::PurgeQuestion())) return;
    ctx_.db.ensureOpen(store::TableId::Task);
    PurgeDoneTasks(ctx_.db.task(), ctx_.state.today.date());
    ctx_.shell.calendarRefresh();
    reload();
}

void PlanningPage::BtnProjectClick() {
    if (editor_->isEditing()) return;
    const QWidget* frame = window();
    const QPoint within = btnProject_->mapTo(frame, QPoint(0, 0));
    popupMenuProjet_->popup(frame->geometry().topLeft() + within +
                            QPoint(0, btnProject_->height()));
}

void PlanningPage::Ajouter1Click(int mode) {
    if (editor_->isEditing()) return;
    projects_.setTag(mode);
    projects_.exec();
    if (mode == TFProject::ModeModify) {
        // Task codes may have changed.
        ctx_.shell.calendarRefresh();
        reload();
    }
}

// --- editor -----------------------------------------------------------------------

bool PlanningPage::timeRange() const { return radioGroup1_->itemIndex() == kDurationRange; }

editor::RecordEditorPage PlanningPage::editorPage() {
    using editor::Change;
    editor::RecordEditorPage page;
    page.hasRecord = [this] { return grid_->selectedTask() != nullptr; };
    page.prepare = [this](Change change) {
        switch (change) {
            case Change::Add:
                ctx_.db.ensureOpen(store::TableId::Task);
                return true;
            case Change::Modify:
                return loadForModify();
            case Change::Delete:
                // The question runs a loop of its own: keep the row it names,
                // and its texts as they are now.
                rowToDelete_ =
                    KeepRow(ctx_.planning.followed(), ctx_.db.task(), *grid_->selectedTask());
                return true;
        }
        return false;
    };
    page.started = [this](Change change) {
        if (change == Change::Add) presetNewTask();
        if (change == Change::Modify) {
            showProjectText();
            projectText_->show();
        }
        libelle_->setFocus();  // the text is what one types or changes most
    };
    page.checks = {[this] { return checkDate(); }, [this] { return checkPastDate(); },
                   [this] { return checkText(); }};
    page.beforePost = [this](Change) {
        ctx_.db.task().setValue(u"PRIORITE", QString::number(radioGroup2_->itemIndex()));
    };
    page.posted = [this](Change) {
        // The task just stored stays selected and in view.
        const int record = ctx_.db.task().recNo();
        reload();
        showTask(record);
    };
    page.deleteQuestion = [this] { return texts::DeleteTaskQuestion(rowToDelete_->texts.text); };
    // Found again after the question, case and all; a row the table no
    // longer holds deletes nothing.
    page.cascade = [this] {
        return rowToDelete_->locatable &&
               LocateRow(ctx_.db.task(), rowToDelete_->row, rowToDelete_->texts, false);
    };
    page.afterDelete = [this](bool deleted) {
        rowToDelete_.reset();
        if (deleted) reload();
    };
    return page;
}

void PlanningPage::applyLayout() {
    // The purge and a code carried over to the tasks move the task table's
    // cursor, which would end a task's edit behind the editor's back.
    const bool browsing = !editor_->isEditing();
    btnProject_->setVisible(browsing);
    btnEpurTask_->setVisible(browsing);
}

void PlanningPage::BtnAddTaskClick(QObject* sender) { bar_->press(sender); }

void PlanningPage::presetNewTask() {
    projectText_->hide();
    radioGroup2_->setItemIndex(kPriorityNormal, false);
    radioGroup1_->setItemIndex(kDurationWholeDay, false);
    RadioGroup1Click();  // clears the range, as a change of the duration does
    dateEdit_->setDate(ctx_.state.today.date());
}

bool PlanningPage::loadForModify() {
    const PlanningTask* selected = grid_->selectedTask();
    if (!selected) return false;
    store::Dataset& task = ctx_.db.task();
    // The grid no longer shows the table, or the row is not found: the table
    // changed behind the grid.
    // The grid's own rows: asking current() would bring them up to the table.
    const Planning& shown = ctx_.planning.followed();
    if (!shown.isCurrent(task) || !LocateRow(task, *selected, shown.textsOf(*selected), true))
        return false;

    bool ok = false;
    int priority = task.text(u"PRIORITE").toInt(&ok);
    if (!ok || priority < 0 || priority > 4) priority = kPriorityNormal;  // a foreign value
    radioGroup2_->setItemIndex(priority, false);

    // The stored hours decide the duration and the range; nothing is rewritten.
    if (!task.text(u"DEBUT").trimmed().isEmpty()) {
        const auto start = BoundaryOfHourText(task.text(u"DEBUT"));
        const auto end = BoundaryOfHourText(task.text(u"FIN"));
        selector_.setRange(start.value_or(selector_.start()), end.value_or(selector_.end()));
        radioGroup1_->setItemIndex(kDurationRange, false);
        groupBox1_->show();
    } else {
        radioGroup1_->setItemIndex(kDurationWholeDay, false);
        groupBox1_->hide();
    }
    ctx_.state.selectorStart = selector_.start();
    ctx_.state.selectorEnd = selector_.end();
    paintBox1_->update();
    return true;
}

std::optional<editor::Refusal> PlanningPage::checkDate() {
    const QDate date = dateEdit_->date();
    // A task without a date would be in no list and in no grid row, out of
    // the user's reach for good.
    if (!date.isValid()) {
        dateEdit_->setFocus();
        return editor::Refusal{texts::DateMissing()};
    }
    if (ctx_.db.task().date(u"DATE") != date) dateEdit_->setDate(date);
    return std::nullopt;
}

std::optional<editor::Refusal> PlanningPage::checkPastDate() {
    if (dateEdit_->date() < ctx_.state.today.date() &&
        !ctx_.shell.askQuestion(texts::PastTaskQuestion()))
        return editor::Refusal{};
    return std::nullopt;
}

std::optional<editor::Refusal> PlanningPage::checkText() {
    const QString text = libelle_->text();
    if (text.trimmed().isEmpty()) return editor::Refusal{};  // silently, as ever
    const QString refused = ctx_.db.task().refusal(u"LIBELLE", text);
    if (!refused.isEmpty()) {
        libelle_->setFocus();
        return editor::Refusal{refused};
    }
    return std::nullopt;
}

void PlanningPage::RadioGroup1Click() {
    groupBox1_->setVisible(timeRange());
    selector_.clearLastWritten();
    writeRange();
}

void PlanningPage::RadioGroup2Click() {
    if (radioGroup2_->itemIndex() == kPriorityAlarm && !timeRange())
        radioGroup1_->setItemIndex(kDurationRange);  // runs RadioGroup1Click
}

void PlanningPage::DBLookupComboBox1Click() {
    showProjectText();
    projectText_->show();
}

void PlanningPage::showProjectText() {
    store::Dataset& task = ctx_.db.task();
    store::Dataset& projects = ctx_.db.projects();
    QString description;
    const QString code = task.isOpen() ? task.text(u"CODE").trimmed() : QString();
    if (!code.isEmpty() && projects.isOpen()) {
        const int codeField = projects.fieldIndex(u"CODE");
        const int textField = projects.fieldIndex(u"LIBELLE");
        bool found = false;
        projects.forEach([&](const store::RecordView& r) {
            if (found || r.text(codeField).trimmed() != code) return;
            description = r.text(textField).trimmed();
            found = true;
        });
    }
    projectText_->setText(description);
}

void PlanningPage::writeRange() {
    ctx_.state.selectorStart = selector_.start();
    ctx_.state.selectorEnd = selector_.end();
    store::Dataset& task = ctx_.db.task();
    if (!task.isEditing() || task.isReadOnly()) return;
    const RangeSelector::Written w = selector_.write(timeRange());
    task.setValue(u"DEBUT", w.debut);
    task.setValue(u"FIN", w.fin);
}

}  // namespace velmora::tasks
