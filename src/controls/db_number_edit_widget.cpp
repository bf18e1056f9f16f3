#include "controls/db_number_edit_widget.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QToolButton>
#include <cmath>

#include "controls/calculator_popup_widget.h"
#include "controls/dataaware_texts.h"
#include "controls/field_input.h"
#include "controls/refusal.h"

namespace velmora::dataaware {

DbNumberEdit::DbNumberEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setReadOnly(false);
    connect(&link_, &FieldLink::reload, this, &DbNumberEdit::load);
    connect(&link_, &FieldLink::writableChanged, this,
            [this](bool writable) { setReadOnly(!writable); });
    connect(lineEdit(), &QLineEdit::textChanged, this, &DbNumberEdit::onTextChanged);
    connect(this, &QAbstractSpinBox::editingFinished, this, &DbNumberEdit::onEditingFinished);
}

void DbNumberEdit::bind(store::Dataset* dataset, const QString& field) {
    link_.bind(dataset, field);
    decimals_ = link_.spec().decimals;
    setReadOnly(!link_.canWrite());
    load();
}

void DbNumberEdit::setDecimals(int decimals) { decimals_ = std::clamp(decimals, 0, 10); }

void DbNumberEdit::setRange(double minimum, double maximum) {
    min_ = minimum;
    max_ = std::max(minimum, maximum);
}

void DbNumberEdit::setMaxLength(int length) { lineEdit()->setMaxLength(length); }

std::optional<double> DbNumberEdit::parsed(const QString& text) const {
    return ParseNumberInput(text);
}

QString DbNumberEdit::format(double v) const { return FormatNumber(v, decimals_); }

QVariant DbNumberEdit::value() const {
    const auto v = parsed(text());
    if (!v) return {};
    if (decimals_ == 0) return static_cast<qlonglong>(std::llround(*v));
    return *v;
}

void DbNumberEdit::setValue(const QVariant& v) {
    const QString shown = v.isValid() && !v.isNull() ? format(v.toDouble()) : QString();
    if (link_.isBound() && !link_.canWrite()) {
        load();
        return;
    }
    lineEdit()->setText(shown);  // written by onTextChanged
}

void DbNumberEdit::load() {
    if (!link_.isBound()) return;
    const QVariant v = link_.value();
    loading_ = true;
    const bool number = v.isValid() && !v.isNull() && v.typeId() != QMetaType::QString;
    lineEdit()->setText(number ? format(v.toDouble()) : QString());
    loading_ = false;
    lastGood_ = text();
}

QValidator::State DbNumberEdit::validate(QString& input, int&) const {
    const QString t = input.trimmed();
    if (t.isEmpty()) return QValidator::Acceptable;
    for (const QChar c : t)
        if (!c.isDigit() && c != u',' && c != u'.' && c != u'-' && c != u'+')
            return QValidator::Invalid;
    const qsizetype sep = std::max(t.indexOf(u','), t.indexOf(u'.'));
    if (sep >= 0 && (decimals_ == 0 || t.size() - sep - 1 > decimals_)) return QValidator::Invalid;
    const auto v = parsed(t);
    if (!v) return QValidator::Intermediate;
    return *v < min_ || *v > max_ ? QValidator::Intermediate : QValidator::Acceptable;
}

void DbNumberEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled DbNumberEdit::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    const auto v = parsed(text());
    if (!v) return StepUpEnabled | StepDownEnabled;
    StepEnabled e = StepNone;
    if (*v < max_) e |= StepUpEnabled;
    if (*v > min_) e |= StepDownEnabled;
    return e;
}

void DbNumberEdit::stepBy(int steps) {
    if (isReadOnly()) return;
    const auto v = parsed(text());
    // A blank steps to 0 (or the nearest bound) first.
    const double next = v ? *v + steps * step_ : 0.0;
    setValue(std::clamp(next, min_, max_));
    lineEdit()->selectAll();
}

void DbNumberEdit::onTextChanged(const QString& t) {
    if (loading_) return;
    QString copy = t;
    int pos = 0;
    if (validate(copy, pos) != QValidator::Acceptable) return;  // wait for the end of typing
    if (link_.isBound()) {
        if (!link_.canWrite()) {
            load();
            return;
        }
        const auto v = parsed(t);
        QVariant stored;
        if (v)
            stored =
                decimals_ == 0 ? QVariant(static_cast<qlonglong>(std::llround(*v))) : QVariant(*v);
        if (const auto refused = link_.write(stored)) {
            loading_ = true;
            lineEdit()->setText(lastGood_);
            loading_ = false;
            ShowRefusal(this, *refused);
            return;
        }
    }
    lastGood_ = t;
    emit valueChanged(value());
}

void DbNumberEdit::onEditingFinished() {
    if (loading_ || isReadOnly()) return;
    QString t = text();
    int pos = 0;
    if (validate(t, pos) == QValidator::Acceptable) {
        if (const auto v = parsed(t)) {  // show it as written: "12,5" → "12,50"
            loading_ = true;
            lineEdit()->setText(format(*v));
            loading_ = false;
            lastGood_ = text();
        }
        return;
    }
    const auto v = parsed(t);
    const QString message = v ? texts::OutOfRange().arg(t.trimmed(), format(min_), format(max_))
                              : texts::BadNumber().arg(t.trimmed());
    loading_ = true;
    lineEdit()->setText(lastGood_);
    loading_ = false;
    ShowRefusal(this, message);
}

void DbNumberEdit::setCalculatorEnabled(bool enabled) {
    if (enabled == (calculator_ != nullptr)) return;
    if (!enabled) {
        delete calculatorButton_;
        delete calculator_;
        calculatorButton_ = nullptr;
        calculator_ = nullptr;
        lineEdit()->setTextMargins(0, 0, 0, 0);
        return;
    }
    calculator_ = new CalculatorPopup(this);
    connect(calculator_, &CalculatorPopup::accepted, this, [this](double v) {
        if (isReadOnly()) return;
        setValue(std::clamp(v, min_, max_));
        onEditingFinished();
        setFocus();
    });
    auto* button = new QToolButton(this);
    button->setObjectName(objectName() + QStringLiteral("Calculator"));
    button->setText(QStringLiteral("…"));
    button->setToolTip(texts::Calculator());
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    connect(button, &QToolButton::clicked, this, &DbNumberEdit::showCalculator);
    calculatorButton_ = button;
    placeCalculatorButton();
}

void DbNumberEdit::showCalculator() {
    if (!calculator_ || isReadOnly()) return;
    const auto v = parsed(text());
    calculator_->open(mapToGlobal(QPoint(0, height())), v);
}

void DbNumberEdit::placeCalculatorButton() {
    if (!calculatorButton_) return;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QRect arrows =
        style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    const int w = 16;
    const int right = arrows.isValid() ? arrows.left() : width() - 2;
    calculatorButton_->setGeometry(right - w - 1, 2, w, height() - 4);
    lineEdit()->setTextMargins(0, 0, w + 2, 0);
}

void DbNumberEdit::resizeEvent(QResizeEvent* event) {
    QAbstractSpinBox::resizeEvent(event);
    placeCalculatorButton();
}

void DbNumberEdit::keyPressEvent(QKeyEvent* event) {
    if (calculator_ && (event->key() == Qt::Key_F4 ||
                        (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)))) {
        showCalculator();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

DbSpinEdit::DbSpinEdit(QWidget* parent) : DbNumberEdit(parent) { setDecimals(0); }

std::optional<int> DbSpinEdit::intValue() const {
    const QVariant v = value();
    if (!v.isValid()) return std::nullopt;
    return static_cast<int>(v.toLongLong());
}

}  // namespace velmora::dataaware
