#pragma once

// The flat look of the pop-up menus: green Tahoma 11 px on colour 16776176,
// a picture column of colour 12639424, the selected item on 16776176 with a
// green border and maroon text.

#include <QProxyStyle>

class QMenu;
class QWidget;

namespace velmora {

class FlatMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    FlatMenuStyle();
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
};

// A pop-up menu in the flat look.
QMenu* MakeFlatMenu(const QString& objectName, QWidget* parent);

}  // namespace velmora
