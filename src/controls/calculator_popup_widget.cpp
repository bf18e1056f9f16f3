#include "controls/calculator_popup_widget.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace velmora::dataaware {

CalculatorPopup::CalculatorPopup(QWidget* parent) : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("CalculatorPopup"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    display_ = new QLabel(this);
    display_->setObjectName(QStringLiteral("CalculatorDisplay"));
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameShape(QFrame::Panel);
    display_->setFrameShadow(QFrame::Sunken);
    display_->setMinimumHeight(22);
    display_->setStyleSheet(QStringLiteral("background: white;"));
    grid->addWidget(display_, 0, 0, 1, 4);
    // Key, caption; "OK" closes.
    const struct {
        char key;
        const char* caption;
        int row, column;
    } keys[] = {{'7', "7", 1, 0}, {'8', "8", 1, 1}, {'9', "9", 1, 2},  {'/', "÷", 1, 3},
                {'4', "4", 2, 0}, {'5', "5", 2, 1}, {'6', "6", 2, 2},  {'*', "×", 2, 3},
                {'1', "1", 3, 0}, {'2', "2", 3, 1}, {'3', "3", 3, 2},  {'-', "−", 3, 3},
                {'0', "0", 4, 0}, {',', ",", 4, 1}, {'=', "=", 4, 2},  {'+', "+", 4, 3},
                {'C', "C", 5, 0}, {'<', "←", 5, 1}, {'\n', "OK", 5, 2}};
    for (const auto& k : keys) {
        auto* b = new QPushButton(QString::fromUtf8(k.caption), this);
        b->setObjectName(k.key == '\n' ? QStringLiteral("CalculatorOK")
                                       : QStringLiteral("CalculatorKey") + QLatin1Char(k.key));
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(k.key == '\n' ? QSize(62, 24) : QSize(30, 24));
        const QChar key = QLatin1Char(k.key);
        connect(b, &QPushButton::clicked, this, [this, key] {
            if (key == u'\n')
                accept();
            else
                press(key);
        });
        grid->addWidget(b, k.row, k.column, 1, k.key == '\n' ? 2 : 1);
    }
}

void CalculatorPopup::open(const QPoint& globalTopLeft, std::optional<double> start) {
    calc_.reset(start);
    display_->setText(calc_.display());
    adjustSize();
    move(globalTopLeft);
    QFrame::show();
    setFocus();
}

void CalculatorPopup::press(QChar key) {
    calc_.press(key);
    display_->setText(calc_.display());
}

QString CalculatorPopup::display() const { return display_->text(); }

void CalculatorPopup::accept() {
    const auto value = calc_.result();
    display_->setText(calc_.display());
    if (!value) {
        QApplication::beep();
        return;
    }
    hide();
    emit accepted(*value);
}

void CalculatorPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        press(u'<');
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        press(u'C');
        return;
    }
    const QString t = event->text();
    if (t.size() == 1 && QStringLiteral("0123456789,.+-*/=cC").contains(t[0])) {
        press(t[0] == u'c' ? QChar(u'C') : t[0]);
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace velmora::dataaware
