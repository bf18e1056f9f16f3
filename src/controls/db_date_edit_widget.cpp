#include "controls/db_date_edit_widget.h"

#include <QAction>
#include <QCalendarWidget>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/dataaware_texts.h"
#include "controls/field_input.h"
#include "controls/refusal.h"
#include "store/french.h"

namespace velmora::dataaware {

namespace {

QIcon CalendarIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(192, 0, 0));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 11; x += 3) p.fillRect(x, y, 2, 1, QColor(64, 64, 64));
    return QIcon(pm);
}

}  // namespace

DbDateEdit::DbDateEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(10);
    calendarAction_ = addAction(CalendarIcon(), QLineEdit::TrailingPosition);
    calendarAction_->setToolTip(texts::CalendarButtonTip());
    connect(calendarAction_, &QAction::triggered, this, &DbDateEdit::showCalendar);

    // The pop-up calendar is built when first asked for: a page's date edits
    // cost nothing at start-up.

    connect(&link_, &FieldLink::reload, this, &DbDateEdit::load);
    connect(&link_, &FieldLink::writableChanged, this, &DbDateEdit::updateLook);
    connect(this, &QLineEdit::textEdited, this, &DbDateEdit::onTextEdited);
    connect(this, &QLineEdit::editingFinished, this, &DbDateEdit::onEditingFinished);
}

void DbDateEdit::bind(store::Dataset* dataset, const QString& field) {
    link_.bind(dataset, field);
    updateLook();
    load();
}

QDate DbDateEdit::today() const { return today_ ? today_() : QDate::currentDate(); }

QDate DbDateEdit::date() const { return ParseDateInput(text(), today(), yearOptional_); }

void DbDateEdit::updateLook() {
    const bool writable = !link_.isBound() || link_.canWrite();
    setReadOnly(!writable);
    calendarAction_->setEnabled(writable);
}

void DbDateEdit::load() {
    if (!link_.isBound()) return;
    const QVariant v = link_.value();
    QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    loading_ = true;
    setText(d.isValid() ? store::ShortDate(d) : QString());
    loading_ = false;
    shown_ = d;
}

void DbDateEdit::setDate(const QDate& d) {
    const QDate valid = d.isValid() ? d : QDate();
    if (link_.isBound() && !link_.canWrite()) {
        load();
        return;
    }
    if (!commit(valid)) return;
    loading_ = true;
    setText(valid.isValid() ? store::ShortDate(valid) : QString());
    loading_ = false;
}

bool DbDateEdit::commit(const QDate& d) {
    if (link_.isBound()) {
        if (const auto refused = link_.write(d.isValid() ? QVariant(d) : QVariant())) {
            load();
            ShowRefusal(this, *refused);
            return false;
        }
    }
    const bool changed = d != shown_;
    shown_ = d;
    if (changed) emit dateChanged(d);
    return true;
}

void DbDateEdit::onTextEdited() {
    // Complete dates reach the buffer as they are typed, so a click on the
    // page's button finds them there.
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        commit(QDate());
        return;
    }
    const QDate d = ParseDateInput(t, today(), yearOptional_);
    if (d.isValid()) commit(d);
}

void DbDateEdit::onEditingFinished() {
    if ((popup_ && popup_->isVisible()) || loading_) return;
    if (link_.isBound() && !link_.canWrite()) return;
    const QString t = text().trimmed();
    if (t.isEmpty()) return;  // stored as typed
    const QDate d = ParseDateInput(t, today(), yearOptional_);
    if (d.isValid()) {
        commit(d);
        loading_ = true;
        setText(store::ShortDate(d));  // "14/7" shows as 14/07/<year>
        loading_ = false;
        return;
    }
    loading_ = true;
    setText(shown_.isValid() ? store::ShortDate(shown_) : QString());
    loading_ = false;
    ShowRefusal(this, (yearOptional_ ? texts::BadDateYearOptional() : texts::BadDate()).arg(t));
}

QCalendarWidget* DbDateEdit::calendar() {
    if (calendar_) return calendar_;
    popup_ = new QWidget(this, Qt::Popup);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(1, 1, 1, 1);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setLocale(store::French());
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    // The page's colours for the edit (yellow) must not reach the pop-up,
    // where the month and year would be white on yellow.
    popup_->setStyleSheet(QStringLiteral(
        "QWidget { background: white; color: black; }"
        "QWidget#qt_calendar_navigationbar { background: rgb(128, 0, 0); }"
        "QWidget#qt_calendar_navigationbar QToolButton { color: white; background: transparent; }"
        "QWidget#qt_calendar_navigationbar QSpinBox { color: black; background: white; }"));
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate picked) {
        popup_->hide();
        setDate(picked);
        setFocus();
    });
    connect(calendar_, &QCalendarWidget::activated, this, [this](QDate picked) {
        popup_->hide();
        setDate(picked);
    });
    return calendar_;
}

void DbDateEdit::showCalendar() {
    if (isReadOnly()) return;
    const QDate d = date();
    calendar()->setSelectedDate(d.isValid() ? d : today());
    popup_->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        if (at.y() + popup_->height() > avail.bottom())
            at.setY(mapToGlobal(QPoint()).y() - popup_->height());
        at.setX(std::clamp(at.x(), avail.left(),
                           std::max(avail.left(), avail.right() - popup_->width())));
    }
    popup_->move(at);
    popup_->show();
    calendar_->setFocus();
}

}  // namespace velmora::dataaware
