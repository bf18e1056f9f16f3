#include "app/ui/page_notebook_widget.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/picture_button_widget.h"
#include "app/ui/skinned_frame_widget.h"
#include "common/app_context.h"
#include "common/page.h"
#include "store/database.h"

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
        if (!sub) sub = buildSubNotebook(holder(row.index), row.index);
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
    stars->setGeometry(0, 0, kButtonColumn, height());
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage image = RenderSvg(QStringLiteral(":/skin/star_panel.svg"), stars->size() * dpr);
    image.setDevicePixelRatio(dpr);
    stars->setPixmap(QPixmap::fromImage(image));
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
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i].factory) continue;
        PageKit kit{ctx_, window, *slots_[i].holder, calendar, links};
        const PageContent content = rows_[i].factory(kit);
        if (content.widget) Fill(slots_[i].holder, content.widget);
        slots_[i].page = content.page;
    }
}

int PageNotebook::rowOf(PageIndex index, int subPage) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].index == index && rows_[i].subPage == subPage) return int(i);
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
    setCurrentWidget(slots_[size_t(main)].holder);
    const int sub = subPage >= 0 ? rowOf(index, subPage) : -1;
    if (sub >= 0) subNotebook(index)->setCurrentWidget(slots_[size_t(sub)].holder);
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
    openTables(rows_[size_t(main)].tables);
    if (Page* page = slots_[size_t(main)].page) page->enterAt(item);
}

}  // namespace velmora
