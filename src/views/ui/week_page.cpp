#include "views/ui/week_page.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>

#include "calendar/date_helpers.h"
#include "common/clock.h"
#include "common/run_state.h"
#include "common/shell.h"
#include "views/logic/calendar_data.h"
#include "views/logic/calendar_paint.h"
#include "views/logic/item_codes.h"
#include "views/logic/views_texts.h"
#include "views/logic/week_builder.h"
#include "views/ui/item_list_model.h"

namespace velmora::views {

namespace {

constexpr int kHeaderHeight = 25;
constexpr int kLeftColumn = 321;
constexpr int kSplitter = 3;
constexpr int kItemHeight = 16;
const QColor kScrollBarColor(200, 200, 200);

QFont ListFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(9);
    return f;
}

// LB1DrawItem: the one drawing of the seven lists.
class WeekItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        PaintWeekItem(*p, option.rect, index.data().toString(), index.row() == 0, ListFont(),
                      kScrollBarColor);
        // The selected item is marked by the focus frame only.
        if (option.state & QStyle::State_Selected) PaintFocusFrame(*p, option.rect);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, kItemHeight};
    }
};

}  // namespace

WeekPage::WeekPage(AppContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("WeekPageContent"));
    setFixedSize(768, 472);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 0));  // the splitter shows through
    setPalette(pal);

    header_ = new QWidget(this);
    header_->setObjectName(QStringLiteral("PanelHeaderWeek"));
    header_->setGeometry(0, 0, width(), kHeaderHeight);
    header_->setStyleSheet(QStringLiteral("#PanelHeaderWeek { background: #ff0000; }"));
    headerText_ = new QLabel(header_);
    headerText_->setObjectName(QStringLiteral("LabelHeaderWeek"));
    headerText_->setGeometry(30, 0, width() - 60, kHeaderHeight);
    headerText_->setAlignment(Qt::AlignCenter);
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSize(10);
    bold.setBold(true);
    headerText_->setFont(bold);
    headerText_->setStyleSheet(QStringLiteral("color: #ffff00; background: transparent"));
    auto arrow = [this](const QString& name, const QString& glyph, int x) {
        auto* b = new QToolButton(header_);
        b->setObjectName(name);
        b->setText(glyph);
        b->setGeometry(x, 1, 23, 23);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(
            QStringLiteral("QToolButton { color: #ffff00; border: none; }"
                           "QToolButton:hover { background: #c00000; }"));
        connect(b, &QToolButton::clicked, this, [this, b] { BtnWeekRightClick(b); });
        return b;
    };
    btnLeft_ = arrow(QStringLiteral("BtnWeekLeft"), texts::WeekLeftGlyph(), 2);
    btnRight_ = arrow(QStringLiteral("BtnWeekRight"), texts::WeekRightGlyph(), width() - 25);

    const int top = kHeaderHeight;
    const int rest = height() - top;
    const int rightX = kLeftColumn + kSplitter;
    const int rightWidth = width() - rightX;
    const QRect places[7] = {
        {0, top, kLeftColumn, 141},
        {0, top + 141, kLeftColumn, 160},
        {0, top + 301, kLeftColumn, rest - 301},
        {rightX, top, rightWidth, 141},
        {rightX, top + 141, rightWidth, 160},
        {rightX, top + 301, rightWidth, 96},
        {rightX, top + 397, rightWidth, rest - 397},
    };
    for (int i = 0; i < 7; ++i) {
        auto* list = new QListView(this);
        list->setObjectName(QStringLiteral("LB%1").arg(i + 1));
        items_[size_t(i)] = new ItemListModel(list);
        list->setModel(items_[size_t(i)]);
        list->setGeometry(places[i]);
        list->setItemDelegate(new WeekItemDelegate(list));
        list->setUniformItemSizes(true);
        list->setFont(ListFont());
        list->setFrameShape(QFrame::Box);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(list, &QListView::clicked, this, [this, list] { LB1Click(list); });
        lists_[size_t(i)] = list;
    }
}

void WeekPage::RefreshWeek() {
    if (calendar_)
        RefreshWeek(calendar_->data());
    else
        RefreshWeek(ReadCalendarData(ctx_.db));
}

bool WeekPage::affectedBy(std::span<const qint64> taskDays) const {
    const QDate reference = ctx_.state.referenceDate.date();
    const QDate monday = calendar::MondayOnOrBefore(reference);
    if (!week_.monday.isValid() || monday != week_.monday || ctx_.clock.today() != builtClockDay_)
        return true;
    const qint64 from = monday.toJulianDay();
    return std::any_of(taskDays.begin(), taskDays.end(),
                       [&](qint64 day) { return day >= from && day <= from + 6; });
}

void WeekPage::RefreshWeek(const CalendarData& data) {
    builtClockDay_ = ctx_.clock.today();
    week_ = BuildWeek(data, ctx_.holidays, ctx_.state.referenceDate.date(), builtClockDay_);
    headerText_->setText(week_.heading);
    for (size_t i = 0; i < 7; ++i) {
        QListView* list = lists_[i];
        items_[i]->setTexts(week_.items[i]);
        // A style sheet set again costs a polish of the list and its bars.
        const QString sheet =
            QStringLiteral("QListView { background: %1; }").arg(week_.backgrounds[i].name());
        if (list->styleSheet() != sheet) list->setStyleSheet(sheet);
    }
}

void WeekPage::BtnWeekRightClick(QToolButton* sender) {
    ctx_.state.referenceDate = ctx_.state.referenceDate.addDays(sender == btnLeft_ ? -7 : 7);
    RefreshWeek();
}

void WeekPage::LB1Click(QListView* list) {
    const QModelIndex item = list->currentIndex();
    if (!item.isValid()) return;
    const QString code = item.data().toString();
    const QChar kind = ItemKind(code);
    if (kind == u'3' || kind == u'5') {
        ctx_.shell.showTask(ItemRecordNumber(code));
    } else if (kind == u'6') {
        const int weekday = int(std::find(lists_.begin(), lists_.end(), list) - lists_.begin()) + 1;
        ctx_.shell.showTimetableDay(weekday);
    }
}

}  // namespace velmora::views
