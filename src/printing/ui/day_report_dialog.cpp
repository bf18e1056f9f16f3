#include "printing/ui/day_report_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "printing/logic/print_texts.h"

namespace velmora::printing {

namespace {
const QColor kInfoBk(255, 255, 225);
const QColor kLimeGreen(50, 205, 50);

int HourOf(const QComboBox* box) {
    bool ok = false;
    const int h = box->currentText().trimmed().toInt(&ok);
    return ok ? std::clamp(h, 0, 23) : 0;
}
}  // namespace

TFormprttoday::TFormprttoday(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Formprttoday"));
    setWindowTitle(texts::DayDialogTitle());
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kInfoBk);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* grid = new QGridLayout(this);
    auto* heading = new QLabel(texts::DayDialogTitle(), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, 0, 0, 1, 4);

    auto makeBox = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        for (int h = 0; h < 24; ++h) box->addItem(QString::number(h));
        box->setCurrentIndex(0);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, kLimeGreen);
        p.setColor(QPalette::Button, kLimeGreen);
        box->setPalette(p);
        return box;
    };
    debut_ = makeBox("ComboBoxdebut");
    fin_ = makeBox("ComboBoxFin");
    auto* l2 = new QLabel(texts::DayStart(), this);
    auto* l3 = new QLabel(texts::DayEnd(), this);
    l2->setBuddy(debut_);
    l3->setBuddy(fin_);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(debut_, 1, 1);
    grid->addWidget(l3, 1, 2);
    grid->addWidget(fin_, 1, 3);

    label4_ = new QLabel(texts::DayRangeError(), this);
    label4_->setObjectName(QStringLiteral("Label4"));
    QPalette red = label4_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label4_->setPalette(red);
    label4_->setFont(bold);
    label4_->hide();
    grid->addWidget(label4_, 2, 0, 1, 4);

    auto* btnPreview = new QPushButton(texts::DayPreview(), this);
    btnPreview->setObjectName(QStringLiteral("BtnPreview"));
    btnPreview->setDefault(true);
    auto* btnQuit = new QPushButton(texts::DayQuit(), this);
    btnQuit->setObjectName(QStringLiteral("BtnQuit"));
    grid->addWidget(btnPreview, 3, 0, 1, 2);
    grid->addWidget(btnQuit, 3, 2, 1, 2);
    connect(btnPreview, &QPushButton::clicked, this, &TFormprttoday::BtnPreviewClick);
    connect(btnQuit, &QPushButton::clicked, this, &TFormprttoday::BtnQuitClick);
}

void TFormprttoday::BtnPreviewClick() {
    const int first = HourOf(debut_);
    const int last = HourOf(fin_);
    if (last < first) {
        label4_->show();
        return;
    }
    label4_->hide();
    if (preview) preview(first, last);
}

void TFormprttoday::BtnQuitClick() { accept(); }

}  // namespace velmora::printing
