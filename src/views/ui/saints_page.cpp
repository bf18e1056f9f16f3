#include "views/ui/saints_page.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "common/shell.h"
#include "controls/db_grid_widget.h"
#include "store/database.h"
#include "views/logic/views_texts.h"

namespace velmora::views {

SaintsPage::SaintsPage(AppContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("SaintsPageContent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(120, 8, 120, 8);
    auto* heading = new QLabel(texts::SaintsHeading(), this);
    heading->setObjectName(QStringLiteral("LabelSaintCalend"));
    heading->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("Comic Sans MS"));
    big.setPixelSize(24);
    big.setBold(true);
    heading->setFont(big);
    heading->setStyleSheet(QStringLiteral("color: #2f8f3a"));
    layout->addWidget(heading);

    grid_ = new dataaware::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGridSaintCalend"));
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);
    connect(grid_, &dataaware::DbGrid::deleteRequested, this, &SaintsPage::DeleteSaint);

    auto* line = new QLabel(texts::SaintsLine(), this);
    line->setObjectName(QStringLiteral("LabelSaintPerso"));
    line->setAlignment(Qt::AlignCenter);
    QFont lineFont(QStringLiteral("Arial"));
    lineFont.setPixelSize(13);
    lineFont.setItalic(true);
    line->setFont(lineFont);
    layout->addWidget(line);
}

void SaintsPage::ensureBound() {
    if (bound_) return;
    store::Dataset& saint = ctx_.db.saint();
    if (!saint.isOpen()) return;
    grid_->bind(&saint, {{QStringLiteral("MOIS"), texts::SaintsMonth(), 60, Qt::AlignCenter},
                         {QStringLiteral("JOUR"), texts::SaintsDay(), 60, Qt::AlignCenter},
                         {QStringLiteral("LIBELLE"), texts::SaintsName(), 0}});
    grid_->setInPlaceEditing(true);
    // Every post and delete shows at once: today's saint, the calendar views.
    connect(&saint, &store::Dataset::contentChanged, this,
            [this] { ctx_.shell.calendarRefresh(); });
    bound_ = true;
}

void SaintsPage::DeleteSaint() {
    store::Dataset& saint = ctx_.db.saint();
    if (!saint.isOpen() || saint.isEmpty()) return;
    if (!ctx_.shell.askQuestion(texts::SaintsDeleteQuestion())) return;
    saint.deleteRecord();
}

}  // namespace velmora::views
