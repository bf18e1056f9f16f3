#include "school/ui/subjects_page.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "common/app_context.h"
#include "common/shell.h"
#include "controls/db_edit_widget.h"
#include "controls/db_rich_memo_widget.h"
#include "editor/ui/record_editor_bar_widget.h"
#include "platform/images/image_list.h"
#include "school/logic/school_texts.h"
#include "school/logic/subjects.h"
#include "school/ui/school_form.h"
#include "store/database.h"

namespace velmora::school {

namespace {
const QString kNom = QStringLiteral("NOM");
const QString kYellow = QStringLiteral("background: yellow;");
}  // namespace

SubjectsPage::SubjectsPage(AppContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("SubjectsPage"));
    setFixedSize(768, 472);
    setFont(FormFont());
    store::Dataset* matieres = &ctx_.db.matieres();
    editor_ = std::make_unique<editor::RecordEditor>(*matieres, ctx_.shell, editorPage());

    PageTitle(texts::kSubjectsTitle, this);

    FormLabel(QStringLiteral("Matière :  "), this, 20, 44);
    matiere_ = new dataaware::DbEdit(this);
    matiere_->setObjectName(QStringLiteral("DBEditMatiere"));
    matiere_->setGeometry(100, 40, 260, 21);
    matiere_->setStyleSheet(kYellow);
    matiere_->bind(matieres, kNom);

    error_ = ErrorLabel("Labelerrmatiere", this);
    error_->setGeometry(372, 40, 300, 21);

    FormLabel(QStringLiteral("Professeur : "), this, 20, 74);
    prof_ = new dataaware::DbEdit(this);
    prof_->setObjectName(QStringLiteral("DBEditProf"));
    prof_->setGeometry(100, 70, 200, 21);
    prof_->setStyleSheet(kYellow);
    prof_->bind(matieres, QStringLiteral("PROF"));

    FormLabel(QStringLiteral("Notes : "), this, 20, 104);
    auto* rounded = new QFrame(this);
    rounded->setObjectName(QStringLiteral("PanelNotesMatiere"));
    rounded->setGeometry(96, 100, 650, 290);
    rounded->setStyleSheet(
        QStringLiteral("#PanelNotesMatiere { background: yellow; border: 1px solid #b0a000; "
                       "border-radius: 12px; }"));
    notes_ = new dataaware::DbRichMemo(rounded);
    notes_->setObjectName(QStringLiteral("RxDBRichEditMemoMatiere"));
    notes_->setGeometry(10, 10, 630, 270);
    notes_->bind(matieres, QStringLiteral("NOTA"));
    notes_->setLinkOpener([this](const QString& url) {
        RxDBRichEditMemoMatiereURLClick(url);
        return true;
    });

    toolBar_ = new QWidget(this);
    toolBar_->setObjectName(QStringLiteral("ToolBarMatieres"));
    toolBar_->setGeometry(96, 398, 4 * 30, 28);
    const struct {
        const char* name;
        QString hint;
        int image;
        void (store::Dataset::*move)();
    } moves[] = {
        {"ToolButtonPremier", QStringLiteral("Premier"), kImgFirstPage, &store::Dataset::first},
        {"ToolButtonPrecedent", QStringLiteral("Précédent"), kImgPreviousPage,
         &store::Dataset::prior},
        {"ToolButtonSuivant", QStringLiteral("Suivant"), kImgNextPage, &store::Dataset::next},
        {"ToolButtonDernier", QStringLiteral("Dernier"), kImgLastPage, &store::Dataset::last}};
    int x = 0;
    for (const auto& m : moves) {
        auto* b = new QToolButton(toolBar_);
        b->setObjectName(QString::fromLatin1(m.name));
        b->setToolTip(m.hint);
        b->setIcon(ImageListIcon(m.image));
        b->setGeometry(x, 0, 28, 28);
        x += 30;
        const auto move = m.move;
        connect(b, &QToolButton::clicked, this, [this, matieres, move] {
            if (editor_->isEditing() || !matieres->isOpen()) return;
            (matieres->*move)();
        });
    }

    bar_ = new editor::RecordEditorBar(
        *editor_,
        {QStringLiteral("BtnAddMatiere"), QStringLiteral("BtnModifMatiere"),
         QStringLiteral("BtnDelMatiere"), QStringLiteral("BtnQuitMatiere")},
        {}, this);
    bar_->move(96, 436);
    bar_->setRefusalLabel(error_);
    bar_->setClickHandler([this](QObject* sender) { BtnAddMatiereClick(sender); });
    connect(editor_.get(), &editor::RecordEditor::layoutChanged, this, &SubjectsPage::applyLayout);
    editor_->update();
}

SubjectsPage::~SubjectsPage() = default;

void SubjectsPage::enter(int) { MatieresscolairesClick(); }

void SubjectsPage::MatieresscolairesClick() {
    store::Database& db = ctx_.db;
    db.EnsureTablesOpen(4);
    if (!editor_->isEditing())
        for (auto id : {store::TableId::Horaires, store::TableId::Holidays,
                        store::TableId::Resultats, store::TableId::Matieres})
            if (!db.table(id).isEditing()) db.table(id).setReadOnly(true);
    editor_->update();
}

void SubjectsPage::BtnAddMatiereClick(QObject* sender) { bar_->press(sender); }

void SubjectsPage::RxDBRichEditMemoMatiereURLClick(const QString& url) {
    if (!url.isEmpty()) ctx_.shell.openLink(url);  // a refusal or a failure says nothing
}

editor::RecordEditorPage SubjectsPage::editorPage() {
    using editor::Change;
    editor::RecordEditorPage page;
    page.prepare = [this](Change change) {
        ctx_.db.EnsureTablesOpen(4);
        oldName_ = change == Change::Modify ? ctx_.db.matieres().text(kNom) : QString();
        return true;
    };
    page.started = [this](Change) { matiere_->setFocus(); };
    page.checks = {[this]() -> std::optional<editor::Refusal> {
        store::Dataset& m = ctx_.db.matieres();
        // The record being modified is itself no duplicate; a new one has no number yet.
        const QString why = SubjectNameRefusal(m, m.text(kNom), m.recNo());
        if (why.isEmpty()) return std::nullopt;
        return editor::Refusal{why};
    }};
    page.beforePost = [this](Change) {
        store::Dataset& m = ctx_.db.matieres();
        const QString name = m.text(kNom);
        if (name.trimmed() != name) m.setValue(kNom, name.trimmed());
    };
    page.posted = [this](Change change) {
        if (change == Change::Modify && !oldName_.isEmpty())
            RenameSubject(ctx_.db, oldName_, ctx_.db.matieres().text(kNom));
        oldName_.clear();
    };
    page.abandoned = [this] { oldName_.clear(); };
    page.deleteQuestion = [] { return texts::kDeleteSubject; };
    // The subject is the current record: its classes and marks go first, then
    // the record itself (the editor deletes it), never one found by name.
    page.cascade = [this] {
        store::Dataset& m = ctx_.db.matieres();
        const int subject = m.recNo();
        DeleteSubjectRows(ctx_.db, m.text(kNom));
        return subject > 0 && (m.recNo() == subject || m.moveToRecNo(subject));
    };
    return page;
}

void SubjectsPage::applyLayout() {
    toolBar_->setVisible(!editor_->isEditing() && editor_->layout().modifyShown);
}

}  // namespace velmora::school
