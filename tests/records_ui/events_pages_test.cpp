// The four pages of the events page through their named controls: feasts
// and birthdays with their stored date, periodic events with the N check,
// purchases and loans, and what each change shows on the calendar pages.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>

#include "app/ui/picture_button_widget.h"
#include "controls/db_date_edit_widget.h"
#include "controls/db_grid_widget.h"
#include "records/ui/feasts_page.h"
#include "records/ui/lines_page.h"
#include "records/ui/periodic_page.h"
#include "records_fixture.h"

namespace velmora::testing {
namespace {

using editor::EditorState;

class EventsPagesTest : public RecordsUiTest {
protected:
    void openEvents(int subPage) {
        form->show();
        form->showPage(PageIndex::Events, subPage);
    }
    // JOUR MOIS ANNEE LIBELLE FLAG of every live feast on disk.
    QStringList feastsOnDisk() const {
        QStringList out;
        for (const QStringList& r : onDisk(QStringLiteral("fetes.dbf"))) out << r.join(u'|');
        return out;
    }
    QStringList linesOnDisk(const char* file) const {
        QStringList out;
        for (const QStringList& r : onDisk(QString::fromLatin1(file))) out << r.join(u'|');
        return out;
    }
    void typeDate(const QString& text) {
        auto* date = child<QLineEdit>(QStringLiteral("EsDateEditFetes"));
        date->clear();
        type(QStringLiteral("EsDateEditFetes"), text);
    }
    // A feast of today put straight into the table, seen only after a
    // calendar refresh.
    void plantFeastOfToday() {
        addRecord(store::TableId::Fetes, {{QStringLiteral("JOUR"), QStringLiteral("15")},
                                          {QStringLiteral("MOIS"), QStringLiteral("mars")},
                                          {QStringLiteral("LIBELLE"), QStringLiteral("Planté")},
                                          {QStringLiteral("FLAG"), false}});
        ASSERT_FALSE(todoMentions(QStringLiteral("Planté")));
    }
    editor::EditorState stateOf(const char* pageName) const {
        auto* page = form->findChild<records::ListPage*>(QString::fromLatin1(pageName));
        return page ? page->recordEditor().state() : EditorState::Browsing;
    }
};

TEST_F(EventsPagesTest, ABirthdayIsStoredAsDayMonthNameYearAndFlag) {
    openEvents(0);
    click(QStringLiteral("BtnAddfetes"));
    ASSERT_TRUE(shown(QStringLiteral("PanelFetes")));
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("DBCheckBoxFetes"))->isChecked());
    EXPECT_TRUE(navigationLocked());
    type(QStringLiteral("DBEditFetesLibel"), QStringLiteral("Anniversaire de Léa"));
    typeDate(QStringLiteral("05/03/1990"));
    click(QStringLiteral("BtnAddfetes"));
    EXPECT_EQ(feastsOnDisk(), QStringList{QStringLiteral("5|mars|1990|Anniversaire de Léa|true")});
    EXPECT_FALSE(shown(QStringLiteral("PanelFetes")));
    EXPECT_FALSE(navigationLocked());

    click(QStringLiteral("BtnAddfetes"));
    type(QStringLiteral("DBEditFetesLibel"), QStringLiteral("Fête des pères"));
    typeDate(QStringLiteral("21/06/2026"));
    click(QStringLiteral("DBCheckBoxFetes"));
    click(QStringLiteral("BtnAddfetes"));
    EXPECT_EQ(feastsOnDisk().last(), QStringLiteral("21|juin||Fête des pères|false"));
}

TEST_F(EventsPagesTest, AnEmptyDateOnlyBeepsAndKeepsTheEntryOpen) {
    openEvents(0);
    click(QStringLiteral("BtnAddfetes"));
    typeDate(QString());
    click(QStringLiteral("BtnAddfetes"));
    EXPECT_EQ(stateOf("FeastsPage"), EditorState::Adding);
    EXPECT_TRUE(feastsOnDisk().isEmpty());
    EXPECT_TRUE(responder->boxes.isEmpty());
    EXPECT_TRUE(responder->alerts.empty());
    click(QStringLiteral("BtnQuitFetes"));
    EXPECT_TRUE(feastsOnDisk().isEmpty());
}

TEST_F(EventsPagesTest, AFeastOfTodayShowsOnTheTodayPageAtOnce) {
    openEvents(0);
    click(QStringLiteral("BtnAddfetes"));
    type(QStringLiteral("DBEditFetesLibel"), QStringLiteral("Fête de Louise"));
    typeDate(QStringLiteral("15/03/2026"));
    click(QStringLiteral("DBCheckBoxFetes"));
    click(QStringLiteral("BtnAddfetes"));
    EXPECT_TRUE(todoMentions(QStringLiteral("Fête de Louise")));
    // Deleted: gone from the Today page as well.
    click(QStringLiteral("BtnDelFetes"));
    ASSERT_EQ(responder->alerts.size(), 1u);
    EXPECT_EQ(responder->alerts[0].text, QStringLiteral("  Supprimer ?"));
    EXPECT_TRUE(feastsOnDisk().isEmpty());
    EXPECT_FALSE(todoMentions(QStringLiteral("Fête de Louise")));
    EXPECT_FALSE(shown(QStringLiteral("BtnModifFetes")));
    EXPECT_FALSE(shown(QStringLiteral("BtnDelFetes")));
}

TEST_F(EventsPagesTest, EntriesThatCannotBeDatedStillOpenForModification) {
    // A recurring 29 February, and a month name of another language.
    addRecord(store::TableId::Fetes, {{QStringLiteral("JOUR"), QStringLiteral("29")},
                                      {QStringLiteral("MOIS"), QStringLiteral("février")},
                                      {QStringLiteral("LIBELLE"), QStringLiteral("Bissextile")},
                                      {QStringLiteral("FLAG"), false}});
    addRecord(store::TableId::Fetes, {{QStringLiteral("JOUR"), QStringLiteral("5")},
                                      {QStringLiteral("MOIS"), QStringLiteral("March")},
                                      {QStringLiteral("LIBELLE"), QStringLiteral("Importé")},
                                      {QStringLiteral("FLAG"), false}});
    openEvents(0);
    form->database().fetes().first();
    click(QStringLiteral("BtnModifFetes"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("EsDateEditFetes"))->text(),
              QStringLiteral("29/02/2028"));
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("DBCheckBoxFetes"))->isChecked());
    click(QStringLiteral("BtnModifFetes"));  // unchanged: still without a year
    EXPECT_EQ(feastsOnDisk().first(), QStringLiteral("29|février||Bissextile|false"));

    form->database().fetes().last();
    click(QStringLiteral("BtnModifFetes"));
    EXPECT_EQ(stateOf("FeastsPage"), EditorState::Modifying);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("EsDateEditFetes"))->text(), QString());
    click(QStringLiteral("BtnModifFetes"));  // no date: a beep
    EXPECT_EQ(stateOf("FeastsPage"), EditorState::Modifying);
    typeDate(QStringLiteral("05/03"));
    click(QStringLiteral("BtnModifFetes"));
    EXPECT_EQ(feastsOnDisk().last(), QStringLiteral("5|mars||Importé|false"));
}

TEST_F(EventsPagesTest, ThePeriodicNIsCheckedAndStoredOnlyForItsRule) {
    openEvents(1);
    click(QStringLiteral("BtnAddPeriod"));
    ASSERT_TRUE(shown(QStringLiteral("PanelPeriod")));
    EXPECT_FALSE(shown(QStringLiteral("EditEvtNieme")));
    type(QStringLiteral("DBEditLibPeriod"), QStringLiteral("Argent de poche"));
    auto* rule = child<QComboBox>(QStringLiteral("RxDBComboBoxPeriod"));
    ASSERT_EQ(rule->count(), 13);
    rule->setCurrentIndex(11);
    EXPECT_TRUE(shown(QStringLiteral("EditEvtNieme")));
    EXPECT_TRUE(shown(QStringLiteral("LabelPeriod")));
    auto* n = child<QLineEdit>(QStringLiteral("EditEvtNieme"));
    for (const char* refused : {"0", "32", "", "ab"}) {
        n->clear();
        type(QStringLiteral("EditEvtNieme"), QString::fromLatin1(refused));
        click(QStringLiteral("BtnAddPeriod"));
        EXPECT_EQ(stateOf("PeriodicPage"), EditorState::Adding) << refused;
        EXPECT_TRUE(linesOnDisk("periodic.dbf").isEmpty()) << refused;
    }
    n->clear();
    type(QStringLiteral("EditEvtNieme"), QStringLiteral("15"));
    click(QStringLiteral("BtnAddPeriod"));
    EXPECT_EQ(linesOnDisk("periodic.dbf"),
              QStringList{QStringLiteral("Chaque Nième jour du mois|Argent de poche|15")});
    EXPECT_TRUE(todoMentions(QStringLiteral("Argent de poche")));  // today is the 15th

    // Modified to another rule: N goes.
    click(QStringLiteral("BtnModifPeriod"));
    EXPECT_EQ(n->text(), QStringLiteral("15"));
    EXPECT_TRUE(shown(QStringLiteral("EditEvtNieme")));
    rule->setCurrentIndex(0);
    EXPECT_FALSE(shown(QStringLiteral("EditEvtNieme")));
    click(QStringLiteral("BtnModifPeriod"));
    EXPECT_EQ(linesOnDisk("periodic.dbf"),
              QStringList{QStringLiteral("Chaque lundi|Argent de poche|")});
    EXPECT_FALSE(todoMentions(QStringLiteral("Argent de poche")));  // a Sunday
    click(QStringLiteral("BtnDelPeriod"));
    EXPECT_EQ(responder->alerts.back().text, QStringLiteral("  Supprimer cet événement ?    "));
    EXPECT_TRUE(linesOnDisk("periodic.dbf").isEmpty());
}

TEST_F(EventsPagesTest, PurchasesShowOnTheTodayPageAtOnceLoansChangeNoCalendarPage) {
    plantFeastOfToday();
    openEvents(3);
    click(QStringLiteral("BtnAddPrets"));
    type(QStringLiteral("DBEditPrets"), QStringLiteral("Livre prêté à Tom"));
    click(QStringLiteral("BtnAddPrets"));
    EXPECT_EQ(linesOnDisk("prets.dbf"), QStringList{QStringLiteral("Livre prêté à Tom")});
    EXPECT_FALSE(todoMentions(QStringLiteral("Planté")));  // no calendar refresh

    click(QStringLiteral("BtnAchats"));  // the picture button of the events page
    EXPECT_EQ(form->eventsNotebook()->currentWidget()->objectName(), QStringLiteral("PAchats"));
    click(QStringLiteral("BtnAddAchats"));
    type(QStringLiteral("DBEditAchats"), QStringLiteral("Cahier"));
    click(QStringLiteral("BtnAddAchats"));
    EXPECT_EQ(linesOnDisk("achats.dbf"), QStringList{QStringLiteral("Cahier")});
    EXPECT_TRUE(todoMentions(QStringLiteral("Planté")));  // the calendar refresh ran
    form->showPage(PageIndex::Today);
    click(QStringLiteral("BtnToBuy"));
    auto* toBuy = child<dataaware::DbGrid>(QStringLiteral("MemoToBuy"));
    ASSERT_EQ(toBuy->model()->rowCount(), 1);
    EXPECT_EQ(toBuy->model()->index(0, 0).data().toString(), QStringLiteral("Cahier"));
}

TEST_F(EventsPagesTest, LinesPagesAbandonAndDeleteTheLastLine) {
    openEvents(2);
    click(QStringLiteral("BtnAddAchats"));
    click(QStringLiteral("BtnQuitAchats"));
    EXPECT_TRUE(linesOnDisk("achats.dbf").isEmpty());
    EXPECT_FALSE(shown(QStringLiteral("BtnModifAchats")));
    click(QStringLiteral("BtnAddAchats"));
    click(QStringLiteral("BtnAddAchats"));  // an empty line is stored as such
    EXPECT_EQ(linesOnDisk("achats.dbf"), QStringList{QString()});
    ASSERT_TRUE(shown(QStringLiteral("BtnDelAchats")));
    responder->answers = {false};
    click(QStringLiteral("BtnDelAchats"));
    EXPECT_EQ(linesOnDisk("achats.dbf").size(), 1);
    click(QStringLiteral("BtnDelAchats"));
    EXPECT_EQ(responder->alerts.back().text, QStringLiteral("Supprimer ?"));
    EXPECT_TRUE(linesOnDisk("achats.dbf").isEmpty());
    EXPECT_FALSE(shown(QStringLiteral("BtnModifAchats")));
    EXPECT_FALSE(shown(QStringLiteral("BtnDelAchats")));
    EXPECT_TRUE(form->database().achats().isReadOnly());
}

TEST_F(EventsPagesTest, EnteringASubPageShowsItsButtonsWhenItsTableHoldsRecords) {
    addRecord(store::TableId::Prets, {{QStringLiteral("LIBELLE"), QStringLiteral("Vélo")}});
    openEvents(0);
    EXPECT_FALSE(shown(QStringLiteral("BtnModifFetes")));
    click(QStringLiteral("BtnPrets"));
    EXPECT_EQ(form->eventsNotebook()->currentWidget()->objectName(), QStringLiteral("PEmprunts"));
    EXPECT_TRUE(shown(QStringLiteral("BtnModifPrets")));
    EXPECT_TRUE(shown(QStringLiteral("BtnDelPrets")));
    EXPECT_TRUE(form->database().prets().isReadOnly());
}

TEST_F(EventsPagesTest, TheFeastsButtonMovesWhileItCanBeUsed) {
    openEvents(2);
    auto* fetes = child<PictureButtonWidget>(QStringLiteral("BtnFetes"));
    auto* achats = child<PictureButtonWidget>(QStringLiteral("BtnAchats"));
    ASSERT_TRUE(fetes && achats);
    EXPECT_TRUE(fetes->animationTimer().isActive());
    EXPECT_FALSE(achats->animationTimer().isActive());
    const QImage before = fetes->grab().toImage();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(QMetaObject::invokeMethod(&fetes->animationTimer(), "timeout"));
    EXPECT_EQ(fetes->animationPhase(), 4);
    EXPECT_NE(fetes->grab().toImage(), before);
    // Locked by an open line, and on another page: still.
    click(QStringLiteral("BtnAddAchats"));
    EXPECT_FALSE(fetes->isEnabled());
    EXPECT_FALSE(fetes->animationTimer().isActive());
    click(QStringLiteral("BtnQuitAchats"));
    EXPECT_TRUE(fetes->animationTimer().isActive());
    form->showPage(PageIndex::Today);
    EXPECT_FALSE(fetes->animationTimer().isActive());
}

}  // namespace
}  // namespace velmora::testing
