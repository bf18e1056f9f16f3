#pragma once

// The address book page PBook: one contact at a time in bound edits, its
// notes in rich text with the formatting toolbar ToolBarBook, its photo, the
// chooser ComboBoxBook and the five buttons. The book never empties: the
// last contact cannot be deleted.

#include <QWidget>
#include <functional>
#include <memory>

#include "common/page.h"
#include "editor/logic/record_editor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextCharFormat;
class QToolBar;
class QToolButton;

namespace velmora {
struct AppContext;
namespace editor {
class RecordEditorBar;
}
namespace dataaware {
class DbEdit;
class DbRichMemo;
}  // namespace dataaware
}  // namespace velmora

namespace velmora::records {

class PhotoPicture;

class BookPage : public QWidget, public Page {
    Q_OBJECT
public:
    explicit BookPage(AppContext& context, QWidget* parent = nullptr);
    ~BookPage() override;

    // The page was turned to ("Carnet d'adresses"); the shell has opened the
    // table.
    void enter(int) override { ImageAdresseBookClick(); }
    void ImageAdresseBookClick();
    // The chooser rebuilt from the table: after it is opened, after every
    // post and every delete.
    void DbfBookAfterOpen();
    void ComboBoxBookChange();
    // The five buttons: `sender` is the pressed one.
    void BtnAddBookClick(QObject* sender);
    void photobookClick();
    // Image12 (web) and Image13 (e-mail).
    void Image12Click(QObject* sender);
    void RxDbMemoBookURLClick(const QString& url);
    void ToolButtonBoldClick();
    void ToolButtonItalicClick();
    void ToolButtonUnderlineClick();
    void ToolButtonLeftClick(QObject* sender);  // the three alignment buttons
    void ToolButtonListClick();
    void RxDbMemoBookSelectionChange();

    // The picture dialog: (parent, folder, filter) -> the chosen file or
    // empty. Tests put their own choice in.
    using PictureChooser =
        std::function<QString(QWidget* parent, const QString& folder, const QString& filter)>;
    void setPictureChooser(PictureChooser chooser) { chooser_ = std::move(chooser); }
    // The filter in the dialog's form, one entry per description.
    static QString DialogFilter();

    editor::RecordEditor& recordEditor() const { return *editor_; }
    QString chosenPhoto() const;  // Editphoto

private:
    void buildFields();
    void buildNotes();
    void buildPhoto();
    void buildButtons();
    editor::RecordEditorPage editorPage();
    void applyLayout();
    void showCurrentPicture();
    void syncChooser();
    void storePhoto(editor::Change change);
    void setStyle(const std::function<void(QTextCharFormat&)>& style);

    AppContext& ctx_;
    std::unique_ptr<editor::RecordEditor> editor_;
    PictureChooser chooser_;
    bool toolbarGuard_ = false;
    QString photoError_;  // of the last Valider's copy

    QList<dataaware::DbEdit*> edits_;
    dataaware::DbRichMemo* memo_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QToolButton* bold_ = nullptr;
    QToolButton* italic_ = nullptr;
    QToolButton* underline_ = nullptr;
    QToolButton* left_ = nullptr;
    QToolButton* center_ = nullptr;
    QToolButton* right_ = nullptr;
    QToolButton* list_ = nullptr;
    PhotoPicture* photo_ = nullptr;
    QLabel* label9_ = nullptr;
    QLineEdit* editPhoto_ = nullptr;
    QComboBox* chooserBox_ = nullptr;
    QToolButton* web_ = nullptr;
    QToolButton* mail_ = nullptr;
    editor::RecordEditorBar* bar_ = nullptr;
    QPushButton* delImage_ = nullptr;
};

}  // namespace velmora::records
