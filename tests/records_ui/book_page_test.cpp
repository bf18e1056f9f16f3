// The address book page through its named controls: the five buttons and
// their rules, the photo stored on "Valider", the chooser, the links and
// the formatting toolbar of the notes.
#include "records/ui/book_page.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include "common/error.h"
#include "controls/db_rich_memo_widget.h"
#include "platform/richtext/rtf.h"
#include "records/ui/photo_picture_widget.h"
#include "records_fixture.h"
#include "support/full_disk.h"

namespace velmora::testing {
namespace {

using editor::EditorState;

class BookPageTest : public RecordsUiTest {
protected:
    records::BookPage* book() const { return form->findChild<records::BookPage*>(); }
    void openBook() {
        form->show();
        click(QStringLiteral("ImageAdresseBook"));
    }
    // The picture dialog answers `path`.
    void willChoose(const QString& path) {
        book()->setPictureChooser(
            [path](QWidget*, const QString&, const QString&) { return path; });
    }
    void choosePicture(const QString& path) {
        willChoose(path);
        click(QStringLiteral("photobook"));
    }
    // PRENOM NOM PHOTO of every live contact on disk.
    QStringList contactsOnDisk() const {
        QStringList out;
        for (const QStringList& r : onDisk(QStringLiteral("book.DBF")))
            out << r.at(0) + QLatin1Char(' ') + r.at(1) + QLatin1Char(' ') + r.at(8);
        return out;
    }
    QString shownPicture() const {
        return child<records::PhotoPicture>(QStringLiteral("photobook"))->shownFile();
    }
    dataaware::DbRichMemo* memo() const {
        return child<dataaware::DbRichMemo>(QStringLiteral("RxDbMemoBook"));
    }
};

TEST_F(BookPageTest, AContactAddedWithoutAPhotoStoresThePlaceholder) {
    openBook();
    EXPECT_TRUE(shown(QStringLiteral("BtnAddBook")));
    EXPECT_FALSE(shown(QStringLiteral("BtnModifBook")));
    EXPECT_FALSE(shown(QStringLiteral("ToolBarBook")));
    EXPECT_EQ(child<QComboBox>(QStringLiteral("ComboBoxBook"))->currentText(),
              QStringLiteral("Choisir"));
    click(QStringLiteral("BtnAddBook"));
    EXPECT_EQ(caption(QStringLiteral("BtnAddBook")), QStringLiteral("Valider"));
    EXPECT_TRUE(shown(QStringLiteral("ToolBarBook")));
    EXPECT_TRUE(shown(QStringLiteral("Label9")));
    EXPECT_FALSE(shown(QStringLiteral("ComboBoxBook")));
    EXPECT_TRUE(navigationLocked());
    type(QStringLiteral("DBEdit1"), QStringLiteral("Zoé"));
    type(QStringLiteral("DBEdit2"), QStringLiteral("Martin"));
    click(QStringLiteral("BtnAddBook"));
    EXPECT_EQ(contactsOnDisk(), QStringList{QStringLiteral("Zoé Martin empty.jpg")});
    EXPECT_EQ(book()->recordEditor().state(), EditorState::Browsing);
    EXPECT_FALSE(navigationLocked());
    EXPECT_FALSE(shown(QStringLiteral("ToolBarBook")));
    EXPECT_FALSE(shown(QStringLiteral("Label9")));
    EXPECT_EQ(child<QComboBox>(QStringLiteral("ComboBoxBook"))->currentText(),
              QStringLiteral("1: Zoé Martin"));
    EXPECT_EQ(shownPicture(), photos + QStringLiteral("/empty.jpg"));
    // One contact: the book cannot be emptied.
    EXPECT_TRUE(shown(QStringLiteral("BtnModifBook")));
    EXPECT_FALSE(shown(QStringLiteral("BtnDelBook")));
    EXPECT_EQ(photoFiles(), QStringList{QStringLiteral("empty.jpg")});
}

TEST_F(BookPageTest, AbandoningAnAdditionLeavesNoBlankContact) {
    addContact(QStringLiteral("Anne"), QStringLiteral("Petit"));
    openBook();
    click(QStringLiteral("BtnAddBook"));
    type(QStringLiteral("DBEdit1"), QStringLiteral("Paul"));
    click(QStringLiteral("BtnQuitBook"));
    EXPECT_EQ(contactsOnDisk(), QStringList{QStringLiteral("Anne Petit ")});
    EXPECT_TRUE(shown(QStringLiteral("ComboBoxBook")));
    EXPECT_EQ(child<QComboBox>(QStringLiteral("ComboBoxBook"))->currentText(),
              QStringLiteral("1: Anne Petit"));
    EXPECT_FALSE(navigationLocked());
}

TEST_F(BookPageTest, APictureOfThePhotosFolderIsNamedAndNotCopied) {
    writeFile(photos + QStringLiteral("/anna.jpg"), "anna's picture");
    addContact(QStringLiteral("Anna"), QStringLiteral("Roux"), QStringLiteral("empty.jpg"));
    openBook();
    click(QStringLiteral("BtnModifBook"));
    EXPECT_TRUE(shown(QStringLiteral("BtnDelImageBook")));
    // The folder as the dialog may spell it: a doubled separator.
    choosePicture(folder.path() + QStringLiteral("/photos//anna.jpg"));
    click(QStringLiteral("BtnModifBook"));
    EXPECT_EQ(contactsOnDisk(), QStringList{QStringLiteral("Anna Roux anna.jpg")});
    EXPECT_EQ(readFile(photos + QStringLiteral("/anna.jpg")), QByteArray("anna's picture"));
    EXPECT_EQ(photoFiles(), (QStringList{QStringLiteral("anna.jpg"), QStringLiteral("empty.jpg")}));
    EXPECT_EQ(shownPicture(), photos + QStringLiteral("/anna.jpg"));
}

TEST_F(BookPageTest, PicturesOfTheSameNameAreKeptApart) {
    writeFile(elsewhere + QStringLiteral("/photo.jpg"), "first");
    openBook();
    click(QStringLiteral("BtnAddBook"));
    choosePicture(elsewhere + QStringLiteral("/photo.jpg"));
    click(QStringLiteral("BtnAddBook"));
    writeFile(elsewhere + QStringLiteral("/photo.jpg"), "second");
    click(QStringLiteral("BtnAddBook"));
    choosePicture(elsewhere + QStringLiteral("/photo.jpg"));
    click(QStringLiteral("BtnAddBook"));
    EXPECT_EQ(contactsOnDisk(),
              (QStringList{QStringLiteral("  photo.jpg"), QStringLiteral("  photo (2).jpg")}));
    EXPECT_EQ(readFile(photos + QStringLiteral("/photo.jpg")), QByteArray("first"));
    EXPECT_EQ(readFile(photos + QStringLiteral("/photo (2).jpg")), QByteArray("second"));
    EXPECT_TRUE(responder->boxes.isEmpty());
}

TEST_F(BookPageTest, RemovingThePictureStoresThePlaceholderAndKeepsTheFile) {
    writeFile(photos + QStringLiteral("/anna.jpg"), "anna");
    addContact(QStringLiteral("Anna"), QStringLiteral("Roux"), QStringLiteral("anna.jpg"));
    openBook();
    EXPECT_FALSE(shown(QStringLiteral("BtnDelImageBook")));
    click(QStringLiteral("BtnModifBook"));
    ASSERT_TRUE(shown(QStringLiteral("BtnDelImageBook")));
    EXPECT_EQ(child(QStringLiteral("BtnDelImageBook"))->toolTip(),
              QStringLiteral("Supprimer l'image"));
    click(QStringLiteral("BtnDelImageBook"));
    EXPECT_EQ(shownPicture(), QString());
    EXPECT_FALSE(shown(QStringLiteral("Label9")));
    click(QStringLiteral("BtnModifBook"));
    EXPECT_EQ(contactsOnDisk(), QStringList{QStringLiteral("Anna Roux empty.jpg")});
    EXPECT_EQ(photoFiles(), (QStringList{QStringLiteral("anna.jpg"), QStringLiteral("empty.jpg")}));
    EXPECT_FALSE(shown(QStringLiteral("BtnDelImageBook")));
}

TEST_F(BookPageTest, AFailedCopyKeepsTheOldPhotoAndStillEndsTheModification) {
    writeFile(photos + QStringLiteral("/anna.jpg"), "anna");
    addContact(QStringLiteral("Anna"), QStringLiteral("Roux"), QStringLiteral("anna.jpg"));
    openBook();
    click(QStringLiteral("BtnModifBook"));
    type(QStringLiteral("DBEdit2"), QStringLiteral("-Petit"));
    const QString gone = elsewhere + QStringLiteral("/gone.jpg");  // removed after the dialog
    choosePicture(gone);
    click(QStringLiteral("BtnModifBook"));
    EXPECT_EQ(contactsOnDisk(), QStringList{QStringLiteral("Anna Roux-Petit anna.jpg")});
    EXPECT_EQ(responder->boxes, QStringList{QStringLiteral("Cannot open file ") + gone});
    EXPECT_EQ(book()->recordEditor().state(), EditorState::Browsing);
    EXPECT_FALSE(navigationLocked());
    EXPECT_FALSE(shown(QStringLiteral("ToolBarBook")));
    EXPECT_TRUE(form->database().book().isReadOnly());
    EXPECT_EQ(readFile(photos + QStringLiteral("/anna.jpg")), QByteArray("anna"));
    EXPECT_EQ(shownPicture(), photos + QStringLiteral("/anna.jpg"));
}

TEST_F(BookPageTest, AContactTheTableRefusesKeepsItsCopiedPhotoForTheNextValider) {
    writeFile(elsewhere + QStringLiteral("/tom.jpg"), "tom");
    openBook();
    click(QStringLiteral("BtnAddBook"));
    type(QStringLiteral("DBEdit1"), QStringLiteral("Tom"));
    choosePicture(elsewhere + QStringLiteral("/tom.jpg"));
    {
        // The new record cannot be written; the small photo can.
        const FileSizeLimit full(QFileInfo(folder.dataPath() + QStringLiteral("book.DBF")).size());
        EXPECT_THROW(book()->recordEditor().press(editor::EditorButton::Add), Error);
    }
    EXPECT_EQ(book()->recordEditor().state(), EditorState::Adding);
    EXPECT_TRUE(contactsOnDisk().isEmpty());
    click(QStringLiteral("BtnAddBook"));
    EXPECT_EQ(contactsOnDisk(), QStringList{QStringLiteral("Tom  tom.jpg")});
    EXPECT_EQ(photoFiles(), (QStringList{QStringLiteral("empty.jpg"), QStringLiteral("tom.jpg")}));
}

TEST_F(BookPageTest, TheLastContactCannotBeDeleted) {
    addContact(QStringLiteral("Anne"), QStringLiteral("Petit"));
    addContact(QStringLiteral("Paul"), QStringLiteral("Roux"));
    openBook();
    ASSERT_TRUE(shown(QStringLiteral("BtnDelBook")));
    click(QStringLiteral("BtnDelBook"));
    ASSERT_EQ(responder->alerts.size(), 1u);
    EXPECT_EQ(responder->alerts[0].text, QStringLiteral("   Supprimer ? "));
    EXPECT_EQ(contactsOnDisk().size(), 1);
    EXPECT_FALSE(shown(QStringLiteral("BtnDelBook")));
    EXPECT_TRUE(shown(QStringLiteral("BtnModifBook")));
    // Reached anyway, the button does nothing.
    book()->BtnAddBookClick(child(QStringLiteral("BtnDelBook")));
    EXPECT_EQ(responder->alerts.size(), 1u);
    EXPECT_EQ(contactsOnDisk().size(), 1);
}

TEST_F(BookPageTest, TheChooserListsContactsAsTextAndMovesToTheChosenOne) {
    for (int i = 1; i <= 10; ++i)
        addContact(QStringLiteral("P%1").arg(i), QStringLiteral("N%1").arg(i));
    openBook();
    auto* chooser = child<QComboBox>(QStringLiteral("ComboBoxBook"));
    ASSERT_EQ(chooser->count(), 10);
    EXPECT_EQ(chooser->itemText(0), QStringLiteral("1: P1 N1"));
    EXPECT_EQ(chooser->itemText(1), QStringLiteral("10: P10 N10"));
    EXPECT_EQ(chooser->itemText(2), QStringLiteral("2: P2 N2"));
    const int ten = chooser->findText(QStringLiteral("10: P10 N10"));
    chooser->setCurrentIndex(ten);
    emit chooser->activated(ten);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("DBEdit1"))->text(), QStringLiteral("P10"));
    // A typed text that names no contact moves nothing.
    chooser->setEditText(QStringLiteral("Martin"));
    emit chooser->activated(-1);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("DBEdit1"))->text(), QStringLiteral("P10"));
    EXPECT_EQ(chooser->currentText(), QStringLiteral("10: P10 N10"));
    // While a contact is modified the chooser is shown but cannot move.
    click(QStringLiteral("BtnModifBook"));
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_FALSE(chooser->isEnabled());
}

TEST_F(BookPageTest, WebAndMailPicturesOpenOnlyWhatTheFieldsHold) {
    addRecord(store::TableId::Book, {{QStringLiteral("PRENOM"), QStringLiteral("Anne")},
                                     {QStringLiteral("WEB"), QStringLiteral("www.exemple.fr")}});
    addRecord(store::TableId::Book, {{QStringLiteral("PRENOM"), QStringLiteral("Paul")},
                                     {QStringLiteral("WEB"), QStringLiteral("javascript:alert(1)")},
                                     {QStringLiteral("MAIL"), QStringLiteral("paul@exemple.fr")}});
    openBook();
    form->database().book().first();
    click(QStringLiteral("Image13"));  // no e-mail address
    click(QStringLiteral("Image12"));
    form->database().book().last();
    click(QStringLiteral("Image12"));  // refused
    click(QStringLiteral("Image13"));
    // A link clicked in the notes goes the same way.
    emit memo()->linkClicked(QStringLiteral("file:///etc/passwd"));
    emit memo()->linkClicked(QStringLiteral("https://www.exemple.fr/notes"));
    EXPECT_EQ(links.opened, (QStringList{QStringLiteral("http://www.exemple.fr"),
                                         QStringLiteral("mailto:paul@exemple.fr"),
                                         QStringLiteral("https://www.exemple.fr/notes")}));
}

TEST_F(BookPageTest, BoldGoesOnTheSelectionOnlyAndTheButtonsFollowTheCursor) {
    addContact(QStringLiteral("Anne"), QStringLiteral("Petit"));
    openBook();
    click(QStringLiteral("BtnModifBook"));
    memo()->setFocus();
    memo()->setPlainText(QStringLiteral("Bonjour tout le monde\nAu centre"));
    QTextCursor c(memo()->document());
    c.setPosition(0);
    c.setPosition(7, QTextCursor::KeepAnchor);
    memo()->setTextCursor(c);
    click(QStringLiteral("ToolButtonBold"));
    QTextCursor second(memo()->document()->findBlockByNumber(1));
    memo()->setTextCursor(second);
    click(QStringLiteral("ToolButtonCenter"));
    click(QStringLiteral("BtnModifBook"));

    QTextDocument stored;
    richtext::ReadMemo(form->database().book().text(u"NOTES"), stored);
    const QTextBlock first = stored.firstBlock();
    ASSERT_EQ(first.text(), QStringLiteral("Bonjour tout le monde"));
    auto boldAt = [&](int position) {
        QTextCursor at(&stored);
        at.setPosition(first.position() + position + 1);
        return at.charFormat().fontWeight() >= QFont::Bold;
    };
    EXPECT_TRUE(boldAt(0));
    EXPECT_TRUE(boldAt(6));
    EXPECT_FALSE(boldAt(8));
    EXPECT_EQ(stored.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);

    // Into the centred paragraph: only the centre button is down.
    click(QStringLiteral("BtnModifBook"));
    memo()->setTextCursor(QTextCursor(memo()->document()->findBlockByNumber(1)));
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("ToolButtonCenter"))->isChecked());
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("ToolButtonLeft"))->isChecked());
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("ToolButtonright"))->isChecked());
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("ToolButtonBold"))->isChecked());
    QTextCursor inBold(memo()->document());
    inBold.setPosition(3);
    memo()->setTextCursor(inBold);
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("ToolButtonBold"))->isChecked());
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("ToolButtonLeft"))->isChecked());
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("ToolButtonCenter"))->isChecked());

    // A new contact's empty notes: the buttons follow the note shown, not the last one.
    memo()->setTextCursor(QTextCursor(memo()->document()->findBlockByNumber(1)));
    ASSERT_TRUE(child<QToolButton>(QStringLiteral("ToolButtonCenter"))->isChecked());
    click(QStringLiteral("BtnQuitBook"));
    click(QStringLiteral("BtnAddBook"));
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("ToolButtonCenter"))->isChecked());
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("ToolButtonLeft"))->isChecked());
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("ToolButtonBold"))->isChecked());
}

TEST_F(BookPageTest, ThePictureDialogOpensInThePhotosFolderWithTheFilter) {
    openBook();
    click(QStringLiteral("BtnAddBook"));
    QString folderSeen, filterSeen;
    book()->setPictureChooser([&](QWidget*, const QString& f, const QString& filter) {
        folderSeen = f;
        filterSeen = filter;
        return QString();
    });
    click(QStringLiteral("photobook"));
    EXPECT_EQ(folderSeen, photos);
    EXPECT_TRUE(filterSeen.startsWith(
        QStringLiteral("Tout (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;Fichier image JPEG (*.jpg)")));
    EXPECT_EQ(filterSeen.count(QStringLiteral(";;")), 6);
    EXPECT_EQ(book()->chosenPhoto(), QString());
    // Outside an edit the picture is not clickable.
    click(QStringLiteral("BtnQuitBook"));
    folderSeen.clear();
    QTest::mouseClick(child(QStringLiteral("photobook")), Qt::LeftButton);
    EXPECT_EQ(folderSeen, QString());
}

}  // namespace
}  // namespace velmora::testing
