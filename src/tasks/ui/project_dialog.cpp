#include "tasks/ui/project_dialog.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "common/shell.h"
#include "controls/db_edit_widget.h"
#include "editor/logic/record_editor.h"
#include "editor/ui/form_face.h"
#include "store/database.h"
#include "tasks/logic/project_codes.h"
#include "tasks/logic/tasks_texts.h"

namespace velmora::tasks {

namespace {
constexpr QSize kClientSize(360, 171);
const QColor kPaleYellow(255, 255, 225);
const QColor kMaroon(128, 0, 0);
const QString kYellowEdit = QStringLiteral("background: yellow;");
}  // namespace

TFProject::TFProject(store::Database& db, Shell& shell, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), db_(db), shell_(shell) {
    using editor::Change;
    using editor::Refusal;
    editor::RecordEditorPage page;
    // Modal: the main window cannot be reached, and the caller refreshes the
    // calendar once the dialog has closed.
    page.locksNavigation = false;
    page.refreshAfterPost = page.refreshAfterDelete = false;
    page.prepare = [this](Change change) {
        if (change != Change::Delete) return true;
        codeToDelete_ = dbEdit2_->text();
        db_.ensureOpen(store::TableId::Task);
        if (!CodeInUse(db_.task(), codeToDelete_)) return true;
        shell_.showNotice(texts::CodeInUseNotice());
        return false;
    };
    page.started = [this](Change change) {
        if (change == Change::Add) {
            dbEdit2_->setFocus();
        } else {
            comboBox1_->setEnabled(false);
            oldCode_ = dbEdit2_->text();
        }
    };
    // An empty code or description: Valider does nothing and says nothing.
    page.checks = {[this]() -> std::optional<Refusal> {
                       if (dbEdit2_->text().trimmed().isEmpty()) return Refusal{};
                       return std::nullopt;
                   },
                   [this]() -> std::optional<Refusal> {
                       if (dbEdit1_->text().trimmed().isEmpty()) return Refusal{};
                       return std::nullopt;
                   }};
    page.beforePost = [this](Change) { newCode_ = dbEdit2_->text(); };
    page.posted = [this](Change change) {
        if (change == Change::Add) {
            accept();
            return;
        }
        comboBox1_->setEnabled(true);
        db_.ensureOpen(store::TableId::Task);
        CarryOverCode(db_.task(), oldCode_, newCode_);
        oldCode_.clear();
        fillCodeList();
    };
    page.deleteQuestion = [this] { return texts::DeleteCodeQuestion(codeToDelete_); };
    page.afterDelete = [this](bool deleted) {
        if (deleted) fillCodeList();
    };
    editor_ = std::make_unique<editor::RecordEditor>(db_.projects(), shell_, std::move(page));
    connect(editor_.get(), &editor::RecordEditor::layoutChanged, this, &TFProject::applyCaptions);

    setObjectName(QStringLiteral("FProject"));
    setWindowTitle(texts::ProjectDialogTitle());
    setModal(true);
    setFixedSize(kClientSize);
    // The form face its places were set for: a wider face runs the labels
    // into the edits and the hint off the dialog.
    setFont(editor::FormFont());

    auto* title = new QLabel(texts::ProjectDialogTitle(), this);
    title->setObjectName(QStringLiteral("LabelTitreProjet"));
    title->setGeometry(0, 6, kClientSize.width(), 18);
    title->setAlignment(Qt::AlignHCenter);
    title->setStyleSheet(QStringLiteral("color: grey; font-weight: bold;"));

    auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, this);
        l->move(x, y);
        return l;
    };
    label(texts::CodeLabel(), 9, 32);
    dbEdit2_ = new dataaware::DbEdit(this);
    dbEdit2_->setObjectName(QStringLiteral("DBEdit2"));
    dbEdit2_->setGeometry(55, 31, 58, 21);
    dbEdit2_->setStyleSheet(kYellowEdit);
    dbEdit2_->bind(&db_.projects(), QStringLiteral("CODE"));

    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->setGeometry(136, 30, 81, 22);
    comboBox1_->setEditable(true);
    comboBox1_->setInsertPolicy(QComboBox::NoInsert);
    comboBox1_->setStyleSheet(QStringLiteral("background: white;"));
    connect(comboBox1_, &QComboBox::editTextChanged, this, &TFProject::ComboBox1Change);

    label2_ = label(texts::ChooseCodeHint(), 221, 32);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setStyleSheet(QStringLiteral("color: red;"));

    label(texts::DescriptionLabel(), 10, 67);
    dbEdit1_ = new dataaware::DbEdit(this);
    dbEdit1_->setObjectName(QStringLiteral("DBEdit1"));
    dbEdit1_->setGeometry(55, 64, 298, 21);
    dbEdit1_->setStyleSheet(kYellowEdit);
    dbEdit1_->bind(&db_.projects(), QStringLiteral("LIBELLE"));

    auto button = [this](const char* name, const QString& caption, int x,
                         void (TFProject::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 132, 100, 25);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    btnQuitProjet_ = button("BtnQuitProjet", texts::Quit(), 68, &TFProject::BtnQuitProjetClick);
    btnAddProjet_ = button("BtnAddProjet", texts::Add(), 193, &TFProject::BtnAddProjetClick);
    btnModifProjet_ =
        button("BtnModifProjet", texts::Modify(), 193, &TFProject::BtnModifProjetClick);
    btnDelProjet_ = button("BtnDelProjet", texts::Delete(), 193, &TFProject::BtnDelProjetClick);
}

TFProject::~TFProject() = default;

void TFProject::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormActivate();
}

void TFProject::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kPaleYellow);
    // A silver shadow of 2 pixels under a maroon frame of 2 pixels.
    p.fillRect(QRect(4, height() - 2, width() - 4, 2), QColor(192, 192, 192));
    p.fillRect(QRect(width() - 2, 4, 2, height() - 4), QColor(192, 192, 192));
    QPen frame(kMaroon, 2);
    frame.setJoinStyle(Qt::MiterJoin);
    p.setPen(frame);
    p.drawRect(QRect(1, 1, width() - 4, height() - 4));
}

void TFProject::FormActivate() {
    store::Dataset& projects = db_.projects();
    db_.ensureOpen(store::TableId::Projects);
    if (!projects.isEditing()) projects.setReadOnly(true);
    oldCode_.clear();
    const bool choosing = tag_ == ModeModify || tag_ == ModeDelete;
    dbEdit2_->show();
    comboBox1_->setVisible(choosing);
    label2_->setVisible(choosing);
    btnAddProjet_->setVisible(tag_ == ModeAdd);
    btnModifProjet_->setVisible(tag_ == ModeModify);
    btnDelProjet_->setVisible(tag_ == ModeDelete);
    applyCaptions();
    if (choosing) fillCodeList();
}

// The action buttons show their mode's caption or "Valider"; which of them
// is shown is the mode's, not the editor's.
void TFProject::applyCaptions() {
    const editor::EditorLayout l = editor_->layout();
    btnAddProjet_->setText(l.addCaption);
    btnModifProjet_->setText(l.modifyCaption);
}

void TFProject::fillCodeList() {
    QSignalBlocker quiet(comboBox1_);
    comboBox1_->clear();
    db_.projects().forEach(
        [this](const store::RecordView& r) { comboBox1_->addItem(r.text(u"CODE")); });
    comboBox1_->setEnabled(true);
    comboBox1_->setCurrentIndex(-1);
    comboBox1_->setEditText(QString());
}

void TFProject::ComboBox1Change(const QString& text) {
    store::Dataset& projects = db_.projects();
    if (!projects.isOpen() || projects.isEditing()) return;
    projects.locate({QStringLiteral("CODE")}, {text});
}

void TFProject::BtnAddProjetClick() { editor_->press(editor::EditorButton::Add); }

void TFProject::BtnModifProjetClick() { editor_->press(editor::EditorButton::Modify); }

void TFProject::BtnDelProjetClick() { editor_->press(editor::EditorButton::Delete); }

void TFProject::BtnQuitProjetClick() {
    editor_->abandon();
    if (db_.projects().isOpen()) db_.projects().setReadOnly(true);
    oldCode_.clear();
    QDialog::reject();
}

void TFProject::reject() { BtnQuitProjetClick(); }

}  // namespace velmora::tasks
