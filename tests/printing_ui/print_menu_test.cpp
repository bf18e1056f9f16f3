// The print menu in the real main window: its items, the empty-table
// messages, a report shown in the preview, a broken template, the day
// report's dialog.

#include "printing/ui/print_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

#include "app_ui/shell_fixture.h"
#include "exchange/logic/exchange_texts.h"
#include "exchange/logic/ical_module.h"
#include "printing/logic/print_reports.h"
#include "printing/ui/day_report_dialog.h"
#include "printing/ui/preview_widget.h"
#include "printing/ui/preview_window.h"
#include "store/database.h"

namespace velmora::printing {
namespace {

class PrintMenuTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        menu = form->printing();
        menu->showMessage = [this](const QString& m) { messages << m; };
        menu->showPreview = [this] {
            ++previews;
            shownTexts.clear();
            for (const report::PreparedPage& page : menu->preview()->preview()->report().pages)
                shownTexts << report::PageText(page);
        };
    }
    void trigger(const char* name) {
        QAction* action = form->printMenu()->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    void add(store::TableId id, QStringView field, const QString& value) {
        store::Dataset& t = form->database().table(id);
        form->database().ensureOpen(id);
        t.setReadOnly(false);
        t.append();
        t.setValue(field, value);
        t.post();
        t.setReadOnly(true);
    }
    // One task stored straight in the table; DEBUT and FIN left blank when empty.
    void addTask(QDate date, const QString& start, const QString& end, const QString& text,
                 const QString& priority) {
        store::Dataset& task = form->database().task();
        form->database().EnsureTablesOpen(1);
        task.setReadOnly(false);
        task.append();
        task.setValue(u"DATE", date);
        if (!start.isEmpty()) task.setValue(u"DEBUT", start);
        if (!end.isEmpty()) task.setValue(u"FIN", end);
        task.setValue(u"LIBELLE", text);
        task.setValue(u"PRIORITE", priority);
        task.post();
        task.setReadOnly(true);
    }

    PrintMenu* menu = nullptr;
    QStringList messages;
    int previews = 0;
    QStringList shownTexts;
};

TEST_F(PrintMenuTest, MenuHoldsTheTenItemsInOrderThenTheAgendaExport) {
    QMenu* m = form->printMenu();
    EXPECT_EQ(m->objectName(), u"PopupMenuprint"_qs);
    QStringList names, captions;
    for (QAction* a : m->actions()) {
        names << a->objectName();
        captions << a->text();
    }
    EXPECT_EQ(names, (QStringList{u"Matieresscolaires1"_qs, u"Resultatsscolairesprint"_qs,
                                  u"Horairesscolairesprint"_qs, u"Carnetdadressesprint"_qs,
                                  u"AchatsPrint"_qs, u"PretsPrint"_qs, u"fetesprint"_qs,
                                  u"PeriodPrint"_qs, u"PlanningPrint"_qs, u"AujourdhuiPrint"_qs,
                                  QString(), u"ExporterAgendaIcal"_qs}));
    EXPECT_TRUE(m->actions().at(10)->isSeparator());
    EXPECT_EQ(captions.at(11), u"Exporter l'agenda (iCalendar)…"_qs);
    EXPECT_EQ(captions.at(3), u"Carnet d'adresses"_qs);
    EXPECT_EQ(captions.at(7), u"Evénements périodiques"_qs);
}

TEST_F(PrintMenuTest, AgendaExportWritesTheChosenFileOrSaysWhyNot) {
    add(store::TableId::Achats, u"LIBELLE", u"Cahier"_qs);  // not in an agenda
    add(store::TableId::Holidays, u"INFOS", u"Vacances"_qs);
    store::Dataset& holidays = form->database().holidays();
    holidays.setReadOnly(false);
    holidays.edit();
    holidays.setValue(u"DEBUT", QDate(2026, 12, 19));
    holidays.setValue(u"FIN", QDate(2027, 1, 3));
    holidays.post();
    holidays.setReadOnly(true);
    QTemporaryDir dir;
    QStringList asked;
    QString answer;
    menu->askExportFile = [&] {
        asked << answer;
        return answer;
    };
    trigger("ExporterAgendaIcal");  // cancelled: nothing written, nothing said
    EXPECT_TRUE(messages.isEmpty());
    answer = dir.filePath(u"mon agenda"_qs);
    trigger("ExporterAgendaIcal");
    QFile file(answer + u".ics"_qs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("BEGIN:VCALENDAR"));
    EXPECT_TRUE(text.contains("SUMMARY:Vacances\r\n"));
    EXPECT_TRUE(text.contains("DTEND;VALUE=DATE:20270104"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"L'agenda a été exporté dans"_qs))
        << qPrintable(messages[0]);
    answer = dir.filePath(u"absent/agenda.ics"_qs);
    trigger("ExporterAgendaIcal");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains(u"agenda.ics"_qs)) << qPrintable(messages[1]);
    EXPECT_EQ(asked.size(), 3);
}

TEST_F(PrintMenuTest, AgendaExportWithoutTheIcalModuleSaysSoAndWritesNothing) {
    QTemporaryDir dir;
    const QString module = dir.filePath(u"velmora-ical.so"_qs);
    exchange::SetIcalModulePath(module);
    const QString answer = dir.filePath(u"agenda.ics"_qs);
    menu->askExportFile = [&] { return answer; };
    trigger("ExporterAgendaIcal");
    exchange::SetIcalModulePath(QStringLiteral(VELMORA_ICAL_MODULE));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], exchange::texts::IcalModuleMissing(module));
    EXPECT_FALSE(QFile::exists(answer));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
    // The window runs on: the same export with the module.
    trigger("ExporterAgendaIcal");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], exchange::texts::ExportDone(answer));
    EXPECT_TRUE(QFile::exists(answer));
}

TEST_F(PrintMenuTest, EmptyTablesShowTheirMessageAndNoPreview) {
    trigger("Carnetdadressesprint");
    trigger("Horairesscolairesprint");
    trigger("Resultatsscolairesprint");
    trigger("PlanningPrint");
    EXPECT_EQ(messages, (QStringList{u"Le carnet d'adresses est vide !"_qs,
                                     u"Le répertoire des horaires scolaires est vide !"_qs,
                                     u"La liste des résultats scolaires est vide !"_qs,
                                     u"Le planning est vide !"_qs}));
    EXPECT_EQ(previews, 0);
}

TEST_F(PrintMenuTest, ReportIsShownFromItsPreparedPagesAndABrokenTemplateDropsThem) {
    add(store::TableId::Achats, u"LIBELLE", u"Cahier de brouillon"_qs);
    trigger("AchatsPrint");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].contains(u"Cahier de brouillon"_qs));

    add(store::TableId::Prets, u"LIBELLE", u"Disque prêté"_qs);
    const QString path = TemplatePath({folder.path(), {}}, u"RepPrets.frf"_qs);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("velmora-report 1\nband data height=8\nellipse x=0 y=0 w=1 h=1\n");
    f.close();
    trigger("PretsPrint");
    EXPECT_EQ(messages, QStringList{u"Modèle d'impression "_qs + path +
                                    u", ligne 3 : mot-clé inconnu « ellipse »"_qs});
    EXPECT_EQ(previews, 1);                                 // no preview opened
    EXPECT_EQ(menu->preview()->preview()->pageCount(), 0);  // the purchases are gone
}

TEST_F(PrintMenuTest, EveryTableItemShowsItsReportAndThePreviewSavesReloadsAndExportsIt) {
    add(store::TableId::Matieres, u"NOM", u"Géographie"_qs);
    add(store::TableId::Resultats, u"MATIERE", u"Géographie"_qs);
    add(store::TableId::Book, u"NOM", u"Moreau"_qs);
    add(store::TableId::Achats, u"LIBELLE", u"Gomme"_qs);
    add(store::TableId::Prets, u"LIBELLE", u"Règle prêtée"_qs);
    add(store::TableId::Fetes, u"LIBELLE", u"Fête des mères"_qs);
    add(store::TableId::Periodic, u"LIBELLE", u"Piscine"_qs);
    {
        store::Dataset& h = form->database().horaires();
        form->database().EnsureTablesOpen(4);
        h.setReadOnly(false);
        h.append();
        h.setValue(u"MATIERE", u"Géographie"_qs);
        h.setValue(u"DEBUT", u"08h00"_qs);
        h.setValue(u"FIN", u"09h00"_qs);
        h.setValue(u"JOUR", u"2"_qs);
        h.post();
        h.setReadOnly(true);
    }
    const std::pair<const char*, QStringList> items[] = {
        {"Matieresscolaires1", {u"Matières scolaires"_qs, u"Géographie"_qs}},
        {"Resultatsscolairesprint", {u"Résultats scolaires"_qs, u"Géographie"_qs, u"00,00"_qs}},
        {"Horairesscolairesprint", {u"Horaires scolaires"_qs, u"08h00-09h00 Géographie"_qs}},
        {"Carnetdadressesprint", {u"Carnet d'adresses"_qs, u"Moreau"_qs}},
        {"AchatsPrint", {u"Achats à faire"_qs, u"Gomme"_qs}},
        {"PretsPrint", {u"Prêts et emprunts"_qs, u"Règle prêtée"_qs}},
        {"fetesprint", {u"Fêtes et anniversaires"_qs, u"Fête des mères"_qs}},
        {"PeriodPrint", {u"Evénements périodiques"_qs, u"Piscine"_qs}},
    };
    QTemporaryDir dir;
    TForm9* preview = menu->preview();
    preview->showError = [this](const QString& m) { messages << m; };
    int n = 0;
    for (const auto& [name, texts] : items) {
        trigger(name);
        ASSERT_EQ(previews, ++n) << name << messages.join(u'\n').toStdString();
        for (const QString& t : texts)
            EXPECT_TRUE(shownTexts.join(u'\n').contains(t)) << name << " " << t.toStdString();
        // Saved, reloaded and exported from the preview, as its buttons do.
        const QString saved = dir.filePath(QString::fromLatin1(name));
        preview->chooseSaveFile = [&](QString* filter) {
            *filter = u"Rapport d'impression (*.vrp)"_qs;
            return saved;
        };
        preview->button(9)->click();
        preview->preview()->clear();
        preview->chooseOpenFile = [&]() -> QString { return saved + u".vrp"_qs; };
        preview->button(8)->click();
        ASSERT_GT(preview->preview()->pageCount(), 0) << name;
        EXPECT_TRUE(report::PageText(preview->preview()->report().pages[0]).contains(texts.last()));
        preview->chooseSaveFile = [&](QString* filter) {
            *filter = u"Document PDF (*.pdf)"_qs;
            return saved;
        };
        preview->button(9)->click();
        EXPECT_TRUE(QFile::exists(saved + u".pdf"_qs)) << name;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(PrintMenuTest, PlanningItemOpensTheDialogOnceTasksExist) {
    int dialogs = 0;
    menu->showPlanningDialog = [&] { ++dialogs; };
    addTask(QDate(2026, 3, 16), {}, {}, u"Réviser"_qs, u"1"_qs);
    form->database().task().close();  // closed before the click: the menu opens it
    trigger("PlanningPrint");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(dialogs, 1);
}

TEST_F(PrintMenuTest, DayDialogRefusesAnEndBeforeTheStartAndKeepsItsHours) {
    TFormprttoday* dialog = menu->dayDialog();
    EXPECT_EQ(dialog->start()->count(), 24);
    dialog->start()->setCurrentText(u"10"_qs);
    dialog->end()->setCurrentText(u"9"_qs);
    dialog->BtnPreviewClick();
    EXPECT_FALSE(dialog->error()->isHidden());
    EXPECT_EQ(dialog->error()->text(), u"Erreur: heure de fin < heure de début !"_qs);
    EXPECT_EQ(previews, 0);

    dialog->end()->setCurrentText(u"11"_qs);
    dialog->BtnPreviewClick();
    EXPECT_TRUE(dialog->error()->isHidden());
    ASSERT_EQ(previews, 1);
    const QString text = shownTexts.join(u'\n');
    EXPECT_TRUE(text.contains(u"10h"_qs) && text.contains(u"11h"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"12h"_qs));
    EXPECT_TRUE(text.contains(u"dimanche 15 mars 2026"_qs)) << text.toStdString();
    // The same dialog, with its hours, at the next opening.
    EXPECT_EQ(menu->dayDialog()->start()->currentText(), u"10"_qs);
}

TEST_F(PrintMenuTest, DayReportPrintsTheShownDayNotToday) {
    addTask(QDate(2026, 3, 20), u"10h00"_qs, u"10h30"_qs, u"Oral d'anglais"_qs, u"0"_qs);
    form->state().shownDay = QDateTime(QDate(2026, 3, 20), QTime(0, 0));
    TFormprttoday* dialog = menu->dayDialog();
    dialog->start()->setCurrentText(u"10"_qs);
    dialog->end()->setCurrentText(u"10"_qs);
    dialog->BtnPreviewClick();
    ASSERT_EQ(previews, 1);
    const QString text = shownTexts.join(u'\n');
    EXPECT_TRUE(text.contains(u"vendredi 20 mars 2026"_qs)) << text.toStdString();
    EXPECT_EQ(text.count(u"Oral d'anglais"_qs), 2);  // 10h00 and 10h15
    // Its first quarter carries the task's icon, the others none.
    const auto& items = menu->preview()->preview()->report().pages[0].items;
    std::vector<bool> icons;
    for (const report::Item& item : items)
        if (const auto* i = std::get_if<report::ImageItem>(&item))
            icons.push_back(!i->image.isNull());
    EXPECT_EQ(icons, (std::vector<bool>{true, false, false, false}));
}

}  // namespace
}  // namespace velmora::printing
