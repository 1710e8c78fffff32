/*
 * Adjusts a given contents size to what the application looks need for push buttons and menu
 * items. Each function casts the option to the type it expects and returns the size untouched when
 * the cast fails. Otherwise it works from the option's text, font and icon and the style's
 * metrics, and leaves the option itself unchanged.
 */
#include "ApplicationStyleSizes_p.h"

#include "kavrin/styles/CommonStyle_p.h"

#include <QFontMetrics>
#include <QStyleOption>

namespace Kavrin::ApplicationStyleSizes {

QSize pushButton(const QStyle *style, const QStyleOption *option, QSize size, const QWidget *widget)
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button)
        return size;
    const int margin = (button->features & QStyleOptionButton::AutoDefaultButton)
                           ? 2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, option, widget)
                           : 0;
    // The frame counts on both sides: at scale 1 an indicator of 1 gives a margin of 2, so the
    // minimum is 77 x 25. A button without text may stay narrower, but not lower.
    const int minimum = CommonStylePrivate::dpiScaled(75, widget) + margin;
    if (size.width() < minimum && !button->text.isEmpty())
        size.setWidth(minimum);
    size.setHeight(qMax(size.height(), CommonStylePrivate::dpiScaled(23, widget) + margin));
    return size;
}

QSize menuItem(const QStyle *style, const QStyleOption *option, QSize size, const QWidget *widget,
               int separatorWidth)
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return size;
    int w = size.width();
    int h = size.height();
    QFont bold = item->font;
    bold.setWeight(QFont::Bold);
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        if (!item->text.isEmpty()) {
            h = qMax(22, QFontMetrics(item->font).height() + 6);
            w = qMax(w, QFontMetrics(bold).horizontalAdvance(item->text) + 12);
        } else {
            // The sum at the end is still added to this width: separatorWidth 0 without icons
            // gives 0 + 9 + 12 + 15 = 36.
            if (separatorWidth >= 0)
                w = separatorWidth;
            h = 9;
        }
    } else if (item->icon.isNull()) {
        h -= 2;
        w -= 6;
    } else {
        const int extent = style->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
        h = qMax(h, item->icon.actualSize(QSize(extent, extent)).height() + 4);
    }
    if (item->text.contains(QLatin1Char('\t')))
        w += 20;
    else if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        w += 12;
    else if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        w += QFontMetrics(bold).horizontalAdvance(item->text) - QFontMetrics(item->font).horizontalAdvance(item->text);
    // The final height is part of the width. A plain 100 x 24 item without icons shrinks to 94 x
    // 22, then becomes 94 + 22 + 12 + 15 = 143 wide.
    w += h + qMax(item->maxIconWidth, 12) + 15;
    return QSize(w, h);
}

} // namespace Kavrin::ApplicationStyleSizes
