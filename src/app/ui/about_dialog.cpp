#include "app/ui/about_dialog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/logic/shell_texts.h"

namespace velmora {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(shell_texts::AboutCaption());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(QIcon(QStringLiteral(":/velmora.svg")).pixmap(64, 64));
    auto* name = new QLabel(shell_texts::AboutProduct(), this);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont big(QStringLiteral("Comic Sans MS"));
    big.setPixelSize(18);
    big.setBold(true);
    name->setFont(big);
    name->setStyleSheet(QStringLiteral("color: #1d5e26"));
    auto* version =
        new QLabel(shell_texts::AboutVersion().arg(shell_texts::ProgramVersion()), this);
    version->setObjectName(QStringLiteral("Version"));
    auto* ok = new QPushButton(shell_texts::AboutContinue(), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace velmora
