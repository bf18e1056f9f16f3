#include "reminders/ui/scrolling_label_widget.h"

#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "reminders/logic/alert_texts.h"
#include "reminders/logic/led_render.h"

namespace velmora::reminders {

TScrollingLabel::TScrollingLabel(QWidget* parent)
    : QWidget(parent),
      caption_(texts::TickerCaption()),
      background_(palette().color(QPalette::Button)),
      textColor_(palette().color(QPalette::ButtonText)),
      ledOffColor_(192, 192, 192),
      fontName_(QStringLiteral("Arial")),
      version_(texts::TickerVersion()) {
    // The whole control is painted each time: nothing of the parent shows.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setInterval(interval_);
    connect(&timer_, &QTimer::timeout, this, &TScrollingLabel::ScrollTimerTick);
    resize(55, 25);
    Rebuild();
}

void TScrollingLabel::Rebuild() {
    QFont font(fontName_);
    font.setPointSize(std::max(1, textSize_));
    font.setBold(textStyle_.testFlag(FsBold));
    font.setItalic(textStyle_.testFlag(FsItalic));
    font.setUnderline(textStyle_.testFlag(FsUnderline));
    font.setStrikeOut(textStyle_.testFlag(FsStrikeOut));
    LedLook look;
    look.background = background_;
    look.text = textColor_;
    look.ledOff = ledOffColor_;
    look.font = font;
    look.dotMode = screenMode_ == SmDot;
    look.dotSize = dotSize_;
    look.blankSize = blankSize_;
    source_ = BuildSourceImage(caption_, look, width());
    builtWidth_ = width();
    scroll_.setTextWidth(source_.width());
}

void TScrollingLabel::EnsureBuilt() {
    if (builtWidth_ != width()) Rebuild();
}

void TScrollingLabel::LookChanged() {
    Rebuild();
    update();
}

void TScrollingLabel::UpdateTimer() {
    // A hidden ticker does not wake the program up every few milliseconds;
    // it goes on from where it stood when shown again.
    const bool run = scrolling_ && interval_ > 0 && isVisible();
    if (run && !timer_.isActive())
        timer_.start();
    else if (!run && timer_.isActive())
        timer_.stop();
}

void TScrollingLabel::setCaption(const QString& value) {
    if (value == caption_) return;
    caption_ = value;  // the offset is kept
    LookChanged();
}

void TScrollingLabel::setBackGroundColor(const QColor& value) {
    if (value == background_) return;
    background_ = value;
    LookChanged();
}

void TScrollingLabel::setTextColor(const QColor& value) {
    if (value == textColor_) return;
    textColor_ = value;
    LookChanged();
}

void TScrollingLabel::setLedOffColor(const QColor& value) {
    if (value == ledOffColor_) return;
    ledOffColor_ = value;
    LookChanged();
}

void TScrollingLabel::setTextFontName(const QString& value) {
    if (value == fontName_) return;
    fontName_ = value;
    LookChanged();
}

void TScrollingLabel::setTextSize(int value) {
    if (value == textSize_) return;
    textSize_ = value;
    LookChanged();
}

void TScrollingLabel::setTextStyle(TFontStyles value) {
    if (value == textStyle_) return;
    textStyle_ = value;
    LookChanged();
}

void TScrollingLabel::setScreen_Mode(TScreenMode value) {
    if (value == screenMode_) return;
    screenMode_ = value;
    LookChanged();
}

void TScrollingLabel::setDot_Size(int value) {
    value = std::clamp(value, 2, 20);
    if (value == dotSize_) return;
    dotSize_ = value;
    LookChanged();
}

void TScrollingLabel::setBlank_Size(int value) {
    value = std::clamp(value, 1, 20);
    if (value == blankSize_) return;
    blankSize_ = value;
    LookChanged();
}

void TScrollingLabel::setOffset(int value) {
    EnsureBuilt();
    if (scroll_.setOffset(value)) update();
}

void TScrollingLabel::setScroll(bool value) {
    if (value == scrolling_) return;
    scrolling_ = value;
    UpdateTimer();
}

void TScrollingLabel::setScroll_Interval(int value) {
    value = std::clamp(value, 0, 65535);
    if (value >= 1 && value <= 9) value = 10;
    if (value == interval_) return;
    interval_ = value;
    if (value > 0) timer_.setInterval(value);
    UpdateTimer();
}

void TScrollingLabel::setScroll_Step(int value) {
    EnsureBuilt();
    scroll_.setStep(value);
}

void TScrollingLabel::ScrollTimerTick() {
    EnsureBuilt();
    if (scroll_.Tick()) emit OnZeroPos();
    update();
}

QImage TScrollingLabel::ComposedView() const {
    Built();
    ComposeView(source_, scroll_.offset(), view_);
    return view_;
}

QRect TScrollingLabel::TargetRect() const {
    Built();
    return {0, height() / 2 - source_.height() / 2, width(), source_.height()};
}

void TScrollingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    EnsureBuilt();
    if (source_.isNull()) return;
    ComposeView(source_, scroll_.offset(), view_);
    const QRect target = TargetRect();
    painter.drawImage(target.topLeft(), view_,
                      QRect(0, 0, std::min(width(), view_.width()), view_.height()));
}

void TScrollingLabel::resizeEvent(QResizeEvent* event) {
    Rebuild();
    update();
    QWidget::resizeEvent(event);
}

void TScrollingLabel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateTimer();
}

void TScrollingLabel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    UpdateTimer();
}

void TScrollingLabel::mousePressEvent(QMouseEvent* event) {
    // A press on the ticker is its own: it does not reach the window below
    // (the alert window moves only when its background is pressed).
    event->accept();
}

bool TScrollingLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !showHint_) return true;
    return QWidget::event(event);
}

}  // namespace velmora::reminders
