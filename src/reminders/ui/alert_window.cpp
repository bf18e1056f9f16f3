#include "reminders/ui/alert_window.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include "reminders/logic/alert_texts.h"
#include "reminders/ui/scrolling_label_widget.h"

namespace velmora::reminders {

namespace {

constexpr int kClientWidth = 309;
constexpr int kClientHeight = 105;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 17;
constexpr int kButtonTop = 64;
constexpr int kYesLeft = 72;
constexpr int kNoLeft = 168;
constexpr int kQuestionTag = 1;

const QString& ButtonStyle() {
    static const QString style = QStringLiteral(
        "QPushButton { background-color: rgb(255, 152, 0); color: black;"
        " border: 1px solid rgb(128, 64, 0); padding: 0px; }"
        "QPushButton:focus { border: 2px solid rgb(128, 0, 0); }"
        "QPushButton:pressed { background-color: rgb(224, 128, 0); }");
    return style;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    button->setStyleSheet(ButtonStyle());
    // Enter presses the button that has the focus, never a fixed default.
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

// Resets the open flag however the modal loop ends.
class ShowingGuard {
public:
    explicit ShowingGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~ShowingGuard() { flag_ = false; }
    ShowingGuard(const ShowingGuard&) = delete;
    ShowingGuard& operator=(const ShowingGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

TAvertissement::TAvertissement(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Avertissement"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(255, 255, 144));
    setPalette(look);

    labelalarme_ = new TScrollingLabel(this);
    labelalarme_->setObjectName(QStringLiteral("labelalarme"));
    labelalarme_->setGeometry(16, 32, 281, 25);
    labelalarme_->setTextColor(QColor(128, 0, 0));
    labelalarme_->setBackGroundColor(QColor(240, 202, 166));
    labelalarme_->setLedOffColor(QColor(192, 192, 192));
    labelalarme_->setTextFontName(QStringLiteral("Arial"));
    labelalarme_->setTextSize(10);
    labelalarme_->setTextStyle({});
    labelalarme_->setScreen_Mode(TScrollingLabel::SmNormal);
    labelalarme_->setCaption(texts::Placeholder());
    labelalarme_->setScroll_Interval(50);
    labelalarme_->setScroll_Step(2);
    labelalarme_->setGoAndBack(false);
    labelalarme_->setOffset(148);
    labelalarme_->setScroll(true);

    btnOK_ = MakeButton(this, QStringLiteral("BtnOK"), texts::Ok());
    btnOK_->move(kYesLeft, kButtonTop);
    btnNo_ = MakeButton(this, QStringLiteral("BtnNo"), texts::No());
    btnNo_->move(kNoLeft, kButtonTop);
    connect(btnOK_, &QPushButton::clicked, this, &TAvertissement::BtnOKClick);
    connect(btnNo_, &QPushButton::clicked, this, &TAvertissement::BtnNoClick);

    FormCreate();
}

TAvertissement::~TAvertissement() = default;

void TAvertissement::FormCreate() { setMask(QRegion(0, 0, width(), height(), QRegion::Ellipse)); }

void TAvertissement::FormActivate() {
    if (labelalarme_->Tag() == kQuestionTag) {
        btnNo_->move(kNoLeft, kButtonTop);
        btnNo_->show();
        btnOK_->move(kYesLeft, kButtonTop);
        btnOK_->setText(texts::Yes());
        btnNo_->setFocus(Qt::OtherFocusReason);
    } else {
        btnNo_->hide();
        btnOK_->setText(texts::Ok());
        btnOK_->move((kClientWidth - kButtonWidth) / 2, kButtonTop);
        btnOK_->setFocus(Qt::OtherFocusReason);
    }
}

void TAvertissement::CentreOnDesktop() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->geometry();
    move(desktop.center() - QPoint(width() / 2, height() / 2));
}

bool TAvertissement::isShowing() const { return showing_ || isVisible(); }

int TAvertissement::ShowModal() {
    if (isShowing()) return -1;
    ShowingGuard guard(showing_);
    return exec();
}

bool TAvertissement::AskQuestion(const QString& text) {
    if (isShowing()) return false;
    labelalarme_->setTag(kQuestionTag);
    labelalarme_->setCaption(text);
    return ShowModal() == ResultYes;
}

bool TAvertissement::ShowNotice(const QString& text) {
    if (isShowing()) return false;
    labelalarme_->setTag(0);
    labelalarme_->setCaption(text);
    return ShowModal() != -1;
}

void TAvertissement::BtnOKClick() { done(ResultYes); }

void TAvertissement::BtnNoClick() { done(ResultNo); }

void TAvertissement::showEvent(QShowEvent* event) {
    // Centred at every use, even after the user moved it: a question always
    // comes up in the same place.
    CentreOnDesktop();
    FormActivate();
    QDialog::showEvent(event);
}

void TAvertissement::hideEvent(QHideEvent* event) {
    dragging_ = false;
    QDialog::hideEvent(event);
}

void TAvertissement::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(255, 255, 0));
    gradient.setColorAt(1, QColor(255, 0, 0));
    painter.fillRect(rect(), gradient);
}

void TAvertissement::mousePressEvent(QMouseEvent* event) {
    // Only presses on the background arrive here: the buttons and the label
    // keep their own.
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    FormMouseDown(event);
}

void TAvertissement::FormMouseDown(QMouseEvent* event) {
    event->accept();
    QWindow* handle = windowHandle();
    if (handle && handle->startSystemMove()) return;
    // No system move on this platform: follow the mouse ourselves.
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TAvertissement::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - dragOffset_);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void TAvertissement::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        event->accept();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

}  // namespace velmora::reminders
