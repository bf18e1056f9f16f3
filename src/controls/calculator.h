#pragma once

// The pocket calculator of the number edit's pop-up: digits, a decimal
// comma, the four operations chained left to right, "=", clear and
// backspace. A division by zero shows "Erreur" until the next clear or digit.

#include <QString>
#include <optional>

namespace velmora::dataaware {

class Calculator {
public:
    // Starts from a value (the edit's number), shown as the entry.
    void reset(std::optional<double> start = std::nullopt);
    // One key: "0".."9", ",", "+", "-", "*", "/", "=", "C", "<" (backspace).
    // Other keys are ignored.
    void press(QChar key);
    QString display() const;
    // The value of the display once pending operations are applied; none on
    // an error.
    std::optional<double> result();

private:
    void apply();
    double entryValue() const;

    QString entry_;      // what is typed, or the last result
    double acc_ = 0;     // left operand of a pending operation
    QChar op_;           // pending operation, null when none
    bool fresh_ = true;  // the next digit starts a new entry
    bool error_ = false;
};

}  // namespace velmora::dataaware
