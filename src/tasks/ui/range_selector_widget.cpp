#include "tasks/ui/range_selector_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace velmora::tasks {

TRangeSelectorBox::TRangeSelectorBox(RangeSelector& selector, QWidget* parent)
    : QWidget(parent), selector_(selector) {
    setObjectName(QStringLiteral("PaintBox1"));
    setFixedSize(kSelectorWidth, kSelectorHeight);
    setCursor(Qt::DragMoveCursor);
}

void TRangeSelectorBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintRangeSelector(p, selector_.start(), selector_.end());
}

void TRangeSelectorBox::mousePressEvent(QMouseEvent* event) { PaintBox1MouseDown(event); }
void TRangeSelectorBox::mouseMoveEvent(QMouseEvent* event) { PaintBox1MouseMove(event); }
void TRangeSelectorBox::mouseReleaseEvent(QMouseEvent* event) { PaintBox1MouseUp(event); }

void TRangeSelectorBox::PaintBox1MouseDown(QMouseEvent* event) {
    apply(selector_.press(event->position().toPoint(), event->button() == Qt::LeftButton));
}

void TRangeSelectorBox::PaintBox1MouseMove(QMouseEvent* event) {
    apply(selector_.move(event->position().toPoint().x()));
}

void TRangeSelectorBox::PaintBox1MouseUp(QMouseEvent* event) {
    // Only the left button ends a drag.
    if (event->button() != Qt::LeftButton) return;
    apply(selector_.release());
}

void TRangeSelectorBox::apply(RangeSelector::Effect effect) {
    if (effect == RangeSelector::Effect::None) return;
    update();
    if (effect == RangeSelector::Effect::RepaintAndWrite) emit rangeWritten();
}

}  // namespace velmora::tasks
