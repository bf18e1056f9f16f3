// The planning page's look, asserted on the real window: nothing touches
// that should not, and every text stands out from its ground.
#include <QCalendarWidget>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>

#include "controls/db_date_edit_widget.h"
#include "planning_fixture.h"
#include "tasks/ui/radio_group_widget.h"

namespace velmora::testing {
namespace {

class PlanningLookTest : public PlanningUiTest {
protected:
    void openPanelWithRange() {
        openPlanning();
        click(QStringLiteral("BtnAddTask"));
        child<tasks::TRadioGroup>(QStringLiteral("RadioGroup1"))->setItemIndex(1);
        ASSERT_TRUE(shown(QStringLiteral("GroupBox1")));
    }
};

double Luminance(QColor c) {
    auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// The radio rows of "Durée" and "Priorité de l'événement" touched, and the
// "Heure" box touched the window's frame.
TEST_F(PlanningLookTest, RadioRowsStandApartAndTheHourBoxKeepsClearOfTheFrame) {
    openPanelWithRange();
    for (const char* name : {"RadioGroup1", "RadioGroup2"}) {
        auto* group = child<tasks::TRadioGroup>(QString::fromLatin1(name));
        for (int i = 0; group->item(i + 1); ++i) {
            const QRect a = group->item(i)->geometry();
            const QRect b = group->item(i + 1)->geometry();
            if (a.x() != b.x()) continue;  // the next column
            EXPECT_GE(b.top() - a.bottom() - 1, 2) << name << " rows " << i;
            EXPECT_LE(b.bottom(), group->height() - 2) << name;
        }
    }
    QWidget* hour = child(QStringLiteral("GroupBox1"));
    QWidget* panel = child(QStringLiteral("PanelTask"));
    EXPECT_LE(hour->geometry().bottom(), panel->height() - 4);
    for (const char* name : {"PaintBox1", "PanHD", "PanHF"})
        EXPECT_TRUE(
            QRect(QPoint(), hour->size()).contains(child(QString::fromLatin1(name))->geometry()))
            << name;
}

// A five-letter code filled the Projet column edge to edge.
TEST_F(PlanningLookTest, AFiveLetterCodeKeepsAMarginInItsColumn) {
    addTasks(
        {{kToday, {}, {}, QStringLiteral("WWWWW"), QStringLiteral("1"), QStringLiteral("Code")}});
    openPlanning();
    grid()->selectRow0Based(1);  // the row not selected: text in its own colour
    const QRect cell = grid()->visualRect(grid()->model()->index(0, 3));
    const QImage shot = grid()->viewport()->grab().toImage();
    for (int x : {cell.left() + 1, cell.right() - 1})
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            EXPECT_EQ(QColor(shot.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
}

// The date pop-up's month and year were white on yellow.
TEST_F(PlanningLookTest, TheDatePopupsMonthAndYearStandOut) {
    openPanelWithRange();
    auto* date = child<dataaware::DbDateEdit>(QStringLiteral("EsDbDateEdit1"));
    date->showCalendar();
    auto* month =
        date->calendar()->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    // The ground is the most common colour, the text the next most common
    // one far enough from it.
    const QImage shot = month->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) ++counts[shot.pixel(x, y)];
    std::vector<std::pair<int, QRgb>> byCount;
    for (const auto& [rgb, n] : counts) byCount.push_back({n, rgb});
    std::sort(byCount.rbegin(), byCount.rend());
    const QColor ground(byCount[0].second);
    QColor text = ground;
    for (const auto& [n, rgb] : byCount) {
        const QColor c(rgb);
        if (std::abs(c.lightness() - ground.lightness()) > 40 ||
            std::abs(c.hue() - ground.hue()) > 40) {
            text = c;
            break;
        }
    }
    const double a = Luminance(ground), b = Luminance(text);
    const double best = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    EXPECT_GE(best, 4.5);
}

}  // namespace
}  // namespace velmora::testing
