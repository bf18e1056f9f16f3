// Pictures of the three calendar pages on a sample calendar, for a look by eye.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "app/ui/main_window.h"
#include "common/clock.h"
#include "support/layout_problems.h"
#include "views/sample_calendar.h"

namespace velmora::views {
namespace {

// The picture of the window, and every control of the page shown laid out whole.
void Shoot(TForm1& form, const QString& file) {
    const QImage image = form.grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(velmora::testing::ShotPath(file))) << file.toStdString();
    const QStringList problems = velmora::testing::LayoutProblems(form.notebook()->currentWidget());
    EXPECT_TRUE(problems.isEmpty()) << file.toStdString() << '\n'
                                    << problems.join(QStringLiteral("\n")).toStdString();
}

TEST(ScreenshotsViews, TodayWeekAndMonthPages) {
    testing::CalendarTables t;
    testing::FillSampleCalendar(t);
    t.db.closeAll();

    Clock clock;
    clock.setFixed(QDateTime(testing::SampleToday(), QTime(9, 30)));
    TForm1 form(t.folder.path(), clock);
    form.setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    form.setQuitHandler([] {});
    form.FormActivate();

    struct Shot {
        PageIndex page;
        const char* file;
    } shots[] = {{PageIndex::Today, "views_today.png"},
                 {PageIndex::Week, "views_week.png"},
                 {PageIndex::Month, "views_month.png"}};
    for (const Shot& shot : shots) {
        form.showPage(shot.page);
        Shoot(form, QString::fromLatin1(shot.file));
    }
    // The week of Easter Monday, a public holiday.
    form.showPage(PageIndex::Week);
    form.findChild<QToolButton*>(QStringLiteral("BtnWeekLeft"))->click();
    Shoot(form, QStringLiteral("views_week_holiday.png"));
    // The to-do list too.
    form.showPage(PageIndex::Today);
    form.findChild<QPushButton*>(QStringLiteral("BtnTodo"))->click();
    Shoot(form, QStringLiteral("views_today_todo.png"));
    form.showPage(PageIndex::Saints);
    Shoot(form, QStringLiteral("views_saints.png"));
}

}  // namespace
}  // namespace velmora::views
