#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

#include "controls/db_check_box_widget.h"
#include "controls/db_combo_box_widget.h"
#include "controls/db_date_edit_widget.h"
#include "controls/db_edit_widget.h"
#include "controls/db_memo_widget.h"
#include "controls/db_number_edit_widget.h"
#include "controls/db_rich_memo_widget.h"
#include "dataaware_fixture.h"
#include "platform/richtext/rtf.h"

namespace velmora::dataaware {
namespace {

using testing::BeginEdit;
using testing::EndSession;
using testing::MessageBoxCatcher;
using testing::NotesSchema;
using testing::RunQueuedCalls;
using testing::Tables;

void TypeChar(QWidget* w, QChar c) {
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class BoundControls : public ::testing::Test {
protected:
    Tables t;
    store::Dataset& notes = *t.notes;
};

TEST_F(BoundControls, EditShowsTheRecordAndWritesOnlyInsideASession) {
    DbEdit edit;
    edit.bind(&notes, QStringLiteral("NOM"));
    EXPECT_EQ(edit.text(), QStringLiteral("Alice"));
    EXPECT_EQ(edit.maxLength(), 10);
    notes.next();
    EXPECT_EQ(edit.text(), QStringLiteral("Bob"));

    // Browsing: typing changes neither the control nor the table.
    EXPECT_TRUE(edit.isReadOnly());
    QTest::keyClicks(&edit, QStringLiteral("xyz"));
    EXPECT_EQ(edit.text(), QStringLiteral("Bob"));
    edit.setText(QStringLiteral("code"));  // not even from code
    EXPECT_EQ(edit.text(), QStringLiteral("Bob"));

    BeginEdit(notes);
    EXPECT_FALSE(edit.isReadOnly());
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral("by"));
    EXPECT_EQ(notes.text(u"NOM"), QStringLiteral("Bobby"));
    EXPECT_EQ(t.OnDisk(NotesSchema(), 1, QStringLiteral("NOM")).toString(), QStringLiteral("Bob"));
    EndSession(notes, true);
    EXPECT_EQ(t.OnDisk(NotesSchema(), 1, QStringLiteral("NOM")).toString(),
              QStringLiteral("Bobby"));
    EXPECT_TRUE(edit.isReadOnly());
    notes.close();
    EXPECT_EQ(edit.text(), QString());
}

TEST_F(BoundControls, CancelShowsTheOldValuesAgain) {
    DbEdit edit;
    DbCheckBox box;
    DbDateEdit date;
    DbNumberEdit number;
    edit.bind(&notes, QStringLiteral("NOM"));
    box.bind(&notes, QStringLiteral("FLAG"));
    date.bind(&notes, QStringLiteral("JOUR"));
    number.bind(&notes, QStringLiteral("NOTE"));
    BeginEdit(notes);
    edit.setText(QStringLiteral("Zoé"));
    box.setChecked(false);
    date.setDate(QDate(2010, 3, 5));
    number.setValue(3.0);
    EXPECT_EQ(notes.text(u"NOM"), QStringLiteral("Zoé"));
    EXPECT_FALSE(notes.boolean(u"FLAG"));
    EXPECT_EQ(notes.date(u"JOUR"), QDate(2010, 3, 5));
    EXPECT_EQ(notes.value(u"NOTE").toDouble(), 3.0);

    EndSession(notes, false);
    EXPECT_EQ(edit.text(), QStringLiteral("Alice"));
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(date.text(), QStringLiteral("14/07/2008"));
    EXPECT_EQ(number.text(), QStringLiteral("12,50"));
    EXPECT_EQ(t.OnDisk(NotesSchema(), 0, QStringLiteral("NOM")).toString(),
              QStringLiteral("Alice"));
}

TEST_F(BoundControls, EveryControlFollowsTheCursor) {
    DbMemo memo;
    DbRichMemo rich;
    DbDateEdit date;
    DbNumberEdit number;
    DbCheckBox box;
    memo.bind(&notes, QStringLiteral("NOM"));
    rich.bind(&notes, QStringLiteral("MEMO"));
    date.bind(&notes, QStringLiteral("JOUR"));
    number.bind(&notes, QStringLiteral("NOTE"));
    box.bind(&notes, QStringLiteral("FLAG"));
    notes.next();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Bob"));
    EXPECT_EQ(rich.toPlainText(), QString());
    EXPECT_EQ(date.text(), QStringLiteral("02/01/2009"));
    EXPECT_EQ(number.text(), QStringLiteral("8,00"));
    EXPECT_FALSE(box.isChecked());
    notes.first();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Alice"));
    EXPECT_TRUE(rich.toPlainText().startsWith(QStringLiteral("Voir www.exemple.fr")));
    EXPECT_EQ(date.text(), QStringLiteral("14/07/2008"));
    EXPECT_EQ(number.text(), QStringLiteral("12,50"));
    EXPECT_TRUE(box.isChecked());
}

TEST_F(BoundControls, AnAppendedRecordShowsBlankControls) {
    DbEdit edit;
    DbDateEdit date;
    DbNumberEdit number;
    edit.bind(&notes, QStringLiteral("NOM"));
    date.bind(&notes, QStringLiteral("JOUR"));
    number.bind(&notes, QStringLiteral("NOTE"));
    notes.setReadOnly(false);
    notes.append();
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(date.text(), QString());
    EXPECT_EQ(number.text(), QString());
    QTest::keyClicks(&edit, QStringLiteral("Dan"));
    EndSession(notes, true);
    EXPECT_EQ(notes.liveCount(), 4);
    EXPECT_EQ(t.OnDisk(NotesSchema(), 3, QStringLiteral("NOM")).toString(), QStringLiteral("Dan"));
}

// A refused keystroke is refused in the edit itself: no box to catch the keys
// typed on, the text as it was (a trailing blank included), and a word why.
TEST_F(BoundControls, ARefusedKeystrokeLeavesTheTextAsTypedAndSaysWhy) {
    DbEdit edit;
    edit.bind(&notes, QStringLiteral("NOM"));
    BeginEdit(notes);
    edit.end(false);
    MessageBoxCatcher boxes;
    TypeChar(&edit, u' ');
    QSignalSpy refused(&edit, &DbEdit::refused);
    TypeChar(&edit, QChar(0x0151));  // ő has no place in cp1252
    EXPECT_TRUE(boxes.texts().isEmpty());
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0][0].toString().contains(QChar(0x0151)));
    EXPECT_EQ(edit.text(), QStringLiteral("Alice "));
    EXPECT_EQ(edit.cursorPosition(), 6);
    EXPECT_TRUE(notes.isEditing());
    TypeChar(&edit, QChar(0x00E9));  // é is fine
    EXPECT_EQ(notes.text(u"NOM"), QStringLiteral("Alice é"));

    // Past the field's width the key is refused too, and said.
    const int width = edit.maxLength();
    while (edit.text().size() < width) TypeChar(&edit, u'x');
    TypeChar(&edit, u'y');
    EXPECT_EQ(edit.text().size(), width);
    EXPECT_FALSE(edit.text().contains(u'y'));
    ASSERT_EQ(refused.size(), 2);
    EXPECT_TRUE(refused[1][0].toString().contains(QString::number(width)));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// With nobody listening, the edit says it in a tip beside itself.
TEST_F(BoundControls, ARefusalNobodyListensToShowsInATip) {
    DbEdit edit;
    edit.bind(&notes, QStringLiteral("NOM"));
    edit.show();
    BeginEdit(notes);
    edit.end(false);
    MessageBoxCatcher boxes;
    TypeChar(&edit, QChar(0x0151));
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(QToolTip::text().contains(QChar(0x0151)));
    EXPECT_EQ(edit.text(), QStringLiteral("Alice"));
}

TEST_F(BoundControls, UnknownFieldIsAnErrorAtBinding) {
    DbEdit edit;
    EXPECT_THROW(edit.bind(&notes, QStringLiteral("NOPE")), Error);
}

TEST_F(BoundControls, LabelFollowsRecordAndBuffer) {
    DbText label;
    label.bind(&notes, QStringLiteral("NOTE"));
    EXPECT_EQ(label.text(), QStringLiteral("12,50"));
    notes.last();
    EXPECT_EQ(label.text(), QString());
    notes.first();
    BeginEdit(notes);
    notes.setValue(u"NOTE", 7.25);
    EXPECT_EQ(label.text(), QStringLiteral("7,25"));
}

// A field's text is shown as it is typed, never read as markup: "a<b>c" is
// no bold "c".
TEST_F(BoundControls, LabelShowsMarkupAsPlainText) {
    BeginEdit(notes);
    notes.setValue(u"NOM", QStringLiteral("a<b>c</b>"));
    DbText label;
    label.bind(&notes, QStringLiteral("NOM"));
    QLabel plain(QStringLiteral("a<b>c</b>"));
    plain.setTextFormat(Qt::PlainText);
    for (QLabel* l : {static_cast<QLabel*>(&label), &plain}) l->resize(200, 30);
    EXPECT_EQ(label.grab().toImage(), plain.grab().toImage());
}

TEST_F(BoundControls, CheckBoxIsGreyedOutsideSessionsAndWritesInside) {
    DbCheckBox box;
    box.bind(&notes, QStringLiteral("FLAG"));
    EXPECT_TRUE(box.isChecked());
    EXPECT_FALSE(box.isEnabled());
    notes.next();
    EXPECT_FALSE(box.isChecked());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isChecked());
    BeginEdit(notes);
    EXPECT_TRUE(box.isEnabled());
    box.click();
    EXPECT_TRUE(notes.boolean(u"FLAG"));
    EndSession(notes, true);
    EXPECT_TRUE(t.OnDisk(NotesSchema(), 1, QStringLiteral("FLAG")).toBool());
}

TEST_F(BoundControls, MemoWritesTextAndPutsBackARefusal) {
    DbMemo memo;
    memo.bind(&notes, QStringLiteral("NOM"));
    EXPECT_TRUE(memo.isReadOnly());
    memo.insertPlainText(QStringLiteral("?"));  // from code, outside a session
    RunQueuedCalls();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Alice"));
    BeginEdit(notes);
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral("!"));
    EXPECT_EQ(notes.text(u"NOM"), QStringLiteral("Alice!"));
    MessageBoxCatcher boxes;
    TypeChar(&memo, QChar(0x0151));
    RunQueuedCalls();  // the refusal is shown once the document's change is over
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Alice!"));
    EXPECT_TRUE(notes.isEditing());
}

class RichMemo : public BoundControls {
protected:
    void SetUp() override {
        memo.resize(400, 200);
        memo.bind(&notes, QStringLiteral("MEMO"));
        memo.setLinkOpener([this](const QString& url) {
            opened << url;
            return true;
        });
        memo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    }
    // The middle of a character of the first paragraph, in the viewport.
    QPoint pointAt(int position) {
        QTextCursor c(memo.document());
        c.setPosition(position);
        const QRect left = memo.cursorRect(c);
        c.setPosition(position + 1);
        const QRect right = memo.cursorRect(c);
        return {(left.center().x() + right.center().x()) / 2, left.center().y()};
    }
    DbRichMemo memo;
    QStringList opened;
};

TEST_F(RichMemo, ShowsTheNoteAndOpensItsLinksOnClick) {
    const QString text = memo.toPlainText();
    EXPECT_EQ(text, QStringLiteral("Voir www.exemple.fr, ou http://a.fr/x."));
    EXPECT_TRUE(memo.isReadOnly());
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, pointAt(text.indexOf(u"exemple")));
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, pointAt(text.indexOf(u"a.fr")));
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, pointAt(1));  // plain text
    EXPECT_EQ(opened, (QStringList{QStringLiteral("http://www.exemple.fr"),
                                   QStringLiteral("http://a.fr/x")}));
}

TEST_F(RichMemo, InEditAPlainClickPlacesTheCursorAndCtrlClickOpens) {
    BeginEdit(notes);
    EXPECT_FALSE(memo.isReadOnly());
    const int at = static_cast<int>(memo.toPlainText().indexOf(u"exemple"));
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, pointAt(at));
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, Qt::ControlModifier, pointAt(at));
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://www.exemple.fr")});
}

TEST_F(RichMemo, WritesRtfWhenEditedAndNothingWhenOnlyLooked) {
    const QVariant before = notes.value(u"MEMO");
    BeginEdit(notes);
    RunQueuedCalls();  // the link highlighting runs; it must not write
    EXPECT_EQ(notes.value(u"MEMO"), before);

    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral(" Fin"));
    const QString stored = notes.text(u"MEMO");
    EXPECT_TRUE(richtext::LooksLikeRtf(stored.toLatin1()));
    EXPECT_EQ(richtext::MemoPlainText(stored).trimmed(),
              QStringLiteral("Voir www.exemple.fr, ou http://a.fr/x. Fin"));
    // The display-only link formats are not in the note.
    QTextDocument reread;
    richtext::ReadMemo(stored, reread);
    QTextCursor c(&reread);
    c.setPosition(8);
    EXPECT_FALSE(c.charFormat().fontUnderline());

    EndSession(notes, false);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Voir www.exemple.fr, ou http://a.fr/x."));
}

// A paste the reader could not open again once stored is refused at once.
TEST_F(BoundControls, RichMemoRefusesANoteTooBigToStore) {
    DbRichMemo memo;
    memo.bind(&notes, QStringLiteral("MEMO"));
    const QVariant before = notes.value(u"MEMO");
    const QString shown = memo.toPlainText();
    BeginEdit(notes);
    MessageBoxCatcher boxes;
    QTextCursor(memo.document()).insertText(QString(richtext::kMaxParagraphs, u'\n'));
    RunQueuedCalls();
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("n'est pas enregistrée")))
        << boxes.texts().first().toStdString();
    EXPECT_EQ(notes.value(u"MEMO"), before);
    EXPECT_EQ(memo.toPlainText(), shown);
    EXPECT_TRUE(notes.isEditing());
}

TEST_F(BoundControls, DateEditTakesShortYearsAndTellsBadDates) {
    DbDateEdit date;
    date.setTodayProvider([] { return QDate(2026, 12, 24); });
    date.bind(&notes, QStringLiteral("JOUR"));
    EXPECT_EQ(date.text(), QStringLiteral("14/07/2008"));
    EXPECT_TRUE(date.isReadOnly());
    // The pop-up calendar costs nothing until it is first asked for.
    EXPECT_EQ(date.findChild<QCalendarWidget*>(), nullptr);
    EXPECT_EQ(date.calendar()->locale().language(), QLocale::French);
    EXPECT_EQ(date.findChildren<QCalendarWidget*>().size(), 1);
    EXPECT_EQ(date.calendar()->firstDayOfWeek(), Qt::Monday);

    BeginEdit(notes);
    date.selectAll();
    QTest::keyClicks(&date, QStringLiteral("1/2/09"));
    EXPECT_EQ(notes.date(u"JOUR"), QDate(2009, 2, 1));
    emit date.editingFinished();
    EXPECT_EQ(date.text(), QStringLiteral("01/02/2009"));

    MessageBoxCatcher boxes;
    date.selectAll();
    QTest::keyClicks(&date, QStringLiteral("31/02/2009"));
    emit date.editingFinished();
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().value(0).contains(QStringLiteral("31/02/2009")));
    EXPECT_EQ(date.text(), QStringLiteral("01/02/2009"));
    EXPECT_EQ(notes.date(u"JOUR"), QDate(2009, 2, 1));
    EXPECT_TRUE(notes.isEditing());

    date.clear();
    emit date.textEdited(QString());
    EXPECT_FALSE(notes.value(u"JOUR").toDate().isValid());
}

TEST_F(BoundControls, DateEditOmittedYearIsThisYearWhereAsked) {
    DbDateEdit date;  // free, as the feasts page uses it
    date.setTodayProvider([] { return QDate(2026, 12, 24); });
    date.setYearOptional(true);
    QSignalSpy changed(&date, &DbDateEdit::dateChanged);
    QTest::keyClicks(&date, QStringLiteral("14/07"));
    EXPECT_EQ(date.date(), QDate(2026, 7, 14));
    emit date.editingFinished();
    EXPECT_EQ(date.text(), QStringLiteral("14/07/2026"));
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).toDate(), QDate(2026, 7, 14));
}

TEST_F(BoundControls, DateEditCalendarPickWritesTheDay) {
    DbDateEdit date;
    date.bind(&notes, QStringLiteral("JOUR"));
    date.showCalendar();  // read-only: no calendar
    EXPECT_FALSE(date.calendar()->isVisible());
    BeginEdit(notes);
    date.showCalendar();
    EXPECT_TRUE(date.calendar()->isVisible());
    EXPECT_EQ(date.calendar()->selectedDate(), QDate(2008, 7, 14));
    emit date.calendar()->clicked(QDate(2008, 7, 21));
    EXPECT_FALSE(date.calendar()->isVisible());
    EXPECT_EQ(notes.date(u"JOUR"), QDate(2008, 7, 21));
    EXPECT_EQ(date.text(), QStringLiteral("21/07/2008"));
}

TEST_F(BoundControls, NumberEditStepsWritesBlanksAndTellsRefusals) {
    DbNumberEdit number;
    number.bind(&notes, QStringLiteral("NOTE"));
    EXPECT_EQ(number.text(), QStringLiteral("12,50"));
    number.stepBy(1);  // read-only outside sessions
    EXPECT_EQ(number.text(), QStringLiteral("12,50"));

    BeginEdit(notes);
    number.stepBy(1);
    EXPECT_EQ(notes.value(u"NOTE").toDouble(), 13.5);
    QTest::keyClick(&number, Qt::Key_Down);
    EXPECT_EQ(number.text(), QStringLiteral("12,50"));
    EXPECT_EQ(notes.value(u"NOTE").toDouble(), 12.5);

    number.clear();
    EXPECT_FALSE(number.value().isValid());
    EXPECT_FALSE(notes.value(u"NOTE").isValid());  // an empty mark is stored blank

    QTest::keyClicks(&number, QStringLiteral("9,75"));
    EXPECT_EQ(notes.value(u"NOTE").toDouble(), 9.75);
    QTest::keyClicks(&number, QStringLiteral("1"));  // a third decimal is not taken
    EXPECT_EQ(number.text(), QStringLiteral("9,75"));

    MessageBoxCatcher boxes;
    number.clear();
    QTest::keyClicks(&number, QStringLiteral("12345"));  // wider than N 5.2
    EXPECT_GE(boxes.texts().size(), 1);
    EXPECT_TRUE(notes.isEditing());
    const double kept = notes.value(u"NOTE").toDouble();
    EXPECT_LT(kept, 100.0);
    EXPECT_EQ(number.value().toDouble(), kept);
}

TEST_F(BoundControls, SpinEditKeepsToItsRangeAndMayBeBlank) {
    DbSpinEdit hour;  // free, as the timetable's hour boxes
    hour.setRange(0, 23);
    hour.setIntValue(22);
    hour.stepBy(5);
    EXPECT_EQ(hour.intValue(), 23);
    hour.stepBy(-30);
    EXPECT_EQ(hour.intValue(), 0);
    hour.clear();
    EXPECT_EQ(hour.intValue(), std::nullopt);

    MessageBoxCatcher boxes;
    QTest::keyClicks(&hour, QStringLiteral("25"));
    emit hour.editingFinished();
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(hour.intValue(), 2);  // back to the last number in range
    hour.clear();
    QTest::keyClicks(&hour, QStringLiteral("8"));
    EXPECT_EQ(hour.intValue(), 8);
}

TEST_F(BoundControls, DropDownStoresValuesNotItems) {
    DbComboBox combo;
    const QStringList values{QStringLiteral("Chaque lundi"),
                             QStringLiteral("Dernier jour du mois")};
    combo.setItemsAndValues(values + QStringList{QStringLiteral(" ")}, values);
    combo.bind(&notes, QStringLiteral("PERIODE"));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_FALSE(combo.isEnabled());
    notes.next();
    EXPECT_EQ(combo.currentIndex(), 1);
    notes.next();
    EXPECT_EQ(combo.currentIndex(), 2);  // blank field: the blank item

    notes.first();
    BeginEdit(notes);
    combo.setCurrentIndex(1);
    EXPECT_EQ(notes.text(u"PERIODE"), QStringLiteral("Dernier jour du mois"));
    combo.setCurrentIndex(2);
    EXPECT_EQ(notes.text(u"PERIODE"), QString());
    EndSession(notes, false);
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(BoundControls, SuspendedControlsShowNothingUntilResumed) {
    DbEdit edit;
    edit.bind(&notes, QStringLiteral("NOM"));
    QSignalSpy repaints(&edit, &QLineEdit::textChanged);
    notes.disableControls();
    notes.setReadOnly(false);
    for (notes.first(); !notes.eof(); notes.next()) {
        notes.edit();
        notes.setValue(u"NOM", QString(notes.text(u"NOM") + u'*'));
        notes.post();
    }
    notes.first();
    notes.next();
    EXPECT_EQ(repaints.count(), 0);
    EXPECT_EQ(edit.text(), QStringLiteral("Alice"));
    notes.enableControls();
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_EQ(edit.text(), QStringLiteral("Bob*"));
}

}  // namespace
}  // namespace velmora::dataaware
