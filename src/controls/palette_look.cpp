#include "controls/palette_look.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QPalette>
#include <QScrollBar>

namespace velmora::dataaware {

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

}  // namespace

void SetTextColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : kGroups) palette.setColor(group, QPalette::WindowText, color);
    widget.setPalette(palette);
}

void SetPlainFrame(QAbstractScrollArea& area, const QColor& background, const QColor& border) {
    // The frame is drawn in the text colour, which the scroll bars would
    // inherit for their arrows: they keep the colour the area had.
    const QPalette inherited = area.palette();
    QPalette palette = inherited;
    for (QPalette::ColorGroup group : kGroups) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::WindowText, border);
    }
    area.setPalette(palette);
    area.setFrameStyle(QFrame::Box | QFrame::Plain);
    area.setLineWidth(1);
    for (QScrollBar* bar : {area.verticalScrollBar(), area.horizontalScrollBar()}) {
        QPalette own = bar->palette();
        for (QPalette::ColorGroup group : kGroups)
            own.setColor(group, QPalette::WindowText, inherited.color(group, QPalette::WindowText));
        bar->setPalette(own);
    }
}

}  // namespace velmora::dataaware
