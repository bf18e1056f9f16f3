#include "records/ui/feasts_page.h"

#include <QApplication>
#include <QLabel>

#include "common/app_context.h"
#include "common/clock.h"
#include "controls/db_check_box_widget.h"
#include "controls/db_date_edit_widget.h"
#include "controls/db_edit_widget.h"
#include "records/logic/feasts.h"
#include "records/logic/records_texts.h"
#include "store/database.h"

namespace velmora::records {

FeastsPage::FeastsPage(AppContext& context, QWidget* parent)
    : ListPage(context, context.db.fetes(), parent) {
    setObjectName(QStringLiteral("FeastsPage"));
    const Qt::Alignment centred = Qt::AlignCenter;
    build({.gridName = QStringLiteral("RxDBGridFetes"),
           .columns = {{QStringLiteral("JOUR"), texts::FeastsDayColumn(), 50, centred},
                       {QStringLiteral("MOIS"), texts::FeastsMonthColumn(), 100, centred},
                       {QStringLiteral("ANNEE"), texts::FeastsYearColumn(), 60},
                       {QStringLiteral("LIBELLE"), texts::FeastsTextColumn(), 0}},
           .titles = QColor(0, 255, 255),
           .panelName = QStringLiteral("PanelFetes"),
           .panelHeight = 92,
           .buttons = {QStringLiteral("BtnAddfetes"), QStringLiteral("BtnModifFetes"),
                       QStringLiteral("BtnDelFetes"), QStringLiteral("BtnQuitFetes")}},
          editorPage());
    buildPanel();
    bar()->setClickHandler([this](QObject* sender) { BtnAddfetesClick(sender); });
    enter();
}

void FeastsPage::buildPanel() {
    QWidget* p = panel();
    store::Dataset* fetes = &table_;
    auto label = [p](const QString& text, int x, int y) {
        auto* l = new QLabel(text, p);
        l->setGeometry(x, y + 3, 90, 16);
        return l;
    };
    label(texts::FeastTextLabel(), 10, 10);
    libelle_ = new dataaware::DbEdit(p);
    libelle_->setObjectName(QStringLiteral("DBEditFetesLibel"));
    libelle_->setGeometry(100, 10, 540, 21);
    libelle_->setStyleSheet(QStringLiteral("background: aqua;"));
    libelle_->bind(fetes, QStringLiteral("LIBELLE"));

    label(texts::FeastDateLabel(), 10, 38);
    date_ = new dataaware::DbDateEdit(p);
    date_->setObjectName(QStringLiteral("EsDateEditFetes"));
    date_->setGeometry(100, 38, 110, 21);
    date_->setYearOptional(true);
    date_->setTodayProvider([this] { return ctx_.clock.today(); });

    keepYear_ = new dataaware::DbCheckBox(p);
    keepYear_->setObjectName(QStringLiteral("DBCheckBoxFetes"));
    keepYear_->setText(texts::KeepYear());
    keepYear_->setGeometry(240, 38, 180, 21);
    keepYear_->bind(fetes, QStringLiteral("FLAG"));
    auto* hint = new QLabel(texts::KeepYearHint(), p);
    hint->setObjectName(QStringLiteral("LabelFetesFlag"));
    hint->setGeometry(240, 62, 180, 16);
}

editor::RecordEditorPage FeastsPage::editorPage() {
    using editor::Change;
    editor::RecordEditorPage page;
    page.started = [this](Change change) {
        if (change == Change::Add) {
            // A new entry keeps its year unless the box is unchecked; the
            // date edit keeps the text it last had.
            table_.setValue(u"FLAG", true);
        } else {
            // An entry that cannot be dated (a month name of no month, a day
            // of no month) leaves the date edit empty, to be typed again.
            date_->setDate(FeastDateToShow(table_.text(u"JOUR"), table_.text(u"MOIS"),
                                           table_.text(u"ANNEE"), ctx_.clock.today().year()));
        }
        libelle_->setFocus();
    };
    page.checks = {[this]() -> std::optional<editor::Refusal> {
        if (!date_->date().isValid()) {
            QApplication::beep();
            return editor::Refusal{};
        }
        return std::nullopt;
    }};
    page.beforePost = [this](Change) {
        const FeastDate f = StoreFeastDate(date_->date(), table_.boolean(u"FLAG"));
        table_.setValue(u"JOUR", f.jour);
        table_.setValue(u"MOIS", f.mois);
        table_.setValue(u"ANNEE", f.annee);
    };
    page.deleteQuestion = [] { return texts::DeleteFeastAsk(); };
    return page;
}

void FeastsPage::BtnAddfetesClick(QObject* sender) { bar()->press(sender); }

}  // namespace velmora::records
