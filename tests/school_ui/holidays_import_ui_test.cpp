// "Importer des vacances (iCalendar)…" on the school holidays tab of the real
// main window: the new periods shown for confirmation, those already there
// left out, the chosen ones stored; nothing while a period is being edited.

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>

#include "exchange/logic/exchange_texts.h"
#include "exchange/logic/ical_module.h"
#include "exchange/ui/holidays_import_dialog.h"
#include "school/ui/holidays_tab.h"
#include "school_ui_fixture.h"
#include "support/data_folder.h"

namespace velmora::testing {
namespace {

class HolidaysImportUiTest : public SchoolUiTest {
protected:
    void SetUp() override {
        SchoolUiTest::SetUp();
        openSchoolPage("Planningscolaire1");
        child<QTabWidget>(QStringLiteral("OvcNotebook3"))->setCurrentIndex(1);
        tab = child<school::HolidaysTab>(QStringLiteral("Page2"));
        ASSERT_NE(tab, nullptr);
        file = folder.path() + QStringLiteral("zone_a.ics");
        QFile in(FixturePath(QStringLiteral("exchange/vacances_zone_a.ics")));
        QFile out(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        out.write(in.readAll());
        out.close();
        tab->askImportFile = [this] { return answer; };
        tab->showMessage = [this](const QString& m) { messages << m; };
        tab->confirmImport = [this](const std::vector<exchange::HolidayPeriod>& periods)
            -> std::optional<std::vector<exchange::HolidayPeriod>> {
            // The real dialog, its list read and the first period unticked.
            exchange::HolidaysImportDialog dialog(periods, tab);
            QStringList lines;
            for (int i = 0; i < dialog.list()->count(); ++i)
                lines << dialog.list()->item(i)->text();
            listed << lines;
            if (!accept) return std::nullopt;
            if (untickFirst) dialog.list()->item(0)->setCheckState(Qt::Unchecked);
            return dialog.chosen();
        };
    }
    school::HolidaysTab* tab = nullptr;
    QString file;
    QString answer;
    bool accept = true;
    QStringList messages;
    QList<QStringList> listed;
    bool untickFirst = true;
};

TEST_F(HolidaysImportUiTest, ShowsTheNewPeriodsAndStoresTheTickedOnes) {
    add(db().holidays(), {{QStringLiteral("DEBUT"), QDate(2026, 12, 19)},
                          {QStringLiteral("FIN"), QDate(2027, 1, 3)},
                          {QStringLiteral("INFOS"), QStringLiteral("Noël")}});
    tab->update();
    click(QStringLiteral("BtnImportHolidays"));  // no file chosen: nothing
    EXPECT_TRUE(listed.isEmpty() && messages.isEmpty());

    answer = file;
    accept = false;
    click(QStringLiteral("BtnImportHolidays"));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].size(), 5);  // Noël is there already
    EXPECT_EQ(listed[0][0],
              QStringLiteral("du 17/10/2026 au 01/11/2026 : Vacances de la Toussaint - Zone A"));
    EXPECT_EQ(onDisk(QStringLiteral("holidays.dbf")).size(), 1u);  // cancelled

    accept = true;
    click(QStringLiteral("BtnImportHolidays"));
    const auto rows = onDisk(QStringLiteral("holidays.dbf"));
    ASSERT_EQ(rows.size(), 5u);  // Noël, then four of the five (Toussaint unticked)
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("2027-02-06"), QStringLiteral("2027-02-21"),
                                    QStringLiteral("Vacances d'Hiver - Zone A")}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("4 périodes ajoutées aux vacances scolaires."));
    EXPECT_TRUE(shown(QStringLiteral("BtnModifHolidays")));
}

TEST_F(HolidaysImportUiTest, NothingNewOrABadFileIsSaidAndAnOpenPeriodComesFirst) {
    answer = folder.path() + QStringLiteral("absent.ics");
    click(QStringLiteral("BtnImportHolidays"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("absent.ics"))) << qPrintable(messages[0]);

    answer = file;
    untickFirst = false;
    click(QStringLiteral("BtnImportHolidays"));
    EXPECT_EQ(messages.last(), QStringLiteral("6 périodes ajoutées aux vacances scolaires."));
    click(QStringLiteral("BtnImportHolidays"));
    EXPECT_EQ(messages.last(),
              QStringLiteral("Toutes les périodes de ce fichier sont déjà dans les vacances "
                             "scolaires."));
    EXPECT_EQ(onDisk(QStringLiteral("holidays.dbf")).size(), 6u);

    click(QStringLiteral("BtnAddHolidays"));  // a period open
    EXPECT_FALSE(enabled(QStringLiteral("BtnImportHolidays")));
    const qsizetype before = messages.size();
    tab->BtnImportHolidaysClick();
    EXPECT_EQ(messages.size(), before);
    click(QStringLiteral("BtnQuitHolidays"));
    EXPECT_TRUE(enabled(QStringLiteral("BtnImportHolidays")));
}

TEST_F(HolidaysImportUiTest, WithoutTheIcalModuleItSaysSoAndStoresNothing) {
    const QString module = folder.path() + QStringLiteral("velmora-ical.so");
    exchange::SetIcalModulePath(module);
    answer = file;
    click(QStringLiteral("BtnImportHolidays"));
    exchange::SetIcalModulePath(QStringLiteral(VELMORA_ICAL_MODULE));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], exchange::texts::IcalModuleMissing(module));
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_TRUE(onDisk(QStringLiteral("holidays.dbf")).empty());
    EXPECT_TRUE(enabled(QStringLiteral("BtnImportHolidays")));
}

}  // namespace
}  // namespace velmora::testing
