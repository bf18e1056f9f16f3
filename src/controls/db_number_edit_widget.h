#pragma once

// A number edit with increment and decrement (arrows, wheel, up/down keys),
// bound to a numeric field or free, and on request a pop-up calculator (its
// button inside the edit, or F4 / Alt+Bas) whose result replaces the number. It may be blank: a
// blank stores a blank field, and value() is then invalid, so a page can tell "no number".

#include <QAbstractSpinBox>
#include <optional>

#include "controls/field_link.h"

namespace velmora::dataaware {

class CalculatorPopup;

class DbNumberEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit DbNumberEdit(QWidget* parent = nullptr);
    // Takes the field's decimals.
    void bind(store::Dataset* dataset, const QString& field);
    FieldLink& link() { return link_; }

    void setDecimals(int decimals);
    int decimals() const { return decimals_; }
    void setRange(double minimum, double maximum);
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    void setSingleStep(double step) { step_ = step; }
    void setMaxLength(int length);
    void setCalculatorEnabled(bool enabled);
    // Opens the calculator on the number shown (nothing while read-only).
    void showCalculator();
    CalculatorPopup* calculator() const { return calculator_; }

    // The number shown (double, or qlonglong without decimals); invalid when
    // blank.
    QVariant value() const;
    // Shows the value (an invalid one as blank) and, when bound, writes it.
    void setValue(const QVariant& value);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    void valueChanged(const QVariant& value);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<double> parsed(const QString& text) const;
    QString format(double v) const;
    void load();
    void onTextChanged(const QString& text);
    void onEditingFinished();
    void placeCalculatorButton();

    FieldLink link_;
    CalculatorPopup* calculator_ = nullptr;
    QWidget* calculatorButton_ = nullptr;
    int decimals_ = 0;
    double min_ = -1e15;
    double max_ = 1e15;
    double step_ = 1;
    bool loading_ = false;
    QString lastGood_;
};

// An integer spin edit with a range (hours 0..23, minutes 0..59).
class DbSpinEdit : public DbNumberEdit {
    Q_OBJECT
public:
    explicit DbSpinEdit(QWidget* parent = nullptr);
    void setRange(int minimum, int maximum) { DbNumberEdit::setRange(minimum, maximum); }
    std::optional<int> intValue() const;
    void setIntValue(int value) { setValue(QVariant(static_cast<qlonglong>(value))); }
};

}  // namespace velmora::dataaware
