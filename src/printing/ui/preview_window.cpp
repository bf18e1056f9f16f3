#include "printing/ui/preview_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/error.h"
#include "platform/images/image_list.h"
#include "printing/logic/print_texts.h"
#include "printing/ui/preview_widget.h"
#include "printing/ui/report_printer.h"

namespace velmora::printing {

namespace {

const QColor kInfoBk(255, 255, 225);  // clInfoBk
const QColor kLime(0, 255, 0);        // clLime

struct ButtonRow {
    int left;
    const char16_t* hint;
    int image;  // of the image list, -1: drawn here
    void (TForm9::*click)();
};

// Index i is frSpeedButton(i + 1).
const ButtonRow kButtons[11] = {
    {28, u"Zoom page entière", -1, &TForm9::frSpeedButton1Click},
    {4, u"Zoom 100%", -1, &TForm9::frSpeedButton2Click},
    {52, u"zoom largeur écran", -1, &TForm9::frSpeedButton3Click},
    {88, u"Première page", kImgFirstPage, &TForm9::frSpeedButton4Click},
    {112, u"Page précédente", kImgPreviousPage, &TForm9::frSpeedButton5Click},
    {136, u"Page suivante", kImgNextPage, &TForm9::frSpeedButton6Click},
    {160, u"Dernière page", kImgLastPage, &TForm9::frSpeedButton7Click},
    {196, u"Charger un rapport d'impression", -1, &TForm9::frSpeedButton8Click},
    {220, u"Sauver ce rapport d'impression", -1, &TForm9::frSpeedButton9Click},
    {244, u"Imprimer", kImgPrint, &TForm9::frSpeedButton10Click},
    {276, u"Fermer", kImgViewerClose, &TForm9::frSpeedButton11Click},
};

// Our own glyphs for the buttons the image list has none for.
QIcon Glyph(int index) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    switch (index) {
        case 0:  // whole page
            p.setBrush(Qt::white);
            p.drawRect(9, 4, 14, 24);
            p.drawLine(12, 10, 20, 10);
            p.drawLine(12, 15, 20, 15);
            break;
        case 1:  // 100 %
            p.setFont(QFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold));
            p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("1:1"));
            break;
        case 2:  // page width
            p.setBrush(Qt::white);
            p.drawRect(3, 8, 26, 16);
            p.drawLine(6, 16, 26, 16);
            p.drawLine(6, 16, 10, 12);
            p.drawLine(6, 16, 10, 20);
            p.drawLine(26, 16, 22, 12);
            p.drawLine(26, 16, 22, 20);
            break;
        case 7:  // open
            p.setBrush(QColor(255, 210, 80));
            p.drawRect(4, 10, 24, 16);
            p.drawLine(4, 10, 10, 6);
            p.drawLine(10, 6, 16, 10);
            break;
        default:  // save
            p.setBrush(QColor(60, 90, 200));
            p.drawRect(5, 5, 22, 22);
            p.setBrush(Qt::white);
            p.drawRect(10, 5, 12, 8);
    }
    p.end();
    return QIcon(pm);
}

}  // namespace

TForm9::TForm9(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(texts::PreviewCaption());
    // Minimise and maximise, no system menu: no close box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowMinMaxButtonsHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kInfoBk);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setFixedHeight(30);
    panel_->setFrameShape(QFrame::NoFrame);
    QPalette lime = panel_->palette();
    lime.setColor(QPalette::Window, kLime);
    panel_->setPalette(lime);
    panel_->setAutoFillBackground(true);
    layout->addWidget(panel_);
    preview_ = new PreviewWidget(this);
    QPalette white = preview_->palette();
    white.setColor(QPalette::Base, Qt::white);
    preview_->setPalette(white);
    layout->addWidget(preview_, 1);

    auto* zoomGroup = new QButtonGroup(this);
    zoomGroup->setExclusive(true);
    for (int i = 0; i < 11; ++i) {
        const ButtonRow& row = kButtons[i];
        auto* b = new QToolButton(panel_);
        b->setObjectName(QStringLiteral("frSpeedButton%1").arg(i + 1));
        b->setGeometry(row.left, 3, 24, 24);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(QString::fromUtf16(row.hint));
        b->setIcon(row.image >= 0 ? ImageListIcon(row.image) : Glyph(i));
        b->setIconSize(QSize(16, 16));
        b->setFocusPolicy(Qt::NoFocus);
        if (i < 3) {
            b->setCheckable(true);
            zoomGroup->addButton(b);
        }
        connect(b, &QToolButton::clicked, this, [this, click = row.click] { (this->*click)(); });
        buttons_[i] = b;
    }
    buttons_[1]->setChecked(true);

    chooseOpenFile = [this] {
        return QFileDialog::getOpenFileName(this, QString::fromUtf16(kButtons[7].hint), QString(),
                                            texts::PreparedOpenFilter());
    };
    chooseSaveFile = [this](QString* filter) {
        return QFileDialog::getSaveFileName(this, QString::fromUtf16(kButtons[8].hint), QString(),
                                            texts::PreparedFilter(), filter);
    };
    print = [this](const report::PreparedReport& r) {
        try {
            PrintWithDialog(this, r);
        } catch (const Error& e) {
            showError(e.message());  // the print module cannot be loaded
        }
    };
    showError = [this](const QString& message) {
        QMessageBox::critical(this, texts::PreviewCaption(), message);
    };
}

QToolButton* TForm9::button(int n) const { return n >= 1 && n <= 11 ? buttons_[n - 1] : nullptr; }

int TForm9::showModalMaximised() {
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

void TForm9::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TForm9::FormActivate() {
    buttons_[1]->setChecked(true);
    preview_->setZoom(100);
}

void TForm9::frSpeedButton1Click() { preview_->setZoomMode(ZoomMode::WholePage); }
void TForm9::frSpeedButton2Click() { preview_->setZoom(100); }
void TForm9::frSpeedButton3Click() { preview_->setZoomMode(ZoomMode::PageWidth); }
void TForm9::frSpeedButton4Click() { preview_->goToPage(1); }
void TForm9::frSpeedButton5Click() { preview_->goToPage(preview_->currentPage() - 1); }
void TForm9::frSpeedButton6Click() { preview_->goToPage(preview_->currentPage() + 1); }
void TForm9::frSpeedButton7Click() { preview_->goToPage(preview_->pageCount()); }

void TForm9::frSpeedButton8Click() {
    const QString path = chooseOpenFile();
    if (path.isEmpty()) return;
    try {
        preview_->setReport(report::LoadPagesFile(path));
    } catch (const Error& e) {
        showError(e.message());  // the pages shown stay as they were
    }
}

void TForm9::frSpeedButton9Click() {
    if (preview_->pageCount() == 0) return;
    QString filter;
    QString path = chooseSaveFile(&filter);
    if (path.isEmpty()) return;
    const bool pdf = path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ||
                     filter.contains(QStringLiteral("*.pdf"));
    if (pdf && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (!pdf && !path.contains(u'.')) path += QStringLiteral(".vrp");
    try {
        if (pdf)
            report::ExportPdf(preview_->report(), path);
        else
            report::SavePagesFile(preview_->report(), path);
    } catch (const Error& e) {
        showError(e.message());
    }
}

void TForm9::frSpeedButton10Click() {
    if (preview_->pageCount() > 0) print(preview_->report());
}

void TForm9::frSpeedButton11Click() { done(QDialog::Accepted); }

void TForm9::keyPressEvent(QKeyEvent* event) {
    // Escape closes as "Fermer" does.
    if (event->key() == Qt::Key_Escape) {
        frSpeedButton11Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm9::closeEvent(QCloseEvent* event) {
    event->accept();
    setResult(QDialog::Accepted);
}

}  // namespace velmora::printing
