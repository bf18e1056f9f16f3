#include "controls/calculator.h"

#include <cmath>

namespace velmora::dataaware {

namespace {
QString Shown(double v) {
    QString t = QString::number(v, 'g', 12);
    t.replace(u'.', u',');
    return t;
}
}  // namespace

void Calculator::reset(std::optional<double> start) {
    entry_ = start ? Shown(*start) : QStringLiteral("0");
    acc_ = 0;
    op_ = QChar();
    fresh_ = true;
    error_ = false;
}

double Calculator::entryValue() const {
    QString t = entry_;
    t.replace(u',', u'.');
    return t.toDouble();
}

void Calculator::apply() {
    const double v = entryValue();
    if (op_ == u'+')
        acc_ += v;
    else if (op_ == u'-')
        acc_ -= v;
    else if (op_ == u'*')
        acc_ *= v;
    else if (op_ == u'/') {
        if (v == 0) {
            error_ = true;
            return;
        }
        acc_ /= v;
    } else {
        acc_ = v;
    }
    if (!std::isfinite(acc_)) error_ = true;
    entry_ = Shown(acc_);
}

void Calculator::press(QChar key) {
    if (key == u'C') {
        reset();
        return;
    }
    if (error_ && !key.isDigit()) return;
    if (key.isDigit() || key == u',' || key == u'.') {
        if (error_ || fresh_) {
            if (error_) reset();
            entry_ = QStringLiteral("0");
            fresh_ = false;
        }
        if (key == u',' || key == u'.') {
            if (!entry_.contains(u',')) entry_ += u',';
        } else if (entry_.size() < 15) {
            entry_ = entry_ == QStringLiteral("0") ? QString(key) : entry_ + key;
        }
        return;
    }
    if (key == u'<') {
        if (fresh_) return;
        entry_.chop(1);
        if (entry_.isEmpty() || entry_ == QStringLiteral("-")) entry_ = QStringLiteral("0");
        return;
    }
    if (key == u'+' || key == u'-' || key == u'*' || key == u'/' || key == u'=') {
        if (!fresh_ || op_.isNull()) apply();
        op_ = key == u'=' ? QChar() : key;
        fresh_ = true;
    }
}

QString Calculator::display() const { return error_ ? QStringLiteral("Erreur") : entry_; }

std::optional<double> Calculator::result() {
    if (!error_ && !op_.isNull()) {
        if (!fresh_) apply();
        op_ = QChar();
        fresh_ = true;
    }
    if (error_) return std::nullopt;
    return entryValue();
}

}  // namespace velmora::dataaware
