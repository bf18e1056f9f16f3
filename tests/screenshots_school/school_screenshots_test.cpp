// Pictures of the school pages with a student's year of data, for a look by
// eye (build/screenshots/), and the layout checked: every visible control
// inside its parent, its text not cut, clear of its visible siblings.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "app/ui/main_window.h"
#include "common/clock.h"
#include "controls/db_ctrl_grid_widget.h"
#include "school/ui/holidays_tab.h"
#include "school/ui/results_page.h"
#include "school/ui/timetable_page.h"
#include "store/database.h"
#include "support/data_folder.h"
#include "support/layout_problems.h"

namespace velmora::testing {
namespace {

class ScreenshotsSchool : public ::testing::Test {
protected:
    void SetUp() override {
        clock.setFixed(QDateTime(QDate(2026, 10, 21), QTime(10, 8)));  // a Wednesday of holidays
        form = std::make_unique<TForm1>(folder.path(), clock);
        form->setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        form->setQuitHandler([] {});
        fill();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->FormActivate();
    }
    void fill() {
        store::Database& db = form->database();
        db.EnsureTablesOpen(4);
        auto add = [](store::Dataset& t, const QList<std::pair<QString, QVariant>>& values) {
            t.setReadOnly(false);
            t.append();
            for (const auto& [f, v] : values) t.setValue(f, v);
            t.post();
            t.setReadOnly(true);
        };
        const QStringList subjects = {QStringLiteral("Mathématiques"),
                                      QStringLiteral("Français"),
                                      QStringLiteral("Histoire-Géographie"),
                                      QStringLiteral("Anglais LV1"),
                                      QStringLiteral("Sciences de la vie et de la Terre"),
                                      QStringLiteral("Éducation physique et sportive")};
        const QStringList profs = {QStringLiteral("Mme Lefèvre"), QStringLiteral("M. Durand"),
                                   QStringLiteral("Mme Martin"),  QStringLiteral("Mr Smith"),
                                   QStringLiteral("M. Bernard"),  QStringLiteral("Mme Petit")};
        for (int i = 0; i < subjects.size(); ++i)
            add(db.matieres(),
                {{QStringLiteral("NOM"), subjects[i]},
                 {QStringLiteral("PROF"), profs[i]},
                 {QStringLiteral("NOTA"), QStringLiteral("Manuel p. 12 à 40, exercices sur "
                                                         "https://www.exemple.fr/cours")}});
        const char* times[][2] = {{"08h00", "09h00"}, {"09h00", "10h00"}, {"10h15", "11h15"},
                                  {"11h15", "12h15"}, {"13h30", "14h30"}, {"14h30", "15h30"},
                                  {"15h45", "16h45"}, {"16h45", "17h45"}};
        for (int day = 1; day <= 6; ++day)
            for (int k = 0; k < (day == 6 ? 3 : 8); ++k)
                add(db.horaires(),
                    {{QStringLiteral("MATIERE"), subjects[(day + k) % subjects.size()]},
                     {QStringLiteral("DEBUT"), QString::fromLatin1(times[k][0])},
                     {QStringLiteral("FIN"), QString::fromLatin1(times[k][1])},
                     {QStringLiteral("JOUR"), QString::number(day)}});
        add(db.holidays(), {{QStringLiteral("DEBUT"), QDate(2026, 10, 17)},
                            {QStringLiteral("FIN"), QDate(2026, 11, 2)},
                            {QStringLiteral("INFOS"), QStringLiteral("Vacances de la Toussaint")}});
        add(db.holidays(), {{QStringLiteral("DEBUT"), QDate(2026, 12, 19)},
                            {QStringLiteral("FIN"), QDate(2027, 1, 4)},
                            {QStringLiteral("INFOS"), QStringLiteral("Vacances de Noël")}});
        const double marks[] = {12, 15.5, 8, 17, 13.25, 9.5, 14, 11, 16, 10.5, 18, 7};
        for (int i = 0; i < 40; ++i)
            add(db.resultats(), {{QStringLiteral("MATIERE"), subjects[i % 5]},
                                 {QStringLiteral("NOTE"), marks[i % 12]}});
    }
    void shoot(const QString& file) {
        QWidget* page = form->findChild<QWidget*>(pageName);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(form->grab().save(ShotPath(file)));
        const QStringList problems = LayoutProblems(page);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n")).toStdString();
    }
    ProgramFolder folder;
    Clock clock;
    std::unique_ptr<TForm1> form;
    QString pageName;
};

TEST_F(ScreenshotsSchool, Subjects) {
    form->showPage(PageIndex::MatScol);
    pageName = QStringLiteral("PMatScol");
    shoot(QStringLiteral("school_subjects.png"));
    QTest::mouseClick(form->findChild<QAbstractButton*>(QStringLiteral("BtnModifMatiere")),
                      Qt::LeftButton);
    shoot(QStringLiteral("school_subjects_modify.png"));
}

TEST_F(ScreenshotsSchool, Timetable) {
    form->showPage(PageIndex::PlanScol);
    pageName = QStringLiteral("PPlanScol");
    shoot(QStringLiteral("school_timetable.png"));
    // Today, a Wednesday, lies in the Toussaint holidays: its grid is lime.
    form->findChild<QTabWidget*>(QStringLiteral("OvcNoteBook4"))->setCurrentIndex(2);
    EXPECT_EQ(form->findChild<dataaware::DbCtrlGrid*>(QStringLiteral("DBCtrlGrid3"))->panelColor(),
              QColor(0, 255, 0));
    EXPECT_EQ(form->findChild<dataaware::DbCtrlGrid*>(QStringLiteral("DBCtrlGrid2"))->panelColor(),
              QColor(Qt::white));
    shoot(QStringLiteral("school_timetable_holiday.png"));
    QTest::mouseClick(form->findChild<QAbstractButton*>(QStringLiteral("BtnModifHoraires")),
                      Qt::LeftButton);
    shoot(QStringLiteral("school_timetable_modify.png"));
    QTest::mouseClick(form->findChild<QAbstractButton*>(QStringLiteral("BtnQuitHoraires")),
                      Qt::LeftButton);
    form->findChild<QTabWidget*>(QStringLiteral("OvcNotebook3"))->setCurrentIndex(1);
    shoot(QStringLiteral("school_holidays.png"));
    QTest::mouseClick(form->findChild<QAbstractButton*>(QStringLiteral("BtnModifHolidays")),
                      Qt::LeftButton);
    shoot(QStringLiteral("school_holidays_modify.png"));
}

TEST_F(ScreenshotsSchool, Results) {
    form->showPage(PageIndex::Results);
    pageName = QStringLiteral("PResults");
    auto* results = form->findChild<school::ResultsPage*>();
    ASSERT_NE(results, nullptr);
    shoot(QStringLiteral("school_results.png"));
    auto* grid = form->findChild<QTableWidget*>(QStringLiteral("TabRes"));
    grid->selectRow(1);
    QTest::mouseClick(form->findChild<QAbstractButton*>(QStringLiteral("BtnAddNotes")),
                      Qt::LeftButton);
    shoot(QStringLiteral("school_results_add.png"));
}

}  // namespace
}  // namespace velmora::testing
