#pragma once

#include <QSize>

class QStyle;
class QStyleOption;
class QWidget;

namespace Kavrin {

// Contents sizes the two application looks compute alike.
namespace ApplicationStyleSizes {

// A push button at least 75 x 23 (scaled), plus the default frame.
QSize pushButton(const QStyle *style, const QStyleOption *option, QSize size, const QWidget *widget);
// A menu item with room for the check column, icon, shortcut and arrow;
// separatorWidth, when not negative, is the width of a plain separator.
QSize menuItem(const QStyle *style, const QStyleOption *option, QSize size, const QWidget *widget,
               int separatorWidth);

} // namespace ApplicationStyleSizes

} // namespace Kavrin
