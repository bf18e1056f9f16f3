// The timetable page and its school holidays tab through their named
// controls on the real main window.
#include <gtest/gtest.h>

#include <QDir>
#include <QListView>

#include "controls/db_ctrl_grid_widget.h"
#include "controls/db_lookup_widget.h"
#include "controls/db_number_edit_widget.h"
#include "school/logic/school_texts.h"
#include "school_ui/school_ui_fixture.h"

namespace velmora::testing {
namespace {

class TimetablePageTest : public SchoolUiTest {
protected:
    void openTimetable() { openSchoolPage("Planningscolaire1"); }
    void showDay(int day) {
        child<QTabWidget>(QStringLiteral("OvcNoteBook4"))->setCurrentIndex(day - 1);
    }
    void chooseSubject(const QString& name) {
        auto* list = child<dataaware::DbLookupListBox>(QStringLiteral("DBLookupListBox1"));
        const auto* model = list->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString() == name) {
                const QRect rect = list->visualRect(model->index(r, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
                return;
            }
        ADD_FAILURE() << "no subject " << name.toStdString();
    }
    void setTimes(std::optional<int> sh, std::optional<int> sm, std::optional<int> eh,
                  std::optional<int> em) {
        const std::pair<const char*, std::optional<int>> boxes[] = {{"EditHorairesDebutH", sh},
                                                                    {"EditHorairesDebutMn", sm},
                                                                    {"EditHorairesFinH", eh},
                                                                    {"EditHorairesFinMn", em}};
        for (const auto& [name, v] : boxes) {
            auto* box = child<dataaware::DbSpinEdit>(QString::fromLatin1(name));
            auto* edit = box->findChild<QLineEdit*>();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            for (QChar c : v ? QString::number(*v) : QString())
                QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, c, {});
        }
    }
    // Adds a class on the day shown; returns the error label's text.
    QString addClassOnPage(const QString& subject, int sh, int sm, int eh, int em) {
        click(QStringLiteral("BtnAddHoraires"));
        chooseSubject(subject);
        setTimes(sh, sm, eh, em);
        click(QStringLiteral("BtnAddHoraires"));
        const QString error = shown(QStringLiteral("LabelSchoolError"))
                                  ? labelText(QStringLiteral("LabelSchoolError"))
                                  : QString();
        if (!error.isEmpty()) click(QStringLiteral("BtnQuitHoraires"));
        return error;
    }
    QStringList dayShown() const {
        QStringList out;
        db().horaires().forEach([&](const store::RecordView& r) {
            if (r.text(u"JOUR") == db().horaires().filter().mid(6, 1))
                out << r.text(u"DEBUT") + QLatin1Char('-') + r.text(u"FIN");
        });
        return out;
    }
};

TEST_F(TimetablePageTest, OverlapsRefusedTouchingAcceptedAndTheTableSorted) {
    addSubject(QStringLiteral("Maths"));
    addSubject(QStringLiteral("SVT"));
    addClass(QStringLiteral("SVT"), "10h00", "11h00", 3);
    openTimetable();
    showDay(2);
    EXPECT_FALSE(shown(QStringLiteral("BtnModifHoraires")));  // Tuesday holds nothing
    EXPECT_EQ(addClassOnPage(QStringLiteral("Maths"), 9, 0, 10, 0), QString());
    EXPECT_TRUE(shown(QStringLiteral("BtnModifHoraires")));
    struct Case {
        const char* name;
        int sh, sm, eh, em;
        QString error;
    };
    const Case cases[] = {
        {"Covers", 8, 0, 11, 0, school::texts::kOverlap},
        {"StartsInside", 9, 30, 10, 30, school::texts::kOverlap},
        {"EndsInside", 8, 30, 9, 30, school::texts::kOverlap},
        {"StartEqualsEnd", 14, 0, 14, 0, school::texts::kOverlap},
        {"EndBeforeStart", 15, 0, 14, 0, school::texts::kEndBeforeStart},
        {"TouchingBefore", 8, 0, 9, 0, QString()},
        {"TouchingAfter", 10, 0, 11, 0, QString()},
        {"LeadingZeros", 7, 5, 7, 55, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addClassOnPage(QStringLiteral("Maths"), c.sh, c.sm, c.eh, c.em), c.error)
            << c.name;
    // In start order across the days, 07h05 first; Wednesday's class among them.
    std::vector<QStringList> classes = classesOnDisk();
    QStringList order;
    for (const auto& c : classes) order << c[1] + QLatin1Char('-') + c[2] + QLatin1Char('/') + c[3];
    EXPECT_EQ(order, (QStringList{QStringLiteral("07h05-07h55/2"), QStringLiteral("08h00-09h00/2"),
                                  QStringLiteral("09h00-10h00/2"), QStringLiteral("10h00-11h00/3"),
                                  QStringLiteral("10h00-11h00/2")}));
    EXPECT_EQ(QDir(folder.dataPath())
                  .entryList(QDir::Hidden | QDir::Files)
                  .filter(QStringLiteral(".tmp")),
              QStringList());
    // The same times on another day are fine.
    showDay(3);
    EXPECT_EQ(addClassOnPage(QStringLiteral("Maths"), 9, 0, 10, 0), QString());
}

TEST_F(TimetablePageTest, ChecksOfTheEditingPanel) {
    addSubject(QStringLiteral("Maths"));
    addClass(QStringLiteral("Maths"), "08h00", "09h00", 1);
    openTimetable();
    showDay(1);
    // No subject chosen.
    click(QStringLiteral("BtnAddHoraires"));
    setTimes(10, 0, 11, 0);
    click(QStringLiteral("BtnAddHoraires"));
    EXPECT_EQ(labelText(QStringLiteral("LabelSchoolError")), school::texts::kNoSubjectAdding);
    EXPECT_TRUE(shown(QStringLiteral("LabelSchoolError")));
    // An empty box.
    chooseSubject(QStringLiteral("Maths"));
    setTimes(10, std::nullopt, 11, 0);
    click(QStringLiteral("BtnAddHoraires"));
    EXPECT_EQ(labelText(QStringLiteral("LabelSchoolError")), school::texts::kEmptyTime);
    // The day tabs and the grids wait while a class is open.
    auto* days = child<QTabWidget>(QStringLiteral("OvcNoteBook4"));
    EXPECT_FALSE(days->tabBar()->isEnabled());
    EXPECT_FALSE(child(QStringLiteral("DBCtrlGrid1"))->isEnabled());
    EXPECT_EQ(labelText(QStringLiteral("Label23")), QStringLiteral("Jour : Lundi"));
    click(QStringLiteral("BtnQuitHoraires"));
    EXPECT_FALSE(shown(QStringLiteral("LabelSchoolError")));
    EXPECT_TRUE(days->tabBar()->isEnabled());
    EXPECT_EQ(classesOnDisk().size(), 1u);

    // Modifying a class without changing its times is accepted.
    click(QStringLiteral("BtnModifHoraires"));
    EXPECT_EQ(child<dataaware::DbSpinEdit>(QStringLiteral("EditHorairesDebutH"))->intValue(), 8);
    click(QStringLiteral("BtnModifHoraires"));
    EXPECT_FALSE(shown(QStringLiteral("LabelSchoolError")));
    EXPECT_EQ(classesOnDisk()[0][1], QStringLiteral("08h00"));
}

TEST_F(TimetablePageTest, TwelveClassesADayThenAjouterDoesNothing) {
    addSubject(QStringLiteral("Maths"));
    for (int i = 0; i < 12; ++i) {
        const QByteArray s = QStringLiteral("%1h00").arg(7 + i, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray e = QStringLiteral("%1h50").arg(7 + i, 2, 10, QLatin1Char('0')).toLatin1();
        addClass(QStringLiteral("Maths"), s.constData(), e.constData(), 4);
    }
    openTimetable();
    showDay(4);
    click(QStringLiteral("BtnAddHoraires"));
    EXPECT_EQ(caption(QStringLiteral("BtnAddHoraires")), QStringLiteral("Ajouter"));
    EXPECT_FALSE(shown(QStringLiteral("PanelHoraires")));
    EXPECT_TRUE(enabled(QStringLiteral("Btnschool")));
    showDay(5);
    EXPECT_EQ(addClassOnPage(QStringLiteral("Maths"), 8, 0, 9, 0), QString());
    EXPECT_EQ(classesOnDisk().size(), 13u);
}

TEST_F(TimetablePageTest, ALessonOfTheWeekOpensItsDayAndHolidaysColourToday) {
    addSubject(QStringLiteral("Maths"));
    addClass(QStringLiteral("Maths"), "08h00", "09h00", 1);
    addClass(QStringLiteral("Maths"), "10h00", "11h00", 5);
    // 15 March 2026 is a Sunday: a period around the coming Friday colours nothing
    // today, so put today inside one that runs from Saturday to Monday.
    add(db().holidays(), {{QStringLiteral("DEBUT"), QDate(2026, 3, 14)},
                          {QStringLiteral("FIN"), QDate(2026, 3, 16)}});
    form->show();
    // A lesson clicked on the week page (Friday's list).
    form->calendarRefresh();
    form->showPage(PageIndex::Week);
    auto* friday = child<QListView>(QStringLiteral("LB5"));
    ASSERT_NE(friday, nullptr);
    QModelIndex lesson;
    for (int i = 0; i < friday->model()->rowCount() && !lesson.isValid(); ++i) {
        const QModelIndex item = friday->model()->index(i, 0);
        if (item.data().toString().contains(QStringLiteral("Maths"))) lesson = item;
    }
    ASSERT_TRUE(lesson.isValid());
    QTest::mouseClick(friday->viewport(), Qt::LeftButton, {}, friday->visualRect(lesson).center());
    EXPECT_EQ(child<QStackedWidget>(QStringLiteral("OvcNotebook1"))->currentIndex(),
              int(PageIndex::PlanScol));
    EXPECT_EQ(child<QTabWidget>(QStringLiteral("OvcNoteBook4"))->currentIndex(), 4);
    EXPECT_EQ(db().horaires().filter(), QStringLiteral("JOUR='5'"));
    EXPECT_EQ(db().horaires().recordCount(), 1);
    EXPECT_TRUE(shown(QStringLiteral("BtnModifHoraires")));
    // Today is a Sunday: no grid changes colour.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(child<dataaware::DbCtrlGrid>(QStringLiteral("DBCtrlGrid%1").arg(i))->panelColor(),
                  QColor(Qt::white))
            << i;
}

TEST_F(TimetablePageTest, SchoolHolidaysNeedBothDaysInOrder) {
    openTimetable();
    child<QTabWidget>(QStringLiteral("OvcNotebook3"))->setCurrentIndex(1);
    EXPECT_FALSE(shown(QStringLiteral("BtnModifHolidays")));
    click(QStringLiteral("BtnAddHolidays"));
    EXPECT_TRUE(shown(QStringLiteral("PanelHolidays")));
    type(QStringLiteral("EsDbDateEditHoldaysDebut"), QStringLiteral("19/10/2026"));
    click(QStringLiteral("BtnAddHolidays"));  // no last day
    EXPECT_EQ(caption(QStringLiteral("BtnAddHolidays")), QStringLiteral("Valider"));
    type(QStringLiteral("EsDbDateEditHolidaysFin"), QStringLiteral("18/10/2026"));
    click(QStringLiteral("BtnAddHolidays"));  // before the first
    EXPECT_EQ(caption(QStringLiteral("BtnAddHolidays")), QStringLiteral("Valider"));
    EXPECT_TRUE(onDisk(QStringLiteral("holidays.dbf")).empty());
    retype(QStringLiteral("EsDbDateEditHolidaysFin"), QStringLiteral("23/10"));  // year omitted
    type(QStringLiteral("DBEditHolidaysInfo"), QStringLiteral("Toussaint"));
    click(QStringLiteral("BtnAddHolidays"));
    ASSERT_EQ(onDisk(QStringLiteral("holidays.dbf")).size(), 1u);
    EXPECT_EQ(onDisk(QStringLiteral("holidays.dbf"))[0],
              (QStringList{QStringLiteral("2026-10-19"), QStringLiteral("2026-10-23"),
                           QStringLiteral("Toussaint")}));
    EXPECT_TRUE(shown(QStringLiteral("BtnModifHolidays")));
    responder->answers = {true};
    click(QStringLiteral("BtnDelHolidays"));
    EXPECT_EQ(responder->alerts.back().text, QStringLiteral(" Supprimer ?"));
    EXPECT_TRUE(onDisk(QStringLiteral("holidays.dbf")).empty());
    EXPECT_FALSE(shown(QStringLiteral("BtnModifHolidays")));
}

}  // namespace
}  // namespace velmora::testing
