#include "app/ui/window_controls.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <memory>

#include "app/logic/shell_texts.h"
#include "app/ui/clock_face_widget.h"
#include "app/ui/skinned_frame_widget.h"
#include "controls/palette_look.h"
#include "controls/window_picture.h"
#include "views/logic/drawn_ahead.h"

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

QFont TitleFont() { return Face(QStringLiteral("Comic Sans MS"), 20); }

// Titre: a title longer than its place ends in an ellipsis instead of being
// cut; text() keeps the whole title.
//
// Its first paint is a good part of the window's first frame (the face's
// engine, its fallbacks, shaping, glyphs): made with the window, the label
// prepares a thread that makes the face's engine then waits; the activation
// hands it the title, drawn over the skin under the label, and the first
// paint copies that picture if it is what the label draws there (the thread
// draws as QStyle::drawItemText, the style's own: Fusion without a style
// sheet; same text, place, alignment, colour, font; DrawnAhead checks the
// painter and that the pixels under the label are the ones drawn over).
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

    // Only for the window's first frame, with no scaling to the screen.
    void prepareDrawingAhead() {
        if (window()->isVisible() || devicePixelRatio() != 1.0) return;
        auto ahead = std::make_unique<views::ElidedTextDrawnAhead>();
        if (ahead->prepare(TitleFont(), layoutDirection(), logicalDpiX(), logicalDpiY()))
            ahead_ = std::move(ahead);
    }
    void drawAheadOfFirstPaint() {
        if (!ahead_ || painted_ || !isVisible()) return;
        const auto* skinned = dynamic_cast<const SkinnedFrameWidget*>(parentWidget());
        if (!skinned) return;
        const QImage skin = skinned->skin().toImage();
        if (skin.isNull() || skin.devicePixelRatio() != 1.0) return;
        ahead_->draw(shown(),
                     skin.copy(geometry()).convertToFormat(dataaware::WindowPictureFormat(*this)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const bool first = !painted_;
        painted_ = true;
        if (first && ahead_ && drawnAsTheStyleDrawsItemText() &&
            ahead_->copyIfSame(painter, shown()))
            return;
        drawFrame(&painter);
        const QRect r = shownRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
        style()->drawItemText(&painter, r, QStyle::visualAlignment(layoutDirection(), alignment()),
                              palette(), isEnabled(), shown, foregroundRole());
    }

private:
    QRect shownRect() const {
        return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    }
    views::ElidedTextDrawnAhead::What shown() const {
        return {text(), shownRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                palette().brush(foregroundRole()).color()};
    }
    // What PaintElidedItemText draws: no frame, enabled, a plain colour, and
    // the style's drawItemText QStyle's own.
    bool drawnAsTheStyleDrawsItemText() const {
        const QBrush& brush = palette().brush(foregroundRole());
        return frameShape() == QFrame::NoFrame && isEnabled() &&
               brush.style() == Qt::SolidPattern && brush.transform().isIdentity() &&
               qstrcmp(style()->metaObject()->className(), "QFusionStyle") == 0;
    }

    bool painted_ = false;
    std::unique_ptr<views::ElidedTextDrawnAhead> ahead_;
};

}  // namespace

WindowControls BuildWindowControls(QWidget& window, Clock& clock) {
    WindowControls c;
    c.clock = new ClockFaceWidget(clock, &window);
    c.clock->setObjectName(QStringLiteral("Clock1"));
    c.clock->move(12, 12);

    auto* titre = new ElidedLabel(&window);
    c.titre = titre;
    c.titre->setObjectName(QStringLiteral("Titre"));
    c.titre->setGeometry(118, 10, 500, 30);
    c.titre->setFont(TitleFont());
    dataaware::SetTextColor(*c.titre, QColor(0x1d, 0x5e, 0x26));
    titre->prepareDrawingAhead();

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

void DrawTitleAheadOfFirstPaint(QLabel& titre) {
    if (auto* label = dynamic_cast<ElidedLabel*>(&titre)) label->drawAheadOfFirstPaint();
}

}  // namespace velmora
