#include "app/ui/page_notebook_widget.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

#include "app/ui/picture_button_widget.h"
#include "app/ui/skinned_frame_widget.h"
#include "common/app_context.h"
#include "common/page.h"
#include "store/database.h"
#include "views/logic/calendar_refresh.h"

namespace velmora {

namespace {

constexpr int kButtonColumn = 84;  // the star column beside a sub-notebook

void ShowTitle(QWidget* holder, const QString& title) {
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, holder);
    label->setObjectName(holder->objectName() + QStringLiteral("Title"));
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(26);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #2f8f3a"));
    layout->addWidget(label);
}

void Fill(QWidget* holder, QWidget* content) {
    // The title goes: the content takes the whole page.
    delete holder->layout();
    qDeleteAll(holder->findChildren<QLabel*>(holder->objectName() + QStringLiteral("Title"),
                                             Qt::FindDirectChildrenOnly));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(holder);
    layout->addWidget(content);
    content->show();
}

}  // namespace

PageNotebook::PageNotebook(std::vector<PageRow> rows, AppContext& context, QRect geometry,
                           QWidget* parent)
    : QStackedWidget(parent), rows_(std::move(rows)), slots_(rows_.size()), ctx_(context) {
    setObjectName(QStringLiteral("OvcNotebook1"));
    setGeometry(geometry);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const PageRow& row = rows_[i];
        if (row.subPage >= 0) continue;
        auto* holder = new QWidget(this);
        holder->setObjectName(row.objectName);
        slots_[i].holder = holder;
        addWidget(holder);
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        const PageRow& row = rows_[i];
        if (row.subPage < 0) continue;
        QStackedWidget* sub = subNotebook(row.index);
        if (!sub) {
            sub = buildSubNotebook(holder(row.index), row.index);
            connect(sub, &QStackedWidget::currentChanged, this, [this] { buildShown(); });
        }
        auto* holder = new QWidget(sub);
        holder->setObjectName(row.objectName);
        slots_[i].holder = holder;
        sub->addWidget(holder);
    }
    // A page with sub-pages shows them, not its title.
    for (size_t i = 0; i < rows_.size(); ++i) {
        const PageRow& row = rows_[i];
        const bool holdsSubPages = row.subPage < 0 && subNotebook(row.index);
        if (!row.factory && !holdsSubPages) ShowTitle(slots_[i].holder, row.title);
    }
}

QStackedWidget* PageNotebook::buildSubNotebook(QWidget* pageHolder, PageIndex index) {
    auto* sub = new QStackedWidget(pageHolder);
    sub->setObjectName(SubNotebookName());
    sub->setGeometry(kButtonColumn, 0, width() - kButtonColumn, height());
    // The buttons sit on a column of stars.
    auto* stars = new QLabel(pageHolder);
    stars->setObjectName(QStringLiteral("StarPanel"));
    stars->setGeometry(0, 0, kButtonColumn, height());  // drawn with the page (buildRow)
    int y = 40;
    for (const PageRow& row : rows_) {
        if (row.index != index || row.subPage < 0) continue;
        auto* b = new PictureButtonWidget(row.button.objectName, row.button.image, row.button.hint,
                                          pageHolder);
        b->setGeometry(14, y, 56, 56);
        b->setAnimated(row.button.animated);
        y += 86;
        // The same choice as the menu; the main notebook is already there.
        connect(b, &QAbstractButton::clicked, this,
                [this, index, sub = row.subPage] { ctx_.shell.showPage(index, sub); });
    }
    return sub;
}

void PageNotebook::build(QWidget& window, views::CalendarRefresh& calendar, PageLinks& links) {
    kit_ = {&window, &calendar, &links};
    connect(this, &QStackedWidget::currentChanged, this, [this] { buildShown(); });
    buildShown();
}

void PageNotebook::buildRow(size_t row) {
    Slot& slot = slots_[row];
    if (slot.built || !kit_.window) return;
    slot.built = true;
    if (rows_[row].subPage < 0)
        if (auto* stars = slot.holder->findChild<QLabel*>(QStringLiteral("StarPanel"),
                                                          Qt::FindDirectChildrenOnly)) {
            const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
            QImage image = DrawSvg(QStringLiteral(":/skin/star_panel.svg"), stars->size() * dpr);
            image.setDevicePixelRatio(dpr);
            stars->setPixmap(QPixmap::fromImage(image));
        }
    if (!rows_[row].factory) return;
    views::CalendarRefresh& calendar = *kit_.calendar;
    using Step = views::CalendarRefresh::Step;
    std::array<views::CalendarView*, views::CalendarRefresh::kStepCount> before{};
    for (int step = 0; step < views::CalendarRefresh::kStepCount; ++step)
        before[size_t(step)] = calendar.view(Step(step));
    PageKit kit{ctx_, *kit_.window, *slot.holder, calendar, *kit_.links};
    const PageContent content = rows_[row].factory(kit);
    if (content.widget) Fill(slot.holder, content.widget);
    slot.page = content.page;
    // A calendar view that comes after the tables were read is built as the
    // last refresh would have built it; before, the first refresh builds it.
    if (!calendar.hasReading()) return;
    for (int step = 0; step < views::CalendarRefresh::kStepCount; ++step) {
        views::CalendarView* view = calendar.view(Step(step));
        if (view && view != before[size_t(step)]) view->refresh(calendar.data());
    }
}

void PageNotebook::buildShown() {
    const int main = rowOfHolder(currentWidget());
    if (main < 0) return;
    buildRow(size_t(main));
    if (QStackedWidget* sub = subNotebook(rows_[size_t(main)].index)) {
        const int shown = rowOfHolder(sub->currentWidget());
        if (shown >= 0) buildRow(size_t(shown));
    }
}

bool PageNotebook::buildNext() {
    if (!kit_.window) return false;
    for (size_t row = 0; row < rows_.size(); ++row) {
        if (slots_[row].built) continue;
        buildRow(row);
        return true;
    }
    return false;
}

void PageNotebook::buildAll() {
    while (buildNext()) {
    }
}

bool PageNotebook::isBuilt(PageIndex index, int subPage) const {
    const int row = rowOf(index, subPage);
    return row >= 0 && slots_[size_t(row)].built;
}

void PageNotebook::buildRestWhenIdle() {
    if (idle_) return;
    idle_ = new QTimer(this);
    idle_->setInterval(0);
    connect(idle_, &QTimer::timeout, this, [this] {
        if (idleStopped_ || !buildNext()) idle_->stop();
    });
    qApp->installEventFilter(this);
}

void PageNotebook::stopBuildingWhenIdle() {
    idleStopped_ = true;
    if (idle_) idle_->stop();
    qApp->removeEventFilter(this);
}

bool PageNotebook::eventFilter(QObject* watched, QEvent* event) {
    if (idle_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window()) {
        // The frame is being painted: the rest waits for the turns after it,
        // after what the frame's paint handed to the loop too (a timer
        // started now would come before that).
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(
            idle_,
            [this] {
                if (!idleStopped_) idle_->start();
            },
            Qt::QueuedConnection);
    }
    return QStackedWidget::eventFilter(watched, event);
}

int PageNotebook::rowOf(PageIndex index, int subPage) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].index == index && rows_[i].subPage == subPage) return int(i);
    return -1;
}

int PageNotebook::rowOfHolder(const QWidget* holder) const {
    if (!holder) return -1;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].holder == holder) return int(i);
    return -1;
}

QWidget* PageNotebook::holder(PageIndex index, int subPage) const {
    const int row = rowOf(index, subPage);
    return row >= 0 ? slots_[size_t(row)].holder : nullptr;
}

QStackedWidget* PageNotebook::subNotebook(PageIndex index) const {
    QWidget* page = holder(index);
    return page ? page->findChild<QStackedWidget*>(SubNotebookName(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void PageNotebook::openTables(const PageTables& tables) {
    for (int group : tables.groups) ctx_.db.EnsureTablesOpen(group);
    for (store::TableId table : tables.tables) ctx_.db.ensureOpen(table);
}

void PageNotebook::enter(PageIndex index, int subPage) {
    const int main = rowOf(index, -1);
    if (main < 0) return;
    // The sub-page first: turning the main notebook builds the pages it shows.
    const int sub = subPage >= 0 ? rowOf(index, subPage) : -1;
    if (sub >= 0) subNotebook(index)->setCurrentWidget(slots_[size_t(sub)].holder);
    setCurrentWidget(slots_[size_t(main)].holder);
    buildShown();
    openTables(rows_[size_t(main)].tables);
    if (sub >= 0) openTables(rows_[size_t(sub)].tables);
    if (Page* page = slots_[size_t(main)].page) page->enter(subPage);
    if (sub >= 0)
        if (Page* page = slots_[size_t(sub)].page) page->enter(-1);
}

void PageNotebook::enterAt(PageIndex index, int item) {
    const int main = rowOf(index, -1);
    if (main < 0) return;
    setCurrentWidget(slots_[size_t(main)].holder);
    buildShown();
    openTables(rows_[size_t(main)].tables);
    if (Page* page = slots_[size_t(main)].page) page->enterAt(item);
}

}  // namespace velmora
