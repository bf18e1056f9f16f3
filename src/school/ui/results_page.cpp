#include "school/ui/results_page.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "common/app_context.h"
#include "common/shell.h"
#include "controls/db_number_edit_widget.h"
#include "editor/ui/record_editor_bar_widget.h"
#include "school/logic/school_texts.h"
#include "school/ui/school_form.h"
#include "store/database.h"
#include "store/edit_session.h"

namespace velmora::school {

namespace {

const QString kMatiere = QStringLiteral("MATIERE");
const QColor kDarkGreen(0, 64, 0);
const QColor kLightGrey(230, 230, 230);
const QColor kMaroon(128, 0, 0);
const QColor kLime(0, 255, 0);
constexpr int kRecNoRole = Qt::UserRole + 1;

// Dark green on white, the selected row light grey with maroon text; a row
// without a subject stays white and empty. The average is centred when it fits.
class ResultsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString subject = index.siblingAtColumn(0).data().toString();
        p->save();
        p->fillRect(option.rect, Qt::white);
        if (!subject.isEmpty()) {
            const bool selected = option.state & QStyle::State_Selected;
            if (selected) p->fillRect(option.rect, kLightGrey);
            p->setPen(selected ? kMaroon : kDarkGreen);
            p->setFont(option.font);
            const QString text = index.data().toString();
            const QRect r = option.rect.adjusted(2, 2, -2, 0);
            const bool average = index.column() == 2;
            const bool fits = option.fontMetrics.horizontalAdvance(text) < r.width();
            p->drawText(r, Qt::AlignTop | (average && fits ? Qt::AlignHCenter : Qt::AlignLeft),
                        text);
        }
        p->restore();
    }
};

}  // namespace

ResultsPage::ResultsPage(AppContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("ResultsPage"));
    setFixedSize(768, 472);
    setFont(FormFont());
    editor_ = std::make_unique<editor::RecordEditor>(ctx_.db.resultats(), ctx_.shell, editorPage());

    PageTitle(texts::kResultsTitle, this);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("TabRes"));
    grid_->setColumnCount(3);
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral(" Matière"), QStringLiteral(" Notes"), QStringLiteral("Moyenne")});
    const int widths[] = {208, 377, 63};
    for (int c = 0; c < 3; ++c) grid_->setColumnWidth(c, widths[c]);
    grid_->horizontalHeader()->setFixedHeight(20);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: lime; color: rgb(0, 64, 0); font-weight: bold;"
        " border: 0; border-right: 1px solid #9c9; padding-left: 2px; }"));
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setItemDelegate(new ResultsDelegate(grid_));
    grid_->setGeometry(10, 28, 208 + 377 + 63 + 4, 262);
    connect(grid_, &QTableWidget::itemSelectionChanged, this, &ResultsPage::TabResClick);

    FormLabel(QStringLiteral("Moyenne générale : "), this, 420, 298);
    general_ = new QLabel(this);
    general_->setObjectName(QStringLiteral("ProLabel3"));
    general_->setGeometry(530, 294, 70, 22);
    general_->setAlignment(Qt::AlignCenter);
    general_->setAutoFillBackground(true);
    general_->setStyleSheet(
        QStringLiteral("background: lime; color: rgb(0, 64, 0); font-weight: bold;"));

    bar_ =
        new editor::RecordEditorBar(*editor_,
                                    {QStringLiteral("BtnAddNotes"), QStringLiteral("BtnModifNotes"),
                                     QStringLiteral("BtnDelNotes"), QStringLiteral("BtnQuitNotes")},
                                    {}, this);
    bar_->move(10, 294);
    bar_->setClickHandler([this](QObject* sender) { BtnAddNotesClick(sender); });

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("PanelNotes"));
    panel_->setGeometry(10, 326, 748, 140);
    subjectLabel_ = new QLabel(panel_);
    subjectLabel_->setObjectName(QStringLiteral("LabelMatScolRes"));
    subjectLabel_->setGeometry(4, 4, 300, 18);
    subjectLabel_->setStyleSheet(QStringLiteral("color: rgb(0, 64, 0); font-weight: bold;"));
    marks_ = new QListWidget(panel_);
    marks_->setObjectName(QStringLiteral("ListBoxResScol"));
    marks_->setGeometry(4, 26, 120, 108);
    connect(marks_, &QListWidget::itemClicked, this, &ResultsPage::ListBoxResScolClick);
    FormLabel(QStringLiteral("Note : "), panel_, 140, 31);
    note_ = new dataaware::DbNumberEdit(panel_);
    note_->setObjectName(QStringLiteral("DbEditNoteScolaire"));
    note_->setGeometry(184, 28, 90, 21);
    note_->setCalculatorEnabled(true);
    note_->bind(&ctx_.db.resultats(), QStringLiteral("NOTE"));
    error_ = ErrorLabel("LabelErrNote", panel_);
    error_->setGeometry(284, 28, 300, 21);
    confirmDelete_ = new QPushButton(QStringLiteral("    Supprimer"), panel_);
    confirmDelete_->setObjectName(QStringLiteral("btndelnotesconfirm"));
    confirmDelete_->setToolTip(QStringLiteral("Supprimer la note sélectionnée"));
    confirmDelete_->setGeometry(140, 60, 110, 24);
    connect(confirmDelete_, &QPushButton::clicked, this, &ResultsPage::btndelnotesconfirmClick);
    quitDelete_ = new QPushButton(QStringLiteral("   Quitter"), panel_);
    quitDelete_->setObjectName(QStringLiteral("Btnquitdelnote"));
    quitDelete_->setGeometry(140, 92, 110, 24);
    connect(quitDelete_, &QPushButton::clicked, this, &ResultsPage::BtnquitdelnoteClick);
    bar_->setRefusalLabel(error_);
    connect(editor_.get(), &editor::RecordEditor::layoutChanged, this, &ResultsPage::applyLayout);
    applyLayout();
}

ResultsPage::~ResultsPage() = default;

void ResultsPage::enter(int) { ResultatsscolairesClick(); }

// --- grid -----------------------------------------------------------------------

void ResultsPage::ResultatsscolairesClick() {
    store::Database& db = ctx_.db;
    db.EnsureTablesOpen(4);
    if (mode_ == MarksMode::None && !editor_->isEditing()) {
        db.resultats().setReadOnly(true);
        db.matieres().setReadOnly(true);
    }
    fillResults();
}

void ResultsPage::fillResults() {
    store::Database& db = ctx_.db;
    db.EnsureTablesOpen(4);
    const QString keep = selectedSubject();
    results_ = BuildResults(db.matieres(), db.resultats());
    const QSignalBlocker quiet(grid_);
    grid_->clearContents();
    grid_->setRowCount(int(results_.rows.size()) + 1);
    for (int r = 0; r < results_.rows.size(); ++r) {
        const SubjectResults& s = results_.rows[r];
        grid_->setItem(r, 0, new QTableWidgetItem(s.subject));
        grid_->setItem(r, 1, new QTableWidgetItem(s.marks));
        grid_->setItem(r, 2, new QTableWidgetItem(s.average));
    }
    general_->setText(results_.generalAverage);
    selectSubject(keep);
}

void ResultsPage::selectSubject(const QString& subject) {
    int row = int(results_.rows.size());  // the empty row after the last subject
    for (int r = 0; r < results_.rows.size(); ++r)
        if (!subject.isEmpty() && results_.rows[r].subject == subject) {
            row = r;
            break;
        }
    {
        const QSignalBlocker quiet(grid_);
        grid_->selectRow(row);
        grid_->setCurrentCell(row, 0);
    }
    applyLayout();
}

QString ResultsPage::selectedSubject() const {
    const int row = grid_->currentRow();
    return row >= 0 && row < results_.rows.size() ? results_.rows[row].subject : QString();
}

bool ResultsPage::selectedHasMarks() const {
    const int row = grid_->currentRow();
    return row >= 0 && row < results_.rows.size() && results_.rows[row].markCount > 0;
}

void ResultsPage::TabResClick() { applyLayout(); }

void ResultsPage::applyLayout() {
    const bool busy = editor_->isEditing() || mode_ == MarksMode::Delete;
    // A mark keeps the subject it was opened for: the grid waits meanwhile.
    grid_->setEnabled(!busy);
    panel_->setVisible(busy);
    if (!busy) {
        const bool subject = !selectedSubject().isEmpty();
        auto* add = bar_->button(editor::EditorButton::Add);
        auto* modify = bar_->button(editor::EditorButton::Modify);
        auto* remove = bar_->button(editor::EditorButton::Delete);
        add->setVisible(subject);
        modify->setVisible(subject && selectedHasMarks());
        remove->setVisible(subject && selectedHasMarks());
        bar_->button(editor::EditorButton::Quit)->hide();
        return;
    }
    const bool deleting = mode_ == MarksMode::Delete;
    marks_->setVisible(deleting || mode_ == MarksMode::Modify);
    note_->setVisible(!deleting);
    confirmDelete_->setVisible(deleting);
    quitDelete_->setVisible(deleting);
    if (deleting)
        for (auto b : {editor::EditorButton::Add, editor::EditorButton::Modify,
                       editor::EditorButton::Delete, editor::EditorButton::Quit})
            bar_->button(b)->hide();
}

// --- marks editor ---------------------------------------------------------------

void ResultsPage::BtnAddNotesClick(QObject* sender) {
    if (bar_->buttonOf(sender) == editor::EditorButton::Delete) {
        // The delete mode: choose marks in the list, delete them one by one.
        if (editor_->isEditing() || mode_ != MarksMode::None || !selectedHasMarks()) return;
        subject_ = selectedSubject();
        mode_ = MarksMode::Delete;
        ctx_.db.ensureOpen(store::TableId::Resultats);
        subjectLabel_->setText(subject_);
        fillMarkList();
        ctx_.shell.setNavigationLock(true);
        applyLayout();
        return;
    }
    bar_->press(sender);
}

void ResultsPage::fillMarkList() {
    marks_->clear();
    for (const MarkItem& m : MarksOf(ctx_.db.resultats(), subject_)) {
        auto* item = new QListWidgetItem(m.text, marks_);
        item->setData(kRecNoRole, m.recNo);
    }
}

void ResultsPage::ListBoxResScolClick() {
    QListWidgetItem* item = marks_->currentItem();
    if (!item) return;
    const int recNo = item->data(kRecNoRole).toInt();
    store::Dataset& r = ctx_.db.resultats();
    if (mode_ == MarksMode::Modify && editor_->state() == editor::EditorState::Modifying) {
        if (r.recNo() == recNo) return;
        if (!note_->value().isValid()) {  // the mark open may not be left empty
            error_->setText(texts::kEmptyMark);
            error_->show();
            QApplication::beep();
            return;
        }
        error_->hide();
        // What was changed in the mark open is kept (moving posts it), then
        // the one clicked opens in the same modification.
        if (!r.moveToRecNo(recNo)) return;
        r.edit();
        // The list shows the mark just kept as it is now stored.
        const QList<MarkItem> stored = MarksOf(r, subject_);
        for (int i = 0; i < marks_->count() && i < stored.size(); ++i)
            marks_->item(i)->setText(stored[i].text);
    }
    // In the delete mode the item chosen is the mark "Supprimer" deletes.
}

void ResultsPage::btndelnotesconfirmClick() {
    if (mode_ != MarksMode::Delete) return;
    QListWidgetItem* item = marks_->currentItem();
    if (!item || !item->isSelected()) {  // a mark is chosen first
        QApplication::beep();
        return;
    }
    store::Dataset& r = ctx_.db.resultats();
    if (!r.moveToRecNo(item->data(kRecNoRole).toInt())) return;
    store::EditSession session(r, store::EditSession::Kind::Delete);
    session.commit();
    fillMarkList();
    marks_->setCurrentRow(-1);  // the next deletion waits for a new choice
}

void ResultsPage::BtnquitdelnoteClick() {
    if (mode_ != MarksMode::Delete) return;
    mode_ = MarksMode::None;
    marks_->clear();
    ctx_.shell.setNavigationLock(false);
    fillResults();
}

editor::RecordEditorPage ResultsPage::editorPage() {
    using editor::Change;
    editor::RecordEditorPage page;
    page.refreshAfterPost = false;  // marks do not show on the calendar
    page.refreshAfterDelete = false;
    page.hasRecord = [this] { return selectedHasMarks(); };
    page.prepare = [this](Change change) {
        if (change == Change::Delete) return false;  // the delete mode does it
        subject_ = selectedSubject();
        if (subject_.isEmpty()) return false;
        ctx_.db.EnsureTablesOpen(4);
        subjectLabel_->setText(subject_);
        error_->hide();
        if (change == Change::Add) {
            mode_ = MarksMode::None;
            marks_->clear();
            return true;
        }
        // The first mark of the subject opens; a click in the list opens another.
        mode_ = MarksMode::Modify;
        fillMarkList();
        if (marks_->count() == 0) return false;
        marks_->setCurrentRow(0);
        return ctx_.db.resultats().moveToRecNo(marks_->item(0)->data(kRecNoRole).toInt());
    };
    page.started = [this](Change) {
        applyLayout();
        note_->setFocus();
    };
    page.checks = {[this]() -> std::optional<editor::Refusal> {
        if (note_->value().isValid()) return std::nullopt;
        QApplication::beep();
        return editor::Refusal{texts::kEmptyMark};
    }};
    page.beforePost = [this](Change change) {
        if (change == Change::Add) ctx_.db.resultats().setValue(kMatiere, subject_);
    };
    page.posted = [this](Change) {
        mode_ = MarksMode::None;
        fillResults();  // the subject's row is selected again
    };
    page.abandoned = [this] {
        mode_ = MarksMode::None;
        marks_->clear();
        applyLayout();
    };
    return page;
}

}  // namespace velmora::school
