#include "records/ui/book_page.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>

#include "common/app_context.h"
#include "common/error.h"
#include "common/run_state.h"
#include "common/shell.h"
#include "controls/db_edit_widget.h"
#include "controls/db_rich_memo_widget.h"
#include "controls/refusal.h"
#include "editor/ui/form_face.h"
#include "editor/ui/record_editor_bar_widget.h"
#include "records/logic/contact_chooser.h"
#include "records/logic/photos.h"
#include "records/logic/records_texts.h"
#include "records/ui/book_pictures.h"
#include "records/ui/photo_picture_widget.h"
#include "store/database.h"

namespace velmora::records {

namespace {

const QString kAqua = QStringLiteral("background: aqua;");
constexpr QColor kNotesBackground(240, 251, 255);
constexpr int kLabelX = 8;
constexpr int kEditX = 84;
constexpr int kRow = 27;

QString DefaultChooser(QWidget* parent, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

}  // namespace

BookPage::BookPage(AppContext& context, QWidget* parent)
    : QWidget(parent), ctx_(context), chooser_(DefaultChooser) {
    setObjectName(QStringLiteral("BookPage"));
    setFixedSize(768, 472);
    setFont(editor::FormFont());
    editor_ = std::make_unique<editor::RecordEditor>(ctx_.db.book(), ctx_.shell, editorPage());
    buildFields();
    buildNotes();
    buildPhoto();
    buildButtons();
    connect(editor_.get(), &editor::RecordEditor::layoutChanged, this, &BookPage::applyLayout);
    // A move of the cursor (the chooser, a deletion) shows that contact.
    connect(&ctx_.db.book(), &store::Dataset::recordChanged, this, [this] {
        if (editor_->isEditing() || ctx_.db.book().isEditing()) return;
        showCurrentPicture();
        syncChooser();
    });
    applyLayout();
}

BookPage::~BookPage() = default;

// --- construction ---------------------------------------------------------------

void BookPage::buildFields() {
    store::Dataset* book = &ctx_.db.book();
    auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, this);
        l->adjustSize();
        l->setGeometry(x, y, l->width(), 21);  // level with its edit's text
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    auto edit = [this, book](const char* name, const char* field, int x, int y, int w) {
        auto* e = new dataaware::DbEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, w, 21);
        e->bind(book, QString::fromLatin1(field));
        edits_ << e;
        return e;
    };
    int y = 8;
    label(texts::FirstNameLabel(), kLabelX, y);
    edit("DBEdit1", "PRENOM", kEditX, y, 200);
    label(texts::LastNameLabel(), 300, y);
    edit("DBEdit2", "NOM", 300 + 60, y, 220);
    y += kRow;
    label(texts::AddressLabel(), kLabelX, y);
    edit("DBEdit3", "ADRESSE", kEditX, y, 496);
    y += kRow;
    label(texts::PostcodeLabel(), kLabelX, y);
    edit("DBEdit4", "CP", kEditX, y, 70);
    label(texts::TownLabel(), 170, y);
    edit("DBEdit5", "VILLE", 220, y, 360);
    y += kRow;
    label(texts::PhoneLabel(), kLabelX, y);
    edit("DBEdit6", "TEL", kEditX, y, 130);
    label(texts::MobileLabel(), 226, y);
    edit("DBEdit7", "PORTABLE", 290, y, 130);
    label(texts::FaxLabel(), 430, y);
    edit("DBEdit8", "FAX", 460, y, 120);
    y += kRow;
    label(texts::WebLabel(), kLabelX, y);
    edit("DBEditBookURL", "WEB", kEditX, y, 466);
    y += kRow;
    label(texts::MailLabel(), kLabelX, y);
    edit("DBEditBookMail", "MAIL", kEditX, y, 466);

    auto picture = [this](const char* name, const QIcon& icon, const QString& hint, int top) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(icon);
        b->setIconSize(QSize(20, 20));
        b->setAutoRaise(true);
        b->setToolTip(hint);
        b->setCursor(Qt::PointingHandCursor);
        b->setGeometry(kEditX + 470, top - 2, 26, 25);
        connect(b, &QToolButton::clicked, this, [this, b] { Image12Click(b); });
        return b;
    };
    web_ = picture("Image12", WebPicture(), texts::HintWeb(), 8 + 4 * kRow);
    mail_ = picture("Image13", MailPicture(), texts::HintMail(), 8 + 5 * kRow);
}

void BookPage::buildNotes() {
    const int top = 8 + 6 * kRow + 2;
    auto* notes = new QLabel(texts::NotesLabel(), this);
    notes->setGeometry(kLabelX, top + 6, kEditX - kLabelX - 4, 16);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBarBook"));
    toolBar_->setGeometry(kEditX, top, 496, 28);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // What the edit actions do: on the focused edit, or on the notes.
    enum class EditKind { Cut, Copy, Paste };
    auto editAction = [this](const char* name, const QString& text, const QString& hint,
                             const char* key, EditKind kind) {
        auto* a = new QAction(text, toolBar_);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        a->setShortcut(QKeySequence(QString::fromLatin1(key)));
        // The keys work in the edits themselves; the toolbar only shows them.
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, [this, kind] {
            if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                if (kind == EditKind::Cut) line->cut();
                if (kind == EditKind::Copy) line->copy();
                if (kind == EditKind::Paste) line->paste();
                return;
            }
            if (kind == EditKind::Cut) memo_->cut();
            if (kind == EditKind::Copy) memo_->copy();
            if (kind == EditKind::Paste) memo_->paste();
        });
        toolBar_->addAction(a);
        if (auto* b = qobject_cast<QToolButton*>(toolBar_->widgetForAction(a))) {
            b->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            b->setFocusPolicy(Qt::NoFocus);
        }
    };
    editAction("EditCut1", texts::Cut(), texts::HintCut(), "Ctrl+X", EditKind::Cut);
    editAction("EditCopy1", texts::Copy(), texts::HintCopy(), "Ctrl+C", EditKind::Copy);
    editAction("EditPaste1", texts::Paste(), texts::HintPaste(), "Ctrl+V", EditKind::Paste);
    toolBar_->addSeparator();
    auto check = [this](const char* name, const QString& glyph, const QString& hint) {
        auto* b = new QToolButton(toolBar_);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(glyph);
        b->setToolTip(hint);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(24, 22);
        toolBar_->addWidget(b);
        return b;
    };
    bold_ = check("ToolButtonBold", QStringLiteral("G"), texts::HintBold());
    QFont f = bold_->font();
    f.setBold(true);
    bold_->setFont(f);
    italic_ = check("ToolButtonItalic", QStringLiteral("I"), texts::HintItalic());
    f = italic_->font();
    f.setItalic(true);
    italic_->setFont(f);
    underline_ = check("ToolButtonUnderline", QStringLiteral("S"), texts::HintUnderline());
    f = underline_->font();
    f.setUnderline(true);
    underline_->setFont(f);
    toolBar_->addSeparator();
    left_ = check("ToolButtonLeft", QString(), texts::HintLeft());
    left_->setIcon(AlignPicture(Qt::AlignLeft));
    center_ = check("ToolButtonCenter", QString(), texts::HintCenter());
    center_->setIcon(AlignPicture(Qt::AlignHCenter));
    right_ = check("ToolButtonright", QString(), texts::HintRight());
    right_->setIcon(AlignPicture(Qt::AlignRight));
    toolBar_->addSeparator();
    list_ = check("ToolButtonList", QString(), texts::HintList());
    list_->setIcon(BulletsPicture());
    connect(bold_, &QToolButton::clicked, this, &BookPage::ToolButtonBoldClick);
    connect(italic_, &QToolButton::clicked, this, &BookPage::ToolButtonItalicClick);
    connect(underline_, &QToolButton::clicked, this, &BookPage::ToolButtonUnderlineClick);
    for (QToolButton* b : {left_, center_, right_})
        connect(b, &QToolButton::clicked, this, [this, b] { ToolButtonLeftClick(b); });
    connect(list_, &QToolButton::clicked, this, &BookPage::ToolButtonListClick);

    memo_ = new dataaware::DbRichMemo(this);
    memo_->setObjectName(QStringLiteral("RxDbMemoBook"));
    memo_->setGeometry(kEditX, top + 30, 496, 440 - (top + 30) - 6);
    QPalette pale = memo_->palette();
    pale.setColor(QPalette::Base, kNotesBackground);
    memo_->setPalette(pale);
    memo_->setTabChangesFocus(false);  // a tab is typed into the notes
    memo_->bind(&ctx_.db.book(), QStringLiteral("NOTES"));
    memo_->setLinkOpener([this](const QString&) { return true; });
    connect(memo_, &dataaware::DbRichMemo::linkClicked, this, &BookPage::RxDbMemoBookURLClick);
    connect(memo_, &QTextEdit::selectionChanged, this, &BookPage::RxDbMemoBookSelectionChange);
    connect(memo_, &QTextEdit::cursorPositionChanged, this, &BookPage::RxDbMemoBookSelectionChange);
    // Another note shown (a move, a new contact) moves no cursor: follow it too.
    connect(memo_, &QTextEdit::textChanged, this, &BookPage::RxDbMemoBookSelectionChange);
}

void BookPage::buildPhoto() {
    photo_ = new PhotoPicture(this);
    photo_->setObjectName(QStringLiteral("photobook"));
    photo_->setGeometry(600, 8, 156, 176);
    connect(photo_, &PhotoPicture::clicked, this, &BookPage::photobookClick);
    label9_ = new QLabel(texts::ClickForPhoto(), photo_);
    label9_->setObjectName(QStringLiteral("Label9"));
    label9_->setGeometry(2, 56, photo_->width() - 4, 3 * label9_->fontMetrics().height() + 8);
    label9_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label9_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label9_->setStyleSheet(QStringLiteral("color: #2f8f3a; background: rgba(255,255,255,170);"));
    label9_->hide();

    editPhoto_ = new QLineEdit(this);
    editPhoto_->setObjectName(QStringLiteral("Editphoto"));
    editPhoto_->hide();

    chooserBox_ = new QComboBox(this);
    chooserBox_->setObjectName(QStringLiteral("ComboBoxBook"));
    chooserBox_->setEditable(true);
    chooserBox_->setInsertPolicy(QComboBox::NoInsert);
    chooserBox_->setMaxVisibleItems(20);
    chooserBox_->setStyleSheet(kAqua);
    chooserBox_->setGeometry(600, 192, 156, 22);
    chooserBox_->setEditText(texts::ChooserStart());
    connect(chooserBox_, &QComboBox::activated, this, [this] { ComboBoxBookChange(); });
    connect(chooserBox_->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { ComboBoxBookChange(); });
}

void BookPage::buildButtons() {
    bar_ =
        new editor::RecordEditorBar(*editor_,
                                    {QStringLiteral("BtnAddBook"), QStringLiteral("BtnModifBook"),
                                     QStringLiteral("BtnDelBook"), QStringLiteral("BtnQuitBook")},
                                    {}, this);
    bar_->move(kEditX, 442);
    bar_->setClickHandler([this](QObject* sender) { BtnAddBookClick(sender); });
    bar_->button(editor::EditorButton::Delete)->setToolTip(texts::HintDeleteContact());
    delImage_ = new QPushButton(texts::DeleteImage(), this);
    delImage_->setObjectName(QStringLiteral("BtnDelImageBook"));
    delImage_->setToolTip(texts::HintDeleteImage());
    delImage_->setAutoDefault(false);
    delImage_->setGeometry(630, 222, 96, 24);
    delImage_->hide();
    connect(delImage_, &QPushButton::clicked, this, [this] { BtnAddBookClick(delImage_); });
}

// --- the record editor ------------------------------------------------------------

editor::RecordEditorPage BookPage::editorPage() {
    using editor::Change;
    editor::RecordEditorPage page;
    page.canDelete = [this] { return ctx_.db.book().recordCount() >= 2; };
    page.started = [this](Change change) {
        editPhoto_->clear();
        photoError_.clear();
        label9_->show();
        if (change == Change::Add) photo_->clearPicture();
        delImage_->setVisible(change == Change::Modify && !ctx_.db.book().text(u"PHOTO").isEmpty());
        edits_.first()->setFocus();
    };
    page.beforePost = [this](Change change) { storePhoto(change); };
    page.posted = [this](Change) {
        DbfBookAfterOpen();
        showCurrentPicture();
        if (!photoError_.isEmpty()) dataaware::ShowRefusal(this, photoError_);
    };
    page.abandoned = [this] {
        showCurrentPicture();
        syncChooser();
    };
    page.deleteQuestion = [] { return texts::DeleteContactAsk(); };
    page.afterDelete = [this](bool) {
        DbfBookAfterOpen();
        showCurrentPicture();
    };
    // Contacts show on no calendar page.
    page.refreshAfterPost = page.refreshAfterDelete = false;
    return page;
}

void BookPage::storePhoto(editor::Change change) {
    store::Dataset& book = ctx_.db.book();
    const bool adding = change == editor::Change::Add;
    const QString folder = ctx_.state.photosFolder;
    const auto fits = [&book](const QString& name) {
        return book.refusal(u"PHOTO", name).isEmpty();
    };
    try {
        const PhotoPlan plan = PlanPhoto(editPhoto_->text(), adding, folder, fits);
        if (const auto name = CarryOut(plan, folder)) {
            book.setValue(u"PHOTO", *name);
            // Copied: a second Valider (the first refused by the table)
            // names the copy instead of copying again.
            if (plan.action == PhotoPlan::Action::Copy)
                editPhoto_->setText(QDir(folder).filePath(*name));
        }
    } catch (const Error& e) {
        // The contact is stored all the same, with the photo it had.
        photoError_ = e.message();
        if (adding) book.setValue(u"PHOTO", NoPhotoName());
    }
}

void BookPage::applyLayout() {
    const editor::EditorState state = editor_->state();
    const bool editing = state != editor::EditorState::Browsing;
    photo_->setClickable(editing);
    toolBar_->setVisible(editing);
    chooserBox_->setVisible(state != editor::EditorState::Adding);
    // Choosing another contact would end the modification behind its back.
    chooserBox_->setEnabled(!editing);
    if (!editing) {
        label9_->hide();
        delImage_->hide();
        editPhoto_->clear();
    }
}

void BookPage::BtnAddBookClick(QObject* sender) {
    label9_->hide();
    if (sender == delImage_) {
        if (editor_->state() != editor::EditorState::Modifying) return;
        photo_->clearPicture();
        editPhoto_->setText(ctx_.state.photosFolder + QLatin1Char('/') + NoPhotoName());
        return;
    }
    bar_->press(sender);
}

// --- entering, the chooser, the picture --------------------------------------------

void BookPage::ImageAdresseBookClick() {
    toolbarGuard_ = false;
    DbfBookAfterOpen();
    showCurrentPicture();
    editor_->update();
}

void BookPage::DbfBookAfterOpen() {
    const store::Dataset& book = ctx_.db.book();
    const Chooser c = BuildChooser(book);
    chooserBox_->blockSignals(true);
    chooserBox_->clear();
    chooserBox_->addItems(c.items);
    chooserBox_->setCurrentIndex(c.items.indexOf(c.current));
    chooserBox_->setEditText(c.current.isEmpty() ? texts::ChooserStart() : c.current);
    chooserBox_->blockSignals(false);
}

void BookPage::syncChooser() {
    const store::Dataset& book = ctx_.db.book();
    if (!book.isOpen() || book.isEmpty() || book.isEditing()) return;
    const QString item = ChooserItem(ContactNumber(book), book.text(u"PRENOM"), book.text(u"NOM"));
    chooserBox_->blockSignals(true);
    const int index = chooserBox_->findText(item);
    if (index >= 0) chooserBox_->setCurrentIndex(index);
    chooserBox_->setEditText(item);
    chooserBox_->blockSignals(false);
}

void BookPage::ComboBoxBookChange() {
    store::Dataset& book = ctx_.db.book();
    if (editor_->isEditing() || !book.isOpen()) return;
    const auto number = ContactNumberOf(chooserBox_->currentText());
    if (!number || (*number != ContactNumber(book) && !MoveToContact(book, *number))) {
        // Not a contact of the book: the chooser shows the current one again.
        QApplication::beep();
        syncChooser();
        return;
    }
    showCurrentPicture();
    syncChooser();
}

void BookPage::showCurrentPicture() {
    const store::Dataset& book = ctx_.db.book();
    if (!book.isOpen() || book.isEmpty()) {
        photo_->clearPicture();
        return;
    }
    photo_->showFile(PhotoToShow(ctx_.state.photosFolder, book.text(u"PHOTO")));
}

void BookPage::photobookClick() {
    if (!editor_->isEditing()) return;
    const QString chosen = chooser_(this, ctx_.state.photosFolder, DialogFilter());
    if (chosen.isEmpty()) return;
    photo_->showFile(chosen);
    editPhoto_->setText(chosen);
}

QString BookPage::DialogFilter() {
    // "description|patterns|..." into the dialog's "description (patterns);;...".
    const QStringList parts = texts::PictureFilter().split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        const qsizetype open = description.indexOf(QLatin1Char('('));
        if (open > 0) description = description.left(open).trimmed();
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

QString BookPage::chosenPhoto() const { return editPhoto_->text(); }

// --- links --------------------------------------------------------------------------

void BookPage::Image12Click(QObject* sender) {
    const store::Dataset& book = ctx_.db.book();
    if (!book.isOpen()) return;
    if (sender == mail_) {
        const QString mail = book.text(u"MAIL").trimmed();
        if (!mail.isEmpty()) ctx_.shell.openLink(QStringLiteral("mailto:") + mail);
    } else if (sender == web_) {
        const QString web = book.text(u"WEB").trimmed();
        if (!web.isEmpty()) ctx_.shell.openLink(web);
    }
}

void BookPage::RxDbMemoBookURLClick(const QString& url) {
    if (!url.isEmpty()) ctx_.shell.openLink(url);
}

// --- formatting ---------------------------------------------------------------------

void BookPage::setStyle(const std::function<void(QTextCharFormat&)>& style) {
    QTextCharFormat format;
    style(format);
    // On the selection when there is one, otherwise on what is typed next.
    memo_->mergeCurrentCharFormat(format);
}

void BookPage::ToolButtonBoldClick() {
    if (toolbarGuard_) return;
    const bool down = bold_->isChecked();
    setStyle([down](QTextCharFormat& f) { f.setFontWeight(down ? QFont::Bold : QFont::Normal); });
}

void BookPage::ToolButtonItalicClick() {
    if (toolbarGuard_) return;
    const bool down = italic_->isChecked();
    setStyle([down](QTextCharFormat& f) { f.setFontItalic(down); });
}

void BookPage::ToolButtonUnderlineClick() {
    if (toolbarGuard_) return;
    const bool down = underline_->isChecked();
    setStyle([down](QTextCharFormat& f) { f.setFontUnderline(down); });
}

void BookPage::ToolButtonLeftClick(QObject* sender) {
    if (toolbarGuard_) return;
    Qt::Alignment alignment = Qt::AlignLeft;
    if (sender == center_) alignment = Qt::AlignHCenter;
    if (sender == right_) alignment = Qt::AlignRight;
    memo_->setAlignment(alignment);
    RxDbMemoBookSelectionChange();
}

void BookPage::ToolButtonListClick() {
    if (toolbarGuard_) return;
    QTextCursor cursor = memo_->textCursor();
    cursor.beginEditBlock();
    if (list_->isChecked()) {
        if (!cursor.currentList()) cursor.createList(QTextListFormat::ListDisc);
    } else {
        const QTextDocument* doc = memo_->document();
        QTextBlock block = doc->findBlock(cursor.selectionStart());
        const QTextBlock end = doc->findBlock(cursor.selectionEnd());
        for (;;) {
            if (QTextList* list = block.textList()) {
                list->remove(block);
                QTextCursor c(block);
                QTextBlockFormat format = c.blockFormat();
                format.setIndent(0);
                c.setBlockFormat(format);
            }
            if (block == end || !block.isValid()) break;
            block = block.next();
        }
    }
    cursor.endEditBlock();
}

void BookPage::RxDbMemoBookSelectionChange() {
    const bool guard = std::exchange(toolbarGuard_, true);
    const QTextCharFormat format = memo_->currentCharFormat();
    bold_->setChecked(format.fontWeight() >= QFont::Bold);
    italic_->setChecked(format.fontItalic());
    underline_->setChecked(format.fontUnderline());
    const QTextCursor cursor = memo_->textCursor();
    list_->setChecked(cursor.currentList() != nullptr);
    // Exactly the button of the paragraph's alignment; none for justified.
    const Qt::Alignment alignment =
        cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    left_->setChecked(alignment == Qt::AlignLeft || alignment == 0);
    center_->setChecked(alignment == Qt::AlignHCenter);
    right_->setChecked(alignment == Qt::AlignRight);
    toolbarGuard_ = guard;
}

}  // namespace velmora::records
