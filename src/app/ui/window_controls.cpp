#include "app/ui/window_controls.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "app/logic/shell_texts.h"
#include "app/ui/clock_face_widget.h"
#include "controls/palette_look.h"

namespace velmora {

namespace {

QFont Face(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

QToolButton* WindowButton(QWidget& window, const QString& name, const QString& text,
                          const QString& hint, int x) {
    auto* b = new QToolButton(&window);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setGeometry(x, 12, 26, 26);
    b->setFont(Face(QStringLiteral("Arial"), 15));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(
        QStringLiteral("QToolButton { color: #1d5e26; border: none; }"
                       "QToolButton:hover { color: #b00000; background: rgba(255,255,255,120);"
                       " border-radius: 5px; }"
                       "QToolButton:disabled { color: #9aa89a; }"));
    return b;
}

// Titre: a title longer than its place ends in an ellipsis instead of being
// cut; text() keeps the whole title.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawFrame(&painter);
        const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
        style()->drawItemText(&painter, r, QStyle::visualAlignment(layoutDirection(), alignment()),
                              palette(), isEnabled(), shown, foregroundRole());
    }
};

}  // namespace

WindowControls BuildWindowControls(QWidget& window, Clock& clock) {
    WindowControls c;
    c.clock = new ClockFaceWidget(clock, &window);
    c.clock->setObjectName(QStringLiteral("Clock1"));
    c.clock->move(12, 12);

    c.titre = new ElidedLabel(&window);
    c.titre->setObjectName(QStringLiteral("Titre"));
    c.titre->setGeometry(118, 10, 500, 30);
    c.titre->setFont(Face(QStringLiteral("Comic Sans MS"), 20));
    dataaware::SetTextColor(*c.titre, QColor(0x1d, 0x5e, 0x26));

    c.btnAbout = new QPushButton(&window);
    c.btnAbout->setObjectName(QStringLiteral("BtnAbout"));
    c.btnAbout->setGeometry(634, 12, 64, 26);
    c.btnAbout->setFont(Face(QStringLiteral("Arial"), 14));
    c.btnAbout->setFlat(true);
    c.btnAbout->setCursor(Qt::PointingHandCursor);
    c.btnAbout->setFocusPolicy(Qt::NoFocus);
    c.btnAbout->setStyleSheet(QStringLiteral(
        "QPushButton { color: #1d5e26; border: 1px solid #1d5e26; border-radius: 6px;"
        " background: #f6fbee; }"
        "QPushButton:hover { background: #ffffff; }"
        "QPushButton:disabled { color: #9aa89a; border-color: #9aa89a; }"));

    c.reduce = WindowButton(window, QStringLiteral("ProLabelReduce"), shell_texts::Reduce(),
                            shell_texts::ReduceHint(), 724);
    c.close = WindowButton(window, QStringLiteral("ProLabelClose"), shell_texts::Close(),
                           shell_texts::CloseHint(), 754);
    return c;
}

}  // namespace velmora
