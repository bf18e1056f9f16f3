#include "printing/ui/planning_viewer_window.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "calendar/date_helpers.h"
#include "common/app_context.h"
#include "common/clock.h"
#include "common/error.h"
#include "platform/images/image_list.h"
#include "printing/logic/planning_fortnight.h"
#include "printing/logic/planning_monthly.h"
#include "printing/logic/planning_paper.h"
#include "printing/logic/planning_texts.h"
#include "printing/ui/report_printer.h"
#include "store/database.h"
#include "tasks/logic/planning_source.h"
#include "views/logic/week_builder.h"

namespace velmora::printing {

namespace t = planning_texts;

namespace {

// Prv: the current page on white, as large as the box allows.
class PageBox : public QWidget {
public:
    PageBox(const report::PreparedReport& report, const int& current, QWidget* parent)
        : QWidget(parent), report_(report), current_(current) {
        setObjectName(QStringLiteral("Prv"));
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (report_.pages.empty()) return;
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const report::PreparedPage& page = report_.pages[size_t(current_)];
        report::DrawPage(p, page, FitPage(page.size, QRectF(rect())));
    }

private:
    const report::PreparedReport& report_;
    const int& current_;
};

}  // namespace

PlanningViewer::PlanningViewer(AppContext& context, desktop::Printer& printer,
                               const PlanningPeriod& period, PlanningKind kind, QWidget* parent)
    : QDialog(parent), ctx_(context), period_(period), printer_(printer), kind_(kind) {
    setWindowTitle(t::ViewerCaption());
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));  // clInfoBk
    setPalette(pal);
    setAutoFillBackground(true);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setFixedHeight(29);
    toolBar_->setIconSize(QSize(24, 24));
    toolBar_->setStyleSheet(QStringLiteral("QToolBar { background: #00ff00; border: none; }"));
    const auto add = [this](const char* name, int image, const QString& hint, auto handler) {
        auto* b = new QToolButton(toolBar_);
        b->setObjectName(QString::fromLatin1(name));
        if (image >= 0) {
            b->setIcon(ImageListIcon(image));
            b->setFixedSize(24, 24);
        } else {
            b->setText(QStringLiteral("PDF"));  // no picture of the image list says it
            b->setFixedHeight(24);
            b->setMinimumWidth(24);
        }
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, handler);
        toolBar_->addWidget(b);
    };
    const bool fortnight = kind == PlanningKind::Fortnight;
    add("BtnFirst", kImgFirstPage, fortnight ? t::FirstPageHint() : QString(),
        &PlanningViewer::BtnFirstClick);
    add("BtnBefore", kImgPreviousPage, t::PreviousPageHint(), &PlanningViewer::BtnBeforeClick);
    add("BtnAfter", kImgNextPage, t::NextPageHint(), &PlanningViewer::BtnAfterClick);
    add("BtnLast", kImgLastPage, fortnight ? t::LastPageHint() : QString(),
        &PlanningViewer::BtnLastClick);
    toolBar_->addSeparator();
    add("BtnImprim", kImgPrint, t::PrintHint(), &PlanningViewer::BtnImprimClick);
    add("BtnParPrt", kImgPrintSetup, t::PrinterSetupHint(), &PlanningViewer::BtnParPrtClick);
    add("BtnPdf", -1, t::PdfHint(), &PlanningViewer::BtnPdfClick);
    toolBar_->addSeparator();
    add("BtnClose", kImgViewerClose, t::CloseHint(), &PlanningViewer::BtnCloseClick);

    prv_ = new PageBox(report_, current_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(prv_, 1);

    choosePrinter = [this](desktop::Printer& p) {
        return p.askPrintDialog(this, QStringLiteral("PrintDialog1"), 0, nullptr);
    };
    choosePdfFile = [this] {
        return QFileDialog::getSaveFileName(this, t::PdfHint(), QString(), t::PdfFilter());
    };
    showError = [this](const QString& message) {
        QMessageBox::warning(this, t::ViewerCaption(), message);
    };
    FormCreate();
}

QToolButton* PlanningViewer::button(const QString& name) const {
    return toolBar_->findChild<QToolButton*>(name);
}

void PlanningViewer::setOrientation() {
    printer_.device().setPageOrientation(kind_ == PlanningKind::Monthly ? QPageLayout::Portrait
                                                                        : QPageLayout::Landscape);
}

void PlanningViewer::FormCreate() {
    report_.pages.clear();
    report_.name = t::ViewerCaption();
    setOrientation();
    const QPageLayout layout = printer_.device().pageLayout();
    const int dpi = printer_.resolution();
    geometry_ = PlanningGeometryFor(kind_, layout.paintRectPixels(dpi).size(), dpi, dpi);
    paper_ = layout.fullRect(QPageLayout::Millimeter).size();
    offset_ = layout.paintRect(QPageLayout::Millimeter).topLeft();
}

void PlanningViewer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!built_) FormActivate();
}

void PlanningViewer::FormActivate() {
    built_ = true;
    report_.pages = buildPages();
    showPage(0);
}

void PlanningViewer::showPage(int page) {
    current_ = page;
    prv_->update();
}

void PlanningViewer::BtnFirstClick() { showPage(0); }
void PlanningViewer::BtnBeforeClick() {
    if (current_ > 0) showPage(current_ - 1);
}
void PlanningViewer::BtnAfterClick() {
    if (current_ < int(report_.pages.size()) - 1) showPage(current_ + 1);
}
void PlanningViewer::BtnLastClick() { showPage(std::max(0, int(report_.pages.size()) - 1)); }

void PlanningViewer::BtnParPrtClick() {
    if (choosePrinter) choosePrinter(printer_);
}

void PlanningViewer::BtnImprimClick() {
    if (report_.pages.empty()) return;
    setOrientation();
    // One job, one sheet per page, each fitted to this printer's printable
    // area: on the printer it was laid out for, at its own size.
    if (!PrintPages(printer_, report_)) {
        showError(t::PrintFailed());
        return;
    }
    accept();
}

void PlanningViewer::BtnPdfClick() {
    if (report_.pages.empty() || !choosePdfFile) return;
    QString path = choosePdfFile();
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    report::PreparedReport sheets;
    sheets.name = report_.name;
    for (const report::PreparedPage& page : report_.pages)
        sheets.pages.push_back(OnPaper(page, paper_, offset_));
    try {
        report::ExportPdf(sheets, path);
    } catch (const Error& e) {
        showError(e.message());
    }
}

void PlanningViewer::BtnCloseClick() { reject(); }

TFRepPlan::TFRepPlan(AppContext& context, desktop::Printer& printer, const PlanningPeriod& period,
                     QWidget* parent)
    : PlanningViewer(context, printer, period, PlanningKind::Monthly, parent) {
    setObjectName(QStringLiteral("TFRepPlan"));
}

std::vector<report::PreparedPage> TFRepPlan::buildPages() {
    const tasks::Planning& planning = ctx_.planning.current();
    return BuildMonthlyPages(geometry(), planning.between(period_.start, period_.end), planning,
                             ctx_.holidays, {period_.start, period_.end, ctx_.clock.today()});
}

TFRepSem::TFRepSem(AppContext& context, desktop::Printer& printer, const PlanningPeriod& period,
                   QWidget* parent)
    : PlanningViewer(context, printer, period, PlanningKind::Fortnight, parent) {
    setObjectName(QStringLiteral("TFRepSem"));
}

std::vector<report::PreparedPage> TFRepSem::buildPages() {
    // The print builds its own weeks: the week page's lists and its reference
    // date are never touched. No day is marked as today on paper.
    const QDate monday = calendar::MondayOnOrBefore(period_.start);
    const views::WeekView first = views::BuildWeek(ctx_.db, ctx_.holidays, monday, QDate());
    const views::WeekView second =
        views::BuildWeek(ctx_.db, ctx_.holidays, monday.addDays(7), QDate());
    return {BuildFortnightPage(geometry(), FillFortnightCells(first, second),
                               {monday, ctx_.clock.today()})};
}

}  // namespace velmora::printing
