#include "views/ui/today_page.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "calendar/day_annotations.h"
#include "calendar/public_holidays.h"
#include "common/clock.h"
#include "common/run_state.h"
#include "common/shell.h"
#include "controls/db_grid_widget.h"
#include "controls/palette_look.h"
#include "controls/uniform_list_view.h"
#include "controls/window_picture.h"
#include "platform/desktop/win_color.h"
#include "store/database.h"
#include "store/french.h"
#include "views/logic/calendar_data.h"
#include "views/logic/calendar_paint.h"
#include "views/logic/item_codes.h"
#include "views/logic/today_builder.h"
#include "views/logic/views_texts.h"
#include "views/ui/item_list_model.h"

namespace velmora::views {

namespace {

constexpr unsigned kSelectedButton = 33023;      // orange
constexpr unsigned kOtherButton = 16774360;      // light blue
constexpr unsigned kLaterBackground = 15138815;  // light yellow
constexpr int kQuarters = 96;
constexpr QRect kImageTodayRect(412, 6, 340, 141);

QFont ListFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    return f;
}

// Owner-drawn rows of ListBoxTodo and ListBoxLater.
class TodayItemDelegate : public QStyledItemDelegate {
public:
    TodayItemDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        PaintTodayItem(*p, option.rect, index.data().toString(), ListFont());
        if (option.state & QStyle::State_Selected) PaintFocusFrame(*p, option.rect);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, height_};
    }

private:
    int height_;
};

// PaintBoxtoday: the time line of the shown day from the timeline position.
class TimelineBox : public QWidget {
public:
    TimelineBox(AppContext& ctx, const DaySlots& daySlots, QWidget* parent)
        : QWidget(parent), ctx_(ctx), daySlots_(daySlots) {
        setObjectName(QStringLiteral("PaintBoxtoday"));
    }
    // The wheel over the time line scrolls it, as over its scroll bar.
    void setScrollBar(QScrollBar* bar) { bar_ = bar; }

    // Made for the window's first frame: the drawing of the day is prepared
    // on a thread now, started once the day is known, and copied by the
    // first paint if nothing it shows has changed meanwhile. Only where the
    // copy can be the drawing: the application's font, no scaling to the
    // screen (the paint checks the rest).
    void prepareDrawingAhead() {
        if (window()->isVisible() || font() != QGuiApplication::font() || devicePixelRatio() != 1.0)
            return;
        auto ahead = std::make_unique<TimelineDrawnAhead>();
        if (ahead->prepare(ListFont(), layoutDirection(), logicalDpiX(), logicalDpiY(), size(),
                           ctx_.state.timelinePosition))
            ahead_ = std::move(ahead);
    }
    void drawAheadOfFirstPaint() {
        if (!ahead_ || painted_ || !isVisible()) return;
        ahead_->draw(shown(), dataaware::WindowPictureFormat(*this));
    }

protected:
    void wheelEvent(QWheelEvent* event) override {
        if (bar_)
            QCoreApplication::sendEvent(bar_, event);
        else
            QWidget::wheelEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        painted_ = true;
        QPainter p(this);
        p.setFont(ListFont());
        if (ahead_ && ahead_->copyIfSame(p, shown())) return;
        PaintTimeline(p, rect(), daySlots_, ctx_.state.timelinePosition,
                      ctx_.holidays.IsPublicHoliday(ctx_.state.shownDay.date()));
    }

private:
    TimelineDrawnAhead::What shown() const {
        return {size(), daySlots_, ctx_.state.timelinePosition,
                ctx_.holidays.IsPublicHoliday(ctx_.state.shownDay.date())};
    }

    AppContext& ctx_;
    const DaySlots& daySlots_;
    QScrollBar* bar_ = nullptr;
    bool painted_ = false;
    std::unique_ptr<TimelineDrawnAhead> ahead_;
};

QFont Face(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// A QListView of rows of one height, laid out without a visit of every row:
// the late list may hold tens of thousands.
QListView* MakeList(const QString& name, int itemHeight, QColor background, QWidget* parent) {
    auto* list = new dataaware::UniformListView(parent);
    list->setObjectName(name);
    list->setItemDelegate(new TodayItemDelegate(itemHeight, list));
    list->setUniformItemSizes(true);
    list->setFont(ListFont());
    dataaware::SetPlainFrame(*list, background, QColor(0x7a, 0x7a, 0x7a));
    return list;
}

}  // namespace

// The rows of ListBoxTodo, texts made by the refresh, or of ListBoxLater,
// texts made when the view asks for them: a refresh costs the same whatever
// the number of late tasks off screen.
class TodayListModel : public ItemListModel {
public:
    TodayListModel(const store::Dataset& tasks, QObject* parent)
        : ItemListModel(parent), tasks_(tasks) {}

    void setLate(LateList late) {
        beginResetModel();
        late_ = std::move(late);
        shown_.clear();
        isLate_ = true;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (!isLate_) return ItemListModel::rowCount(parent);
        return parent.isValid() ? 0 : int(late_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!isLate_) return ItemListModel::data(index, role);
        if (!index.isValid() || index.row() >= rowCount()) return {};
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        return lateText(index.row());
    }

private:
    QString lateText(int row) const {
        // Once shown, an item keeps its text until the next build, as a
        // list of ready texts would.
        if (const auto it = shown_.constFind(row); it != shown_.cend()) return *it;
        const TaskEntry& task = late_.tasks[size_t(row)];
        // A change may have reached the table before the refresh that
        // follows it: the label is read only from the record still at the
        // entry's number and place, through the open table.
        if (tasks_.isOpen() && task.number() <= tasks_.liveCount()) {
            const store::RecordView now = tasks_.recordView(task.number());
            if (now.physical() == task.record.physical())
                return *shown_.insert(row, late_.text(task, now.text(late_.libelle)));
        }
        return late_.text(task, QString());
    }

    const store::Dataset& tasks_;
    LateList late_;
    bool isLate_ = false;
    mutable QHash<int, QString> shown_;
};

TodayPage::TodayPage(AppContext& context, QWidget* pToday) : QWidget(pToday), ctx_(context) {
    setObjectName(QStringLiteral("TodayPageContent"));
    // The notebook's page size: PToday itself may not be laid out yet.
    const QWidget* notebook = pToday->parentWidget();
    setGeometry(0, 0, notebook ? notebook->width() : 768, notebook ? notebook->height() : 472);
    buildHeader();

    // Right side: the buttons under the picture and the group box.
    const int right = imageToday_->geometry().left();
    const int width = imageToday_->width();
    const int buttonsTop = imageToday_->geometry().bottom() + 1 + 6;
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        b->setFont(font);
        connect(b, &QPushButton::clicked, this, [this, b] { BtnTodoClick(b); });
        return b;
    };
    btnTodo_ = button(QStringLiteral("BtnTodo"), texts::BtnTodo());
    btnLater_ = button(QStringLiteral("BtnLater"), texts::BtnLater());
    btnToBuy_ = button(QStringLiteral("BtnToBuy"), texts::BtnToBuy());
    const int third = width / 3;
    btnTodo_->setGeometry(right, buttonsTop, third - 2, 24);
    btnLater_->setGeometry(right + third, buttonsTop, third - 2, 24);
    btnToBuy_->setGeometry(right + 2 * third, buttonsTop, width - 2 * third, 24);

    groupBoxTodo_ = new QGroupBox(this);
    groupBoxTodo_->setObjectName(QStringLiteral("GroupBoxTodo"));
    groupBoxTodo_->setGeometry(right, buttonsTop + 30, width, height() - buttonsTop - 36);
    groupBoxTodo_->installEventFilter(this);
    const QRect inner(8, 20, width - 16, groupBoxTodo_->height() - 28);
    listBoxTodo_ = MakeList(QStringLiteral("ListBoxTodo"), 18, Qt::white, groupBoxTodo_);
    listBoxLater_ = MakeList(QStringLiteral("ListBoxLater"), 16,
                             desktop::WinColor(kLaterBackground), groupBoxTodo_);
    todoItems_ = new TodayListModel(ctx_.db.task(), listBoxTodo_);
    laterItems_ = new TodayListModel(ctx_.db.task(), listBoxLater_);
    listBoxTodo_->setModel(todoItems_);
    listBoxLater_->setModel(laterItems_);
    // The purchases grid MemoToBuy takes the same place when first shown (toBuyGrid).
    for (QListView* list : {listBoxTodo_, listBoxLater_}) {
        list->setGeometry(inner);
        connect(list, &QListView::clicked, this,
                [this, list](const QModelIndex& item) { ListBoxTodoClick(list, item); });
    }

    // Left side: the date bar around Labeltoday, the time line, its scroll bar.
    const QRect label = labelToday_->geometry();
    auto speed = [this](const QString& name, const QString& glyph, int x, int y) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(glyph);
        b->setGeometry(x, y, 24, 24);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        return b;
    };
    speedLeft_ = speed(QStringLiteral("SpeedButtontodayleft"), texts::WeekLeftGlyph(),
                       label.left() - 28, label.top());
    speedRight_ = speed(QStringLiteral("SpeedButtontodayright"), texts::WeekRightGlyph(),
                        label.right() + 5, label.top());
    speedToday_ = speed(QStringLiteral("SpeedButtontodaytoday"), QStringLiteral("\u25CF"),
                        label.right() + 31, label.top());
    for (QToolButton* b : {speedLeft_, speedRight_})
        connect(b, &QToolButton::clicked, this, [this, b] { SpeedButtontodayleftClick(b); });
    connect(speedToday_, &QToolButton::clicked, this, &TodayPage::SpeedButtontodaytodayClick);

    const int top = label.bottom() + 7;
    paintBox_ = new TimelineBox(ctx_, daySlots_, this);
    paintBox_->setGeometry(4, top, 372, height() - top - 6);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("ScrollBartoday"));
    // Far enough down for the last whole row to show 23h45.
    scrollBar_->setRange(0, kQuarters - paintBox_->height() / kTimelineRowHeight);
    scrollBar_->setPageStep(4);
    scrollBar_->setGeometry(378, top, 17, paintBox_->height());
    scrollBar_->setValue(ctx_.state.timelinePosition);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &TodayPage::ScrollBartodayScroll);
    static_cast<TimelineBox*>(paintBox_)->setScrollBar(scrollBar_);

    // The late list is the one shown at start, in date mode.
    showList(Shown::Later);
    static_cast<TimelineBox*>(paintBox_)->prepareDrawingAhead();
}

void TodayPage::buildHeader() {
    labelToday_ = new QLabel(this);
    labelToday_->setObjectName(QStringLiteral("Labeltoday"));
    labelToday_->setGeometry(40, 8, 300, 24);
    labelToday_->setAlignment(Qt::AlignCenter);
    labelToday_->setFont(Face(QStringLiteral("Arial"), 14));
    dataaware::SetTextColor(*labelToday_, QColor(0x1d, 0x5e, 0x26));

    imageToday_ = new QLabel(this);
    imageToday_->setObjectName(QStringLiteral("ImageToday"));
    imageToday_->setGeometry(kImageTodayRect);
    imageToday_->setScaledContents(true);

    auto over = [this](const QString& name, int pixels) {
        auto* label = new QLabel(imageToday_);
        label->setObjectName(name);
        label->setFont(Face(QStringLiteral("Arial"), pixels));
        dataaware::SetTextColor(*label, Qt::red);  // on the picture, no background
        // Sized by centre() once they have a text. Given a size now, so that showing the
        // window does not measure them while they are still empty (an empty label draws
        // nothing, and measuring it would load its font before anything is drawn with it).
        label->resize(0, 0);
        return label;
    };
    labelTodayMois_ = over(QStringLiteral("LabelTodayMois"), 18);
    labelTodayDay_ = over(QStringLiteral("LabelTodayDay"), 46);
    todaySaint_ = over(QStringLiteral("TodaySaint"), 16);
    labelTodayMois_->move(0, 6);
    labelTodayDay_->move(0, 28);
    todaySaint_->move(0, 112);
}

void TodayPage::centre(QLabel* label) {
    label->adjustSize();
    label->move((imageToday_->width() - label->width()) / 2, label->y());
}

void TodayPage::showShownDay() {
    labelToday_->setText(store::LongDate(ctx_.state.shownDay.date()));
}

void TodayPage::setPicture(const QPixmap& picture) { imageToday_->setPixmap(picture); }

void TodayPage::RefreshTodayHeader() {
    const QDate today = ctx_.state.today.date();
    labelTodayMois_->setText(store::LongMonthName(today.month()).toUpper());
    labelTodayDay_->setText(QString::number(today.day()));
    centre(labelTodayMois_);
    centre(labelTodayDay_);
    RefreshTodaySaint();
}

void TodayPage::ListsView::refresh(const CalendarData& data) {
    page_.RefreshTodaySaint();
    page_.RefreshTodayLists(data);
}

QString TodayPage::laterCaption() const {
    return ctx_.state.lateListMode == LateListMode::Date ? texts::CaptionLaterDate()
                                                         : texts::CaptionLaterDays();
}

void TodayPage::showList(Shown which) {
    shown_ = which;
    const std::pair<QPushButton*, Shown> buttons[] = {
        {btnTodo_, Shown::Todo}, {btnLater_, Shown::Later}, {btnToBuy_, Shown::ToBuy}};
    for (const auto& [b, kind] : buttons) {
        b->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border: 1px solid #6b6b6b;"
                           " border-radius: 3px; padding: 2px; }")
                .arg(desktop::WinColor(kind == which ? kSelectedButton : kOtherButton).name()));
    }
    listBoxTodo_->setVisible(which == Shown::Todo);
    listBoxLater_->setVisible(which == Shown::Later);
    if (which == Shown::ToBuy)
        toBuyGrid()->show();
    else if (memoToBuy_)
        memoToBuy_->hide();
    switch (which) {
        case Shown::Todo:
            groupBoxTodo_->setTitle(texts::CaptionTodo());
            break;
        case Shown::Later:
            groupBoxTodo_->setTitle(laterCaption());
            break;
        case Shown::ToBuy:
            groupBoxTodo_->setTitle(texts::CaptionToBuy());
            break;
    }
}

dataaware::DbGrid* TodayPage::toBuyGrid() {
    if (memoToBuy_) return memoToBuy_;
    memoToBuy_ = new dataaware::DbGrid(groupBoxTodo_);
    memoToBuy_->setObjectName(QStringLiteral("MemoToBuy"));
    memoToBuy_->horizontalHeader()->hide();
    memoToBuy_->horizontalHeader()->setStretchLastSection(true);
    memoToBuy_->setGeometry(listBoxLater_->geometry());
    memoToBuy_->hide();
    // Tab goes from the late list to it, as when it was made with the lists.
    setTabOrder(listBoxLater_, memoToBuy_);
    return memoToBuy_;
}

void TodayPage::BtnTodoClick(QPushButton* sender) {
    if (sender == btnTodo_) {
        showList(Shown::Todo);
    } else if (sender == btnLater_) {
        btnLater_->setText(laterCaption());
        showList(Shown::Later);
    } else if (sender == btnToBuy_) {
        ctx_.db.ensureOpen(store::TableId::Achats);
        if (!toBuyBound_) {
            toBuyGrid()->bind(&ctx_.db.achats(),
                              {{QStringLiteral("LIBELLE"), texts::ToBuyColumn(), 0}});
            toBuyBound_ = true;
        }
        showList(Shown::ToBuy);
    }
}

void TodayPage::GroupBoxTodoClick() {
    if (!listBoxLater_->isVisible()) return;
    ctx_.state.lateListMode =
        ctx_.state.lateListMode == LateListMode::Date ? LateListMode::Days : LateListMode::Date;
    groupBoxTodo_->setTitle(laterCaption());
    btnLater_->setText(laterCaption());
    RefreshTodayLists();
}

bool TodayPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == groupBoxTodo_ && event->type() == QEvent::MouseButtonPress) GroupBoxTodoClick();
    return QWidget::eventFilter(watched, event);
}

void TodayPage::ListBoxTodoClick(QListView*, const QModelIndex& item) {
    if (!item.isValid()) return;
    const QString code = item.data().toString();
    // Tasks only ("3" late, "4" today); feasts, events and notices do nothing.
    if (ItemKind(code) >= u'3') ctx_.shell.showTask(ItemRecordNumber(code));
}

bool TodayPage::ListsView::affectedBy(std::span<const qint64> taskDays) const {
    const QDate today = page_.ctx_.state.today.date();
    if (today != page_.listsBuiltFor_ || page_.ctx_.state.lateListMode != page_.listsBuiltMode_)
        return true;
    // Today's tasks and the late ones.
    const qint64 last = today.toJulianDay();
    return std::any_of(taskDays.begin(), taskDays.end(), [&](qint64 day) { return day <= last; });
}

bool TodayPage::TimelineView::affectedBy(std::span<const qint64> taskDays) const {
    const QDate shown = page_.ctx_.state.shownDay.date();
    if (shown != page_.timelineBuiltFor_) return true;
    return std::find(taskDays.begin(), taskDays.end(), shown.toJulianDay()) != taskDays.end();
}

void TodayPage::RefreshTodayLists() {
    if (calendar_)
        RefreshTodayLists(calendar_->data());
    else
        RefreshTodayLists(ReadCalendarData(ctx_.db));
}

void TodayPage::RefreshTodayLists(const CalendarData& data) {
    listsBuiltFor_ = ctx_.state.today.date();
    listsBuiltMode_ = ctx_.state.lateListMode;
    TodayLists lists =
        BuildTodayLists(data, ctx_.holidays, ctx_.state.today.date(), ctx_.state.lateListMode);
    // The current row stays where it was when the list still reaches it.
    const auto keepingCurrentRow = [](QListView* list, auto fill) {
        const int row = list->currentIndex().row();
        fill();
        if (row >= 0 && row < list->model()->rowCount())
            list->setCurrentIndex(list->model()->index(row, 0));
    };
    keepingCurrentRow(listBoxTodo_, [&] { todoItems_->setTexts(std::move(lists.todo)); });
    keepingCurrentRow(listBoxLater_, [&] { laterItems_->setLate(std::move(lists.later)); });
}

void TodayPage::RefreshTimeline() {
    if (calendar_)
        RefreshTimeline(calendar_->data());
    else
        RefreshTimeline(ReadCalendarData(ctx_.db));
}

void TodayPage::RefreshTimeline(const CalendarData& data) {
    timelineBuiltFor_ = ctx_.state.shownDay.date();
    daySlots_ = BuildDaySlots(data, ctx_.holidays, ctx_.state.shownDay.date());
    static_cast<TimelineBox*>(paintBox_)->drawAheadOfFirstPaint();
    paintBox_->update();
}

void TodayPage::RefreshTodaySaint() {
    if (!ctx_.db.saint().isOpen()) return;
    todaySaint_->setText(
        calendar::TodaySaintText(ctx_.db.saint(), ctx_.holidays, ctx_.state.today.date()));
    centre(todaySaint_);
}

void TodayPage::setTimelinePosition(int position) { scrollBar_->setValue(position); }

void TodayPage::ScrollBartodayScroll(int position) {
    ctx_.state.timelinePosition = position;
    paintBox_->update();
}

void TodayPage::setShownDay(const QDateTime& day) {
    ctx_.state.shownDay = day;
    showShownDay();
    RefreshTimeline();
}

void TodayPage::SpeedButtontodayleftClick(QToolButton* sender) {
    setShownDay(ctx_.state.shownDay.addDays(sender == speedLeft_ ? -1 : 1));
}

void TodayPage::SpeedButtontodaytodayClick() { setShownDay(ctx_.clock.now()); }

}  // namespace velmora::views
