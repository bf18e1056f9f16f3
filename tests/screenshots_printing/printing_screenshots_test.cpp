// Writes each report of the print menu, prepared on a sample year, as a PDF
// and its first page as a PNG into build/screenshots, with the preview
// window, for a look by eye.

#include <gtest/gtest.h>

#include <QDir>
#include <QToolButton>

#include "calendar/public_holidays.h"
#include "printing/printing_fixture.h"
#include "printing/ui/preview_widget.h"
#include "printing/ui/preview_window.h"
#include "store/french.h"
#include "support/layout_problems.h"
#include "views/logic/today_builder.h"

namespace velmora::printing {
namespace {

class ScreenshotsPrinting : public PrintingFixture, public ::testing::Test {};

TEST_F(ScreenshotsPrinting, EveryReport) {
    const QDate day(2026, 3, 17);
    fillSample(day);
    const QString dir = QStringLiteral(VELMORA_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    std::vector<std::pair<QString, report::PreparedReport>> reports;
    for (const PrintItemRow& row : PrintItems()) {
        if (row.item == PrintItem::Planning || row.item == PrintItem::Today) continue;
        auto r = PrepareTableReport(db, folders(), row.item);
        ASSERT_TRUE(r) << row.objectName.toStdString();
        reports.emplace_back(row.templateFile.chopped(4), std::move(*r));
    }
    calendar::HolidayCalendar holidays;
    reports.emplace_back(u"RepToday"_qs,
                         PrepareDayReport(folders(), views::BuildDaySlots(db, holidays, day), 8, 18,
                                          store::LongDate(day)));
    for (const auto& [name, r] : reports) {
        report::ExportPdf(r, dir + u"/printing_"_qs + name + u".pdf"_qs);
        EXPECT_TRUE(
            RenderPage(r.pages.front(), 4).save(dir + u"/printing_"_qs + name + u".png"_qs));
    }
    TForm9 w;
    w.resize(1000, 750);
    w.preview()->setReport(reports.front().second);
    w.show();
    w.button(1)->click();
    EXPECT_TRUE(w.grab().toImage().save(dir + u"/printing_preview.png"_qs));
    const QStringList problems = testing::LayoutProblems(&w);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u"\n"_qs).toStdString();
}

}  // namespace
}  // namespace velmora::printing
