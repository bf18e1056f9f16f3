#pragma once

// The pop-up calculator of a number edit: keys on screen and on the
// keyboard; "OK" (or Entrée) hands the result back, Echap closes it.

#include <QFrame>
#include <functional>
#include <optional>

#include "controls/calculator.h"

class QLabel;

namespace velmora::dataaware {

class CalculatorPopup : public QFrame {
    Q_OBJECT
public:
    explicit CalculatorPopup(QWidget* parent = nullptr);
    void open(const QPoint& globalTopLeft, std::optional<double> start);
    void press(QChar key);  // as a click on that key
    void accept();          // "OK"
    QString display() const;

signals:
    void accepted(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show();
    Calculator calc_;
    QLabel* display_ = nullptr;
};

}  // namespace velmora::dataaware
