#include "printing/ui/planning_print_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/app_context.h"
#include "common/clock.h"
#include "common/error.h"
#include "platform/desktop/print_support.h"
#include "printing/logic/planning_texts.h"
#include "printing/ui/planning_viewer_window.h"
#include "store/french.h"
#include "tasks/logic/planning_source.h"

namespace velmora::printing {

namespace t = planning_texts;

namespace {

// A pair of arrow buttons, as the spin buttons beside the period and the count.
QWidget* SpinButton(const QString& name, QWidget* parent, QToolButton** up, QToolButton** down) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [button, arrow, suffix] :
         {std::tuple{up, Qt::UpArrow, "Up"}, std::tuple{down, Qt::DownArrow, "Down"}}) {
        *button = new QToolButton(box);
        (*button)->setObjectName(name + QString::fromLatin1(suffix));
        (*button)->setArrowType(arrow);
        (*button)->setFixedSize(18, 12);
        (*button)->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(*button);
    }
    return box;
}

QFont DateLabelFont() {
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

}  // namespace

TFRepPlanning::TFRepPlanning(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(context) {
    setObjectName(QStringLiteral("TFRepPlanning"));
    setWindowTitle(t::DialogCaption());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));  // clInfoBk
    setPalette(pal);
    setAutoFillBackground(true);

    radioGroup_ = new QGroupBox(t::KindGroup(), this);
    radioGroup_->setObjectName(QStringLiteral("RadioGroup1"));
    auto* radios = new QHBoxLayout(radioGroup_);
    monthly_ = new QRadioButton(t::Monthly(), radioGroup_);
    fortnight_ = new QRadioButton(t::Fortnight(), radioGroup_);
    monthly_->setObjectName(QStringLiteral("RadioGroup1Mensuel"));
    fortnight_->setObjectName(QStringLiteral("RadioGroup1Quinzaine"));
    monthly_->setChecked(true);
    radios->addWidget(monthly_);
    radios->addWidget(fortnight_);
    for (QRadioButton* b : {monthly_, fortnight_})
        connect(b, &QRadioButton::clicked, this, [this] {
            const PlanningKind chosen =
                fortnight_->isChecked() ? PlanningKind::Fortnight : PlanningKind::Monthly;
            if (chosen != period_.kind) RadioGroup1Click();
        });

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setFocusPolicy(Qt::NoFocus);
    QToolButton *up1 = nullptr, *down1 = nullptr, *up2 = nullptr, *down2 = nullptr;
    QWidget* spin1 = SpinButton(QStringLiteral("SpinButton1"), this, &up1, &down1);
    connect(up1, &QToolButton::clicked, this, &TFRepPlanning::SpinButton1UpClick);
    connect(down1, &QToolButton::clicked, this, &TFRepPlanning::SpinButton1DownClick);

    label3_ = new QLabel(t::MonthCount(), this);
    label3_->setObjectName(QStringLiteral("Label3"));
    edit2_ = new QLineEdit(this);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit2_->setReadOnly(true);
    edit2_->setFixedWidth(40);
    spin2_ = SpinButton(QStringLiteral("SpinButton2"), this, &up2, &down2);
    connect(up2, &QToolButton::clicked, this, &TFRepPlanning::SpinButton2UpClick);
    connect(down2, &QToolButton::clicked, this, &TFRepPlanning::SpinButton2DownClick);

    label5_ = new QLabel(this);
    label5_->setObjectName(QStringLiteral("Label5"));
    label6_ = new QLabel(this);
    label6_->setObjectName(QStringLiteral("Label6"));
    for (QLabel* l : {label5_, label6_}) l->setFont(DateLabelFont());

    auto* preview = new QPushButton(t::Preview(), this);
    preview->setObjectName(QStringLiteral("BtnPreview"));
    preview->setDefault(true);
    connect(preview, &QPushButton::clicked, this, &TFRepPlanning::BtnPreviewClick);
    auto* quit = new QPushButton(t::Quit(), this);
    quit->setObjectName(QStringLiteral("BtnQuit"));
    connect(quit, &QPushButton::clicked, this, &TFRepPlanning::BtnQuitClick);

    auto* grid = new QGridLayout(this);
    grid->addWidget(radioGroup_, 0, 0, 1, 4);
    grid->addWidget(list_, 1, 0, 1, 3);
    grid->addWidget(spin1, 1, 3, Qt::AlignVCenter);
    grid->addWidget(label3_, 2, 0);
    grid->addWidget(edit2_, 2, 1);
    grid->addWidget(spin2_, 2, 2, Qt::AlignLeft);
    grid->addWidget(label5_, 3, 0, 1, 4);
    grid->addWidget(label6_, 4, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(preview);
    buttons->addWidget(quit);
    grid->addLayout(buttons, 5, 0, 1, 4);
    list_->setFixedHeight(110);
    setMinimumWidth(420);

    showViewer = [](PlanningViewer& viewer) {
        viewer.setWindowState(Qt::WindowMaximized);
        viewer.exec();
    };
    showError = [this](const QString& message) {
        QMessageBox::warning(this, t::DialogCaption(), message);
    };
}

TFRepPlanning::~TFRepPlanning() = default;

void TFRepPlanning::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormActivate();
}

void TFRepPlanning::FormActivate() {
    period_.activate(ctx_.planning.current().rows(), ctx_.clock.today());
    monthly_->setChecked(true);
    label3_->show();
    edit2_->show();
    spin2_->show();
    label5_->setText(t::Earliest() + store::LongDate(period_.earliest));
    label6_->setText(t::Latest() + store::LongDate(period_.latest));
    refresh();
}

void TFRepPlanning::RadioGroup1Click() {
    const bool monthly = !fortnight_->isChecked();
    period_.selectKind(monthly ? PlanningKind::Monthly : PlanningKind::Fortnight,
                       ctx_.clock.today());
    label3_->setVisible(monthly);
    edit2_->setVisible(monthly);
    spin2_->setVisible(monthly);
    refresh();
}

void TFRepPlanning::SpinButton1DownClick() {
    period_.later();
    refresh();
}

void TFRepPlanning::SpinButton1UpClick() {
    period_.earlier();
    refresh();
}

void TFRepPlanning::SpinButton2UpClick() {
    period_.moreMonths();
    refresh();
}

void TFRepPlanning::SpinButton2DownClick() {
    period_.fewerMonths();
    refresh();
}

void TFRepPlanning::refresh() {
    period_.refresh();
    edit2_->setText(u' ' + QString::number(period_.count));
    list_->clear();
    list_->addItems(period_.lines());
    list_->scrollToTop();
    const auto colour = [](QLabel* label, bool red) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, red ? Qt::red : Qt::black);
        label->setPalette(p);
    };
    colour(label5_, period_.earliestRed());
    colour(label6_, period_.latestRed());
}

desktop::Printer& TFRepPlanning::printer() {
    if (!printer_) printer_ = desktop::NewPrinter();
    return *printer_;
}

void TFRepPlanning::BtnPreviewClick() {
    desktop::Printer* chosen = nullptr;
    try {
        chosen = &printer();
    } catch (const Error& e) {
        showError(e.message());  // the print module cannot be loaded
        return;
    }
    std::unique_ptr<PlanningViewer> viewer;
    if (period_.kind == PlanningKind::Monthly)
        viewer = std::make_unique<TFRepPlan>(ctx_, *chosen, period_, this);
    else
        viewer = std::make_unique<TFRepSem>(ctx_, *chosen, period_, this);
    if (showViewer) showViewer(*viewer);
}

void TFRepPlanning::BtnQuitClick() { close(); }

}  // namespace velmora::printing
