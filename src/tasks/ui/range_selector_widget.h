#pragma once

// PaintBox1: the quarter-hour range selector of the task editor. The rules
// live in RangeSelector; this widget feeds it the mouse and paints it.

#include <QWidget>

#include "tasks/logic/range_selector.h"

namespace velmora::tasks {

class TRangeSelectorBox : public QWidget {
    Q_OBJECT
public:
    TRangeSelectorBox(RangeSelector& selector, QWidget* parent = nullptr);

signals:
    // The range must be written into DEBUT and FIN.
    void rangeWritten();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintBox1MouseDown(QMouseEvent* event);
    void PaintBox1MouseMove(QMouseEvent* event);
    void PaintBox1MouseUp(QMouseEvent* event);
    void apply(RangeSelector::Effect effect);

    RangeSelector& selector_;
};

}  // namespace velmora::tasks
