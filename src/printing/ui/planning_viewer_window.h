#pragma once

// The page viewers of the printed plannings: TFRepPlan (monthly, portrait)
// and TFRepSem (fortnight, landscape). Each builds its pages once, when it is
// first shown, for the printer current when it was created, shows one page at
// a time under its toolbar, prints every page in one job and saves a PDF.

#include <QDialog>
#include <QPointF>
#include <QSizeF>
#include <functional>

#include "platform/desktop/printer.h"
#include "platform/report/prepared_report.h"
#include "printing/logic/planning_geometry.h"
#include "printing/logic/planning_period.h"

class QToolBar;
class QToolButton;

namespace velmora {
struct AppContext;
}

namespace velmora::printing {

class PlanningViewer : public QDialog {
    Q_OBJECT
public:
    const report::PreparedReport& pages() const { return report_; }
    int currentPage() const { return current_; }
    const PlanningGeometry& geometry() const { return geometry_; }
    QToolButton* button(const QString& name) const;

    // The dialogs, replaceable for tests: the system's print dialog (true
    // when accepted), a PDF file to write (empty: cancelled), a message.
    std::function<bool(desktop::Printer&)> choosePrinter;
    std::function<QString()> choosePdfFile;
    std::function<void(const QString&)> showError;

    void FormActivate();
    void BtnFirstClick();
    void BtnBeforeClick();
    void BtnAfterClick();
    void BtnLastClick();
    void BtnImprimClick();
    void BtnParPrtClick();
    void BtnPdfClick();
    void BtnCloseClick();

protected:
    PlanningViewer(AppContext& context, desktop::Printer& printer, const PlanningPeriod& period,
                   PlanningKind kind, QWidget* parent);
    virtual std::vector<report::PreparedPage> buildPages() = 0;
    void showEvent(QShowEvent* event) override;

    AppContext& ctx_;
    PlanningPeriod period_;

private:
    void FormCreate();
    void setOrientation();
    void showPage(int page);

    desktop::Printer& printer_;
    PlanningKind kind_;
    PlanningGeometry geometry_;
    QSizeF paper_;    // mm, the sheet the pages were laid out on
    QPointF offset_;  // mm, where its printable area begins
    report::PreparedReport report_;
    int current_ = 0;
    bool built_ = false;
    QToolBar* toolBar_;
    QWidget* prv_;
};

class TFRepPlan : public PlanningViewer {
    Q_OBJECT
public:
    TFRepPlan(AppContext& context, desktop::Printer& printer, const PlanningPeriod& period,
              QWidget* parent = nullptr);

protected:
    std::vector<report::PreparedPage> buildPages() override;
};

class TFRepSem : public PlanningViewer {
    Q_OBJECT
public:
    TFRepSem(AppContext& context, desktop::Printer& printer, const PlanningPeriod& period,
             QWidget* parent = nullptr);

protected:
    std::vector<report::PreparedPage> buildPages() override;
};

}  // namespace velmora::printing
