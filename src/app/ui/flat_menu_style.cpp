#include "app/ui/flat_menu_style.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "platform/desktop/win_color.h"

namespace velmora {

namespace {
constexpr int kPictureColumn = 24;
const QColor kBackground = desktop::WinColor(16776176);
const QColor kPictureBack = desktop::WinColor(12639424);
const QColor kText(0, 128, 0);      // green
const QColor kSelected(128, 0, 0);  // maroon

QFont MenuFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}
}  // namespace

FlatMenuStyle::FlatMenuStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

int FlatMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (metric) {
        case PM_MenuPanelWidth:
            return 1;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
            return 0;
        case PM_SmallIconSize:
            return 16;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize FlatMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                      const QSize& size, const QWidget* widget) const {
    if (type == CT_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (item && item->menuItemType == QStyleOptionMenuItem::Separator) return {size.width(), 7};
        const QFontMetrics fm(MenuFont());
        QString text = item ? item->text : QString();
        text = text.left(text.indexOf(u'\t'));
        return {kPictureColumn + 12 + fm.horizontalAdvance(text) + 24, qMax(22, fm.height() + 8)};
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void FlatMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameMenu || element == PE_PanelMenu) {
        painter->save();
        if (element == PE_PanelMenu) painter->fillRect(option->rect, kBackground);
        painter->setPen(QColor(0, 128, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FlatMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element == CE_MenuEmptyArea) {
        painter->fillRect(option->rect, kBackground);
        return;
    }
    if (element != CE_MenuItem) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item) return;
    painter->save();
    const QRect r = item->rect;
    painter->fillRect(r, kBackground);
    painter->fillRect(QRect(r.left(), r.top(), kPictureColumn, r.height()), kPictureBack);
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->setPen(kText);
        painter->drawLine(r.left() + kPictureColumn + 4, r.center().y(), r.right() - 4,
                          r.center().y());
        painter->restore();
        return;
    }
    const bool selected = (item->state & State_Selected) && (item->state & State_Enabled);
    if (selected) {
        painter->fillRect(r.adjusted(1, 1, -1, -1), kBackground);
        painter->setPen(QColor(0, 128, 0));
        painter->drawRect(r.adjusted(1, 1, -2, -2));
    }
    if (!item->icon.isNull()) {
        const QRect iconRect(r.left() + (kPictureColumn - 16) / 2, r.top() + (r.height() - 16) / 2,
                             16, 16);
        item->icon.paint(painter, iconRect, Qt::AlignCenter,
                         item->state & State_Enabled ? QIcon::Normal : QIcon::Disabled);
    }
    painter->setFont(MenuFont());
    painter->setPen(!(item->state & State_Enabled) ? QColor(150, 150, 150)
                    : selected                     ? kSelected
                                                   : kText);
    QString text = item->text;
    const qsizetype tab = text.indexOf(u'\t');
    if (tab >= 0) text.truncate(tab);
    painter->drawText(r.adjusted(kPictureColumn + 8, 0, -8, 0),
                      Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, text);
    painter->restore();
}

QMenu* MakeFlatMenu(const QString& objectName, QWidget* parent) {
    auto* menu = new QMenu(parent);
    // The style must outlive the menu: created after it, it is destroyed
    // after it among the parent's children.
    auto* style = new FlatMenuStyle;
    style->setParent(parent ? static_cast<QObject*>(parent) : menu);
    menu->setObjectName(objectName);
    menu->setStyle(style);
    menu->setFont(MenuFont());
    return menu;
}

}  // namespace velmora
