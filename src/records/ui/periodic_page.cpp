#include "records/ui/periodic_page.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "common/app_context.h"
#include "controls/db_combo_box_widget.h"
#include "controls/db_edit_widget.h"
#include "records/logic/periodic.h"
#include "records/logic/records_texts.h"
#include "store/database.h"

namespace velmora::records {

namespace {
const QString kLime = QStringLiteral("background: lime;");
}

PeriodicPage::PeriodicPage(AppContext& context, QWidget* parent)
    : ListPage(context, context.db.periodic(), parent) {
    setObjectName(QStringLiteral("PeriodicPage"));
    build({.gridName = QStringLiteral("RxDBGridPeriodic"),
           .columns = {{QStringLiteral("PERIODE"), texts::PeriodColumn(), 220},
                       {QStringLiteral("NIEME"), texts::NthColumn(), 40, Qt::AlignCenter},
                       {QStringLiteral("LIBELLE"), texts::EventColumn(), 0}},
           .titles = QColor(0, 255, 0),
           .panelName = QStringLiteral("PanelPeriod"),
           .panelHeight = 72,
           .buttons = {QStringLiteral("BtnAddPeriod"), QStringLiteral("BtnModifPeriod"),
                       QStringLiteral("BtnDelPeriod"), QStringLiteral("BtnQuitPeriod")}},
          editorPage());
    buildPanel();
    bar()->setClickHandler([this](QObject* sender) { BtnAddPeriodClick(sender); });
    enter();
}

void PeriodicPage::buildPanel() {
    QWidget* p = panel();
    auto label = [p](const QString& text, int x, int y) {
        auto* l = new QLabel(text, p);
        l->setGeometry(x, y + 3, 90, 16);
        return l;
    };
    label(texts::EventLabel(), 10, 10);
    libelle_ = new dataaware::DbEdit(p);
    libelle_->setObjectName(QStringLiteral("DBEditLibPeriod"));
    libelle_->setGeometry(100, 10, 540, 21);
    libelle_->setStyleSheet(kLime);
    libelle_->bind(&table_, QStringLiteral("LIBELLE"));

    label(texts::PeriodLabel(), 10, 40);
    rule_ = new dataaware::DbComboBox(p);
    rule_->setObjectName(QStringLiteral("RxDBComboBoxPeriod"));
    rule_->setGeometry(100, 40, 220, 22);
    rule_->setStyleSheet(kLime);
    const QStringList rules = PeriodicRules();
    rule_->setItemsAndValues(rules + QStringList{QStringLiteral(" ")}, rules);
    rule_->bind(&table_, QStringLiteral("PERIODE"));
    connect(rule_, &QComboBox::currentIndexChanged, this, &PeriodicPage::RxDBComboBoxPeriodChange);

    nth_ = new QLineEdit(p);
    nth_->setObjectName(QStringLiteral("EditEvtNieme"));
    nth_->setMaxLength(2);
    nth_->setGeometry(332, 40, 30, 22);
    nth_->setStyleSheet(kLime);
    nthHint_ = new QLabel(texts::NthHint(), p);
    nthHint_->setObjectName(QStringLiteral("LabelPeriod"));
    nthHint_->setGeometry(368, 43, 160, 16);
    RxDBComboBoxPeriodChange();
}

bool PeriodicPage::nthDayRule() const { return rule_->currentIndex() == kNthDayRule; }

void PeriodicPage::RxDBComboBoxPeriodChange() {
    nth_->setVisible(nthDayRule());
    nthHint_->setVisible(nthDayRule());
}

editor::RecordEditorPage PeriodicPage::editorPage() {
    using editor::Change;
    editor::RecordEditorPage page;
    page.started = [this](Change change) {
        if (change == Change::Modify) {
            const QVariant n = table_.value(u"NIEME");
            nth_->setText(n.isValid() && !n.isNull() ? QString::number(n.toInt()) : QString());
        }
        RxDBComboBoxPeriodChange();
        libelle_->setFocus();
    };
    page.checks = {[this]() -> std::optional<editor::Refusal> {
        if (nthDayRule() && !ReadNthDay(nth_->text())) {
            QApplication::beep();
            return editor::Refusal{};
        }
        return std::nullopt;
    }};
    page.beforePost = [this](Change) {
        const auto n = nthDayRule() ? ReadNthDay(nth_->text()) : std::nullopt;
        table_.setValue(u"NIEME", n ? QVariant(*n) : QVariant());
    };
    page.deleteQuestion = [] { return texts::DeletePeriodicAsk(); };
    return page;
}

void PeriodicPage::BtnAddPeriodClick(QObject* sender) { bar()->press(sender); }

}  // namespace velmora::records
