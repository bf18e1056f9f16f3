#include "exchange/ui/holidays_import_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "exchange/logic/exchange_texts.h"

namespace velmora::exchange {

HolidaysImportDialog::HolidaysImportDialog(const std::vector<HolidayPeriod>& periods,
                                           QWidget* parent)
    : QDialog(parent), periods_(periods), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("HolidaysImportDialog"));
    setWindowTitle(texts::ImportDialogCaption());
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(texts::ImportQuestion(static_cast<int>(periods.size())), this);
    question->setObjectName(QStringLiteral("LabelImportQuestion"));
    layout->addWidget(question);
    list_->setObjectName(QStringLiteral("ListImportPeriods"));
    for (const HolidayPeriod& p : periods_) {
        auto* item = new QListWidgetItem(texts::PeriodLine(p.first, p.last, p.name), list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
    }
    list_->setMinimumSize(520, 240);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* import = buttons->addButton(texts::ImportButton(), QDialogButtonBox::AcceptRole);
    import->setObjectName(QStringLiteral("BtnImportPeriods"));
    import->setDefault(true);
    buttons->addButton(texts::CancelButton(), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("BtnCancelImport"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    import->setFocus();
}

std::vector<HolidayPeriod> HolidaysImportDialog::chosen() const {
    std::vector<HolidayPeriod> out;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked) out.push_back(periods_[size_t(i)]);
    return out;
}

}  // namespace velmora::exchange
