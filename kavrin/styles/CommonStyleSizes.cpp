// Sizes from contents, sub-element and sub-control rectangles and hit tests
// of the family's widgets; everything else goes to the base style.

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/base/DockMarkerStyleOption.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/base/StyleOptionTab.h"
#include "kavrin/base/ToggleSwitchStyleOption.h"
#include "kavrin/styles/StyleDrawHelpers.h"

#include <QDateTimeEdit>
#include <QFont>
#include <QFontMetrics>
#include <QMdiArea>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Kavrin {

namespace {

// Matches the class or a base class by its full name through the meta-object, so this code needs
// no header of the widget. A null widget matches nothing, which lets the callers skip their own
// null check.
bool widgetInherits(const QWidget *widget, const char *className)
{
    return widget && widget->inherits(className);
}

// A cast to int cuts toward zero, so half is first added on the side of the sign: 38.5 becomes 39
// and -2.5 becomes -3.
int roundHalfAway(double value)
{
    return value >= 0 ? int(value + 0.5) : int(value - 0.5);
}

// One callback shared by all styles of the process. While it is null, no window counts as having a
// title bar of the family, and CC_TitleBar goes on to the base style.
CommonStylePrivate::WindowTitleBarTest windowTitleBarTest = nullptr;

// Qt's cast checks only the type; these layouts read fields of version 1.
const QStyleOptionToolButton *toolButtonOption(const QStyleOption *option)
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    return button && button->version >= 1 ? button : nullptr;
}

// The height of a system menu item and the width its label needs.
QSize systemMenuItemSize(const CommonStylePrivate *d, const QStyleOptionMenuItem *item, const QSize &contentsSize,
                         const QWidget *widget)
{
    // Only the height of the base style's answer is used; the width is built up from contentsSize
    // below. Asking baseStyle() and not the proxy keeps the call from coming back here.
    const QSize base = d->q->baseStyle()->sizeFromContents(QStyle::CT_MenuItem, item, contentsSize, widget);
    const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
    int width = contentsSize.width();
    int height = base.height();
    const int large = d->q->proxy()->pixelMetric(QStyle::PM_LargeIconSize, item, widget);
    // A separator has a fixed height and keeps the contents width. For other items the large icon
    // size sets the least height: with large 32, a base height of 22 and a scale of 1, an item
    // without an icon gets max(32, 20) = 32 and one with an icon max(22, 36) = 36.
    if (separator) {
        height = 9;
    } else if (item->icon.isNull()) {
        height = std::max(large, base.height() - CommonStylePrivate::dpiScaled(2, widget));
        width -= CommonStylePrivate::dpiScaled(6, widget);
    } else {
        height = std::max(base.height(), large + 2 * CommonStylePrivate::dpiScaled(2, widget));
    }

    // The first match wins, so an item is widened for one reason at most. The tab is what Qt puts
    // between a menu label and its shortcut, and it goes before the submenu and default item
    // cases.
    if (item->text.contains(QLatin1Char('\t'))) {
        width += CommonStylePrivate::dpiScaled(20, widget);
    } else if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        width += 12;
    } else if (item->menuItemType == QStyleOptionMenuItem::DefaultItem) {
        // The default item is drawn bold.
        QFont bold = item->font;
        bold.setWeight(QFont::Bold);
        // Only the growth from regular to bold is added, as contentsSize is taken to hold the
        // regular width already.
        width += kvr_horizontalAdvanceFont(QFontMetrics(bold), item->text, -1)
            - kvr_horizontalAdvanceFont(QFontMetrics(item->font), item->text, -1);
    }
    // The icon column is at least 16 wide even if no item has an icon. At a scale of 1, a submenu
    // item without an icon and with contents 100 wide comes to 12 + (100 - 6 + 12) + 16 + 15 =
    // 149.
    width = CommonStylePrivate::dpiScaled(12, widget) + width + std::max(item->maxIconWidth, 16) + 15;

    if (!separator && widgetInherits(widget, "Kavrin::RibbonPageSystemPopup")) {
        // A side page's items carry a bold caption, drawn 10 px from the top,
        // and up to three lines of description under it; the item keeps as
        // much room below, so the last line's descenders are not cut.
        QFont bold = item->font;
        bold.setWeight(QFont::Bold);
        const QFontMetrics metrics(item->font);
        // Two full line spacings and one plain height make three lines, since no leading is needed
        // under the last one. With 15 for each font measure the text takes 15 + 1 + 30 + 15 = 61,
        // and the item 81.
        const int text = QFontMetrics(bold).height() + 1 + 2 * metrics.lineSpacing() + metrics.height();
        height = std::max(height, 10 + text + 10);
    }
    return QSize(width, height);
}

// The caption buttons and label of a window whose frame the family draws.
QRect titleBarSubControlRect(const CommonStyle *style, const QStyleOptionTitleBar *option,
                             QStyle::SubControl subControl, const QWidget *widget)
{
    // The button sizes all follow from the title bar height less the frame at top and bottom. A
    // height of 30 with a frame of 4 gives bh = 22, bw = 38.5 rounded to 39 and sw = 25.3 rounded
    // to 25.
    const int m = style->proxy()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, option, widget);
    const int bh = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, widget) - 2 * m;
    const int bw = roundHalfAway(bh * 1.75);
    const int sw = roundHalfAway(bh * 1.15);
    const int width = option->rect.width();
    const int height = option->rect.height();
    const Qt::WindowFlags flags = option->titleBarFlags;
    const bool minimized = option->titleBarState & Qt::WindowMinimized;
    const bool maximized = option->titleBarState & Qt::WindowMaximized;
    const bool minHint = flags & Qt::WindowMinimizeButtonHint;
    const bool maxHint = flags & Qt::WindowMaximizeButtonHint;
    const bool shadeHint = flags & Qt::WindowShadeButtonHint;
    const bool helpHint = flags & Qt::WindowContextHelpButtonHint;
    const bool sysMenuHint = flags & Qt::WindowSystemMenuHint;

    if (subControl == QStyle::SC_TitleBarSysMenu) {
        // The icon is centred in a square of side k that starts at (m, 6). With a height of 31, k
        // is 22, and a 16 px icon lands 3 px inside it, at (m + 3, 9). Without an icon the square
        // itself is the place.
        const int k = height - 9;
        const int f = style->proxy()->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
        const QSize s = option->icon.isNull() ? QSize(k, k)
                                              : option->icon.actualSize(QSize(f, f), QIcon::Normal, QIcon::Off);
        return QRect(m + (k - s.width()) / 2, 6 + (k - s.height()) / 2, s.width(), s.height());
    }

    if (subControl == QStyle::SC_TitleBarLabel) {
        // The starting width already leaves out the close button and a gap of 10. Hints are
        // counted here, not shown buttons: a minimized or maximized window swaps one button for
        // the normal button, so the room needed stays the same. With width 400, bw 39 and the
        // minimize and maximize hints, the right edge goes from 350 to 350 - 2 * 41 = 268.
        QRect label(m, m, width - bw - m - 10, height - m);
        if (sysMenuHint)
            label.setLeft(label.left() + height - 8);
        for (const bool hint : {minHint, maxHint, helpHint, shadeHint}) {
            if (hint)
                label.setRight(label.right() - (bw + 2));
        }
        return label;
    }

    // The buttons line up from the right in this order; each one's place is
    // the sum of the widths of itself and of the shown buttons after it.
    struct Step
    {
        QStyle::SubControl subControl;
        // These conditions follow kvr_isTitleBarButtonVisible, except that shade and unshade are
        // also told apart by the minimized state. One of that pair can therefore pass that test
        // and still get an empty rectangle here.
        bool shown;
        int width;
    };
    // The order of the rows is the order on screen from left to right, and the sum below depends
    // on it. With width 400, m 4, bw 39 and a normal window with minimize, maximize and close
    // buttons, the offsets are 117, 78 and 39, which puts them at x = 279, 318 and 357; the last
    // one ends at 396, the frame's inner edge.
    const Step steps[] = {
        {QStyle::SC_TitleBarContextHelpButton, helpHint, bw},
        {QStyle::SC_TitleBarMinButton, !minimized && minHint, bw},
        {QStyle::SC_TitleBarNormalButton, (minimized && minHint) || (maximized && maxHint), bw},
        {QStyle::SC_TitleBarMaxButton, !maximized && maxHint, bw},
        {QStyle::SC_TitleBarShadeButton, !minimized && shadeHint, sw},
        {QStyle::SC_TitleBarUnshadeButton, minimized && shadeHint, sw},
        {QStyle::SC_TitleBarCloseButton, sysMenuHint, bw},
    };
    const Step *asked = std::find_if(std::begin(steps), std::end(steps),
                                     [subControl](const Step &step) { return step.subControl == subControl; });
    // A sub-control that is not in the table has no place in this title bar.
    if (asked == std::end(steps))
        return QRect();
    int offset = 0;
    for (const Step *step = asked; step != std::end(steps); ++step) {
        if (step->shown)
            offset += step->width;
        else if (step == asked && subControl != QStyle::SC_TitleBarContextHelpButton)
            return QRect();
    }
    return QRect(width - offset - m, m, asked->width, bh);
}

} // namespace

// Replaces the callback used before; passing null switches the family's title bar layout off
// again.
void CommonStylePrivate::setWindowTitleBarTest(WindowTitleBarTest test)
{
    windowTitleBarTest = test;
}

// Decides in subControlRect() whether the caption buttons are laid out here. False for a null
// window and as long as no test is set.
bool CommonStylePrivate::hasVisibleWindowTitleBar(const QWidget *window)
{
    return window && windowTitleBarTest && windowTitleBarTest(window);
}

QSize CommonStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                    const QWidget *widget) const
{
    // For an unsupported widget none of the family's sizes apply, not even the tool button's extra
    // height at the end.
    if (!d->widgetStyleSupport(widget))
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);

    QSize size;
    // The family's own codes lie outside Qt's enum, hence the comparison as unsigned numbers.
    if (unsigned(type) == CT_ToggleSwitch)
        size = d->toggleSwitchSizeFromContents(type, option, contentsSize, widget);
    else if (unsigned(type) == CT_GuideDiamond)
        size = d->guideDiamondSizeFromContents(type, option, contentsSize, widget);
    else
        size = d->ribbonSizeFromContents(type, option, contentsSize, widget);
    // An empty size is how the helpers say that the case is not theirs. A size with one side at
    // zero counts as empty too: MDI controls with no button listed get a width of 0 and so end up
    // with the base style's size.
    if (!size.isEmpty())
        return size;
    // A style for which isKavrinStyle() holds takes Qt's common implementation directly and passes
    // over its base style; the others go through the proxy to the base style.
    size = d->isKavrinStyle() ? QCommonStyle::sizeFromContents(type, option, contentsSize, widget)
                              : QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    // A checked tool button rings its edge: a pixel more above and below
    // keeps an icon as tall as the text clear of the ring. Only the height
    // grows, so that a bar of toggles keeps its width.
    if (type == CT_ToolButton && size.isValid()) {
        const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        const auto *button = qobject_cast<const QToolButton *>(widget);
        // The family's buttons and the bars that hold them lay them out themselves.
        const auto family = [](const QObject *object) {
            return object && QLatin1String(object->metaObject()->className()).startsWith(QLatin1String("Kavrin::"));
        };
        // At a scale of 1 a plain checkable button 24 px high becomes 26. Only the button and its
        // direct parent are tested for the family, by the prefix of their own class name, and a
        // button without a parent passes as not of the family.
        if (tool && button && button->isCheckable() && !(tool->features & QStyleOptionToolButton::Arrow)
            && !family(button) && !family(button->parent()))
            size.rheight() += 2 * CommonStylePrivate::dpiScaled(1, widget);
    }
    return size;
}

QRect CommonStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    if (!d->widgetStyleSupport(widget))
        return QProxyStyle::subElementRect(element, option, widget);

    // The helpers are asked in turn and the first rectangle with an area wins; an empty one means
    // "not mine". A new helper must keep to that, or it hides those after it.
    QRect rect = d->ribbonSubElementRect(element, option, widget);
    if (rect.isEmpty())
        rect = d->navigationEdgeSubElementRect(element, option, widget);
    if (rect.isEmpty())
        rect = d->dockSubElementRect(element, option, widget);
    // These two elements cover the whole rectangle of the option. The cast is needed because the
    // toggle switch code is not a value of Qt's enum.
    if (rect.isEmpty() && option
        && ((element == SE_ToolBoxTabContents && widgetInherits(widget, "Kavrin::GridBase"))
            || unsigned(element) == SE_ToggleSwitchHitArea))
        rect = visualRect(option->direction, option->rect, option->rect);
    if (!rect.isEmpty())
        return rect;
    return d->isKavrinStyle() ? QCommonStyle::subElementRect(element, option, widget)
                              : QProxyStyle::subElementRect(element, option, widget);
}

QRect CommonStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                  SubControl subControl, const QWidget *widget) const
{
    if (!d->widgetStyleSupport(widget))
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    // Unlike the helpers after it, this one has the last word: an empty rectangle means that the
    // marker is not there, and hitTestComplexControl() relies on it.
    if (unsigned(control) == CC_GuideDiamond)
        return d->guideDiamondSubControlRect(control, option, subControl, widget);

    const QRect rect = d->ribbonSubControlRect(control, option, subControl, widget);
    if (!rect.isEmpty())
        return rect;

    // Only top-level windows are laid out here, so the title bar of a sub-window inside an MDI
    // area takes the usual way.
    if (control == CC_TitleBar && widget && widget->isWindow()
        && CommonStylePrivate::hasVisibleWindowTitleBar(widget)) {
        const auto *titleBar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
        if (titleBar && titleBar->version >= 1) {
            // A hidden button has no place, whatever the base style would say.
            if (!kvr_isTitleBarButtonVisible(titleBar, subControl))
                return QRect();
            return titleBarSubControlRect(this, titleBar, subControl, widget);
        }
    }

    // As in drawing: a family code nobody placed goes on only to a family base
    // style, since Qt's styles warn about every complex control they do not know.
    if (uint(control) >= uint(CC_CustomBase)
        && (d->isKavrinStyle() || !qobject_cast<const CommonStyle *>(baseStyle())))
        return QRect();
    QRect result = d->isKavrinStyle() ? QCommonStyle::subControlRect(control, option, subControl, widget)
                                      : QProxyStyle::subControlRect(control, option, subControl, widget);
    // A date field with a calendar lays its text out as an editable combo
    // box's, inset by a frame it asks for whether it draws one or not: one
    // without a frame, open in a grid cell, showed a 13 px text box in a
    // 17 px cell. Its text takes the whole height and the side away from
    // the arrow.
    if (control == CC_ComboBox && subControl == SC_ComboBoxEditField) {
        const auto *edit = qobject_cast<const QDateTimeEdit *>(widget);
        if (edit && edit->calendarPopup() && !edit->hasFrame() && !result.isEmpty()) {
            const QRect &whole = option->rect;
            // The arrow is asked for by the same route as the text box, so both come from one
            // layout and can be compared.
            const QRect arrow = d->isKavrinStyle()
                ? QCommonStyle::subControlRect(control, option, SC_ComboBoxArrow, widget)
                : QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
            result.setTop(whole.top());
            result.setBottom(whole.bottom());
            // Comparing the centres finds the arrow's side in either layout direction. In a cell
            // 100 px wide and 17 high with the arrow on the right, a text box from x = 2 and 13 px
            // high moves to x = 0 and takes all 17 px.
            if (arrow.center().x() < result.center().x())
                result.setRight(whole.right());
            else
                result.setLeft(whole.left());
        }
    }
    return result;
}

QStyle::SubControl CommonStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                      const QPoint &pos, const QWidget *widget) const
{
    // The family's own parts are asked first, so that a derived style that
    // places them gets the hit.
    auto firstHit = [&](std::initializer_list<unsigned> subControls) -> SubControl {
        // Where parts overlap, the earlier one in the list gets the hit. The full guide's outer
        // marker 0x1 spans x = 0 to 39 and the inner 0x10 starts at 36, so at a scale of 1 the
        // shared strip belongs to 0x1 if both are listed in the option.
        for (const unsigned subControl : subControls) {
            const QRect rect = proxy()->subControlRect(control, option, SubControl(subControl), widget);
            if (rect.isValid() && rect.contains(pos))
                return SubControl(subControl);
        }
        return SC_None;
    };

    SubControl hit = SC_None;
    // An option of version 100 or less is not tested for the family's parts and goes on to the
    // checks below.
    if (option && option->version > 100) {
        if (control == CC_TitleBar && qstyleoption_cast<const QStyleOptionTitleBar *>(option))
            hit = firstHit({0x200, 0x400, 0x800});
        else if (unsigned(control) == CC_GuideDiamond && option->type >= QStyleOption::SO_Complex)
            hit = firstHit({0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100});
    }
    if (hit != SC_None)
        return hit;
    // A custom control that hit nothing ends here unless the base style is a CommonStyle, which
    // can know the code. Qt's own controls go on to the base style in any case.
    if (uint(control) >= uint(CC_CustomBase) && !qobject_cast<const CommonStyle *>(baseStyle()))
        return SC_None;
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

QRect CommonStylePrivate::ribbonSubControlRect(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                               QStyle::SubControl subControl, const QWidget *widget) const
{
    // The call names QProxyStyle explicitly, because the virtual one would enter
    // CommonStyle::subControlRect() and come back here without end. With this base style its
    // answer stands for all controls, and an empty one sends the caller on to its further steps.
    if (q->baseStyle()->inherits("Kavrin::OfficeStyle"))
        return q->QProxyStyle::subControlRect(control, option, subControl, widget);

    if (!widgetInherits(widget, "Kavrin::RibbonButton")
        || (control != QStyle::CC_ToolButton && unsigned(control) != CommonStyle::CC_RibbonButton))
        return QRect();
    const QStyleOptionToolButton *button = toolButtonOption(option);
    if (!button)
        return QRect();

    const QStyle *proxy = q->proxy();
    QRect rect = button->rect;
    const int indicator = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget);
    const int large = proxy->pixelMetric(QStyle::PM_LargeIconSize, option, widget);
    // A big button has its menu part at the bottom, a small one at the trailing side. Icon-only
    // buttons count as big by the width of their icon, while text under the icon is big at any
    // icon size.
    const bool big = (button->iconSize.width() == large && button->toolButtonStyle == Qt::ToolButtonIconOnly)
        || button->toolButtonStyle == Qt::ToolButtonTextUnderIcon;
    // Split means that button and menu are pressed separately. Without it SC_ToolButton keeps the
    // whole rectangle.
    const bool split = (button->features & QStyleOptionToolButton::Menu)
        && !(button->features & QStyleOptionToolButton::PopupDelay);

    // The two parts meet without a gap or an overlap. In a small button spanning x = 0 to 59 with
    // an indicator of 12, the button part ends at 47 and the menu starts at 48. In a big one
    // spanning y = 0 to 65 with a label height of 30, the menu starts at 35 and is 31 high, so the
    // button part ends at 34.
    if (subControl == QStyle::SC_ToolButton && split) {
        // A large split button opens its menu from the label part at the bottom.
        if (big)
            rect.setBottom(rect.bottom()
                           - proxy->subControlRect(control, option, QStyle::SC_ToolButtonMenu, widget).height());
        else
            rect.setRight(rect.right() - indicator);
    } else if (subControl == QStyle::SC_ToolButtonMenu) {
        if (big) {
            // Room for a two-line label under the icon.
            const QFontMetrics &metrics = button->fontMetrics;
            const int flags = Qt::TextHideMnemonic | Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft;
            // The box is as wide as one of the two sample words, which forces a break between
            // them. The height is thus that of two lines in the button's font, whatever its real
            // label is.
            const QRect box(0, 0, metrics.horizontalAdvance(QStringLiteral("XXXXXX")), 0);
            const QRect text = metrics.boundingRect(box, flags, QStringLiteral("XXXXXX XXXXXX"));
            rect.setTop(rect.top() + button->rect.bottom() - text.height());
        } else {
            rect.setLeft(rect.right() - indicator + 1);
        }
    }
    // All of the above is worked out for left-to-right; this mirrors it inside the button for the
    // other direction.
    return QStyle::visualRect(button->direction, button->rect, rect);
}

QRect CommonStylePrivate::guideDiamondSubControlRect(QStyle::ComplexControl, const QStyleOptionComplex *option,
                                                     QStyle::SubControl subControl, const QWidget *widget) const
{
    const auto *marker = qstyleoption_cast<const DockMarkerStyleOption *>(option);
    // A marker that the option does not list gets an empty rectangle, which also keeps it out of
    // the hit test.
    if (!marker || !(marker->subControls & subControl))
        return QRect();
    // For a markerFlags value other than 1 or 2 the offset is (0, 0), so the single marker fills
    // the guide of 40 px that guideDiamondSizeFromContents() gives for it.
    const QPointF offset = guideMarkerOffset(marker->markerFlags, int(subControl));
    const int side = dpiScaled(40, widget);
    return QRect(dpiScaled(roundHalfAway(offset.x()), widget), dpiScaled(roundHalfAway(offset.y()), widget), side,
                 side);
}

QSize CommonStylePrivate::ribbonSizeFromContents(QStyle::ContentsType type, const QStyleOption *option,
                                                 const QSize &contentsSize, const QWidget *widget) const
{
    // The switch runs on unsigned so that Qt's content types and the family's can stand side by
    // side. An invalid QSize hands the case back to sizeFromContents(), which then asks the base
    // style.
    switch (unsigned(type)) {
    case QStyle::CT_ToolButton:
    case CommonStyle::CT_RibbonButton:
        if (widgetInherits(widget, "Kavrin::RibbonButton"))
            return ribbonButtonSizeFromContents(type, option, contentsSize, widget);
        return QSize();
    case QStyle::CT_MenuItem: {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (!item)
            return QSize();
        if (widgetInherits(widget, "Kavrin::RibbonSystemMenu")
            || widgetInherits(widget, "Kavrin::RibbonPageSystemPopup"))
            return systemMenuItemSize(this, item, contentsSize, widget);
        if (widgetInherits(widget, "Kavrin::OfficePopupMenu")) {
            QSize size = q->baseStyle()->sizeFromContents(type, option, contentsSize, widget);
            // The base style's width is kept, but a separator takes the height the menu asked for.
            if (item->menuItemType == QStyleOptionMenuItem::Separator)
                size.setHeight(contentsSize.height());
            return size;
        }
        return QSize();
    }
    case QStyle::CT_MenuBarItem:
        if (widgetInherits(widget, "Kavrin::RibbonBar") && !contentsSize.isEmpty())
            return contentsSize + QSize(5 * dpiScaled(3, widget) + 1, dpiScaled(5, widget));
        return QSize();
    case QStyle::CT_TabBarTab:
        if (widgetInherits(widget, "Kavrin::RibbonTabBar") && !contentsSize.isEmpty())
            return contentsSize + QSize(0, dpiScaled(4, widget));
        return QSize();
    case QStyle::CT_MdiControls: {
        const auto *area = qobject_cast<const QMdiArea *>(widget);
        // For a widget other than an MDI area the contents size is final, and the base style is
        // not asked unless that size is empty.
        if (!area)
            return contentsSize;
        // In a ribbon window the MDI buttons are square, one per shown button.
        const auto *complex = qstyleoption_cast<const QStyleOptionComplex *>(option);
        if (!complex || !kvr_findChildWidget(area->parentWidget(), "Kavrin::RibbonBar"))
            return QSize();
        int width = 0;
        for (const QStyle::SubControl button : {QStyle::SC_MdiMinButton, QStyle::SC_MdiNormalButton,
                                                QStyle::SC_MdiCloseButton}) {
            // Each listed button takes a square and 1 px of space: with contents 20 high, three
            // buttons are 63 wide.
            if (complex->subControls & button)
                width += contentsSize.height() + 1;
        }
        return QSize(width, contentsSize.height());
    }
    case CommonStyle::CT_RibbonSystemButton:
        return contentsSize + QSize(2 * dpiScaled(5, widget), 2 * dpiScaled(1, widget));
    default: return QSize();
    }
}

QSize CommonStylePrivate::guideDiamondSizeFromContents(QStyle::ContentsType, const QStyleOption *option,
                                                       const QSize &, const QWidget *widget) const
{
    const auto *marker = qstyleoption_cast<const DockMarkerStyleOption *>(option);
    if (!marker)
        return QSize();
    // The sides follow from guideMarkerOffset(): the farthest offset plus a marker of 40 px, so
    // 146 + 40 = 186 and 72 + 40 = 112. A change to the offsets or the marker size must be made
    // here as well.
    const int side = marker->markerFlags == 2 ? 186 : marker->markerFlags == 1 ? 112 : 40;
    return QSize(dpiScaled(side, widget), dpiScaled(side, widget));
}

QSize CommonStylePrivate::toggleSwitchSizeFromContents(QStyle::ContentsType, const QStyleOption *option,
                                                       const QSize &contentsSize, const QWidget *widget) const
{
    const auto *toggle = qstyleoption_cast<const ToggleSwitchStyleOption *>(option);
    if (!toggle)
        return QSize();
    const QSize track = toggle->switchSize;
    const int indicatorWidth = q->pixelMetric(QStyle::PM_IndicatorWidth, option, widget);
    const int indicatorHeight = q->pixelMetric(QStyle::PM_IndicatorHeight, option, widget);
    const double height = std::max(indicatorHeight, track.height());
    // The thumb's share of the width depends on the shape: nearly the full height for 4 and 5, two
    // thirds of it for the others.
    const double thumb = toggle->shape == 4 || toggle->shape == 5 ? height - 1 : height * 2 / 3;
    const int frame = q->proxy()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, widget);
    // The sum stays in fractions until the end, where toSize() rounds it. For a track of 50 x 20,
    // an indicator of 13 x 13, a frame of 1, shape 0 and contents 30 wide, the width is 13.33 + 50
    // + 1 + 30 = 94.33, and the result with the frames is 96 x 22.
    double width = std::max(double(indicatorWidth), thumb + track.width());
    if (!contentsSize.isEmpty())
        width += frame + contentsSize.width();
    return QSizeF(2 * frame + width, 2 * frame + height).toSize();
}

QSize CommonStylePrivate::ribbonButtonSizeFromContents(QStyle::ContentsType, const QStyleOption *option,
                                                       const QSize &, const QWidget *widget) const
{
    const QStyleOptionToolButton *button = toolButtonOption(option);
    if (!button)
        return QSize();

    const int indicator = q->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget);
    const int large = q->proxy()->pixelMetric(QStyle::PM_LargeIconSize, option, widget);
    const int iconWidth = button->iconSize.width();
    // Read as a property by name, so no cast to the button's class is needed; if it is not set,
    // the label stays on one line.
    const bool wrap = widget && widget->property("wordWrap").toBool();
    QString text = button->text;
    // Capitals are wider as a rule, so the text has to be measured in the case the style hint asks
    // for.
    if (q->proxy()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), option, widget))
        text = text.toUpper();
    const Qt::ToolButtonStyle buttonStyle = button->toolButtonStyle;
    const bool hasMenu = button->features & QStyleOptionToolButton::HasMenu;

    // Starts at zero by name, since a default QSize is -1 x -1 and the sums below would come out 1
    // px short.
    QSize size(0, 0);
    bool arrow = false;
    if (buttonStyle != Qt::ToolButtonTextOnly)
        size = button->iconSize;
    if (buttonStyle != Qt::ToolButtonIconOnly) {
        const QSize label = kvr_ribbonButtonTextSize(button, text, wrap, indicator);
        // Icon and label are stacked, so heights add up and the wider one sets the width. No arrow
        // room is added afterwards, as a wrapped label has already counted it in its second line.
        if (buttonStyle == Qt::ToolButtonTextUnderIcon) {
            size.rheight() += label.height();
            size.setWidth(std::max(size.width(), label.width()));
        } else {
            size.setHeight(std::max(size.height(), label.height()));
            if (buttonStyle == Qt::ToolButtonTextBesideIcon)
                size.rwidth() += dpiScaled(2, widget) + label.width();
            else
                size.setWidth(label.width() + dpiScaled(4, widget));
            arrow = true;
        }
    } else {
        // The text is not shown here and lends only its height, so that icon buttons match the
        // height of text buttons in the same font. The sample stands in for an empty text.
        const QSize label = button->fontMetrics.size(Qt::TextShowMnemonic,
                                                     text.isEmpty() ? QStringLiteral("XXX") : text);
        size.setHeight(std::max(size.height(), label.height()));
        size.setWidth(size.height());
        if (hasMenu || (button->subControls & QStyle::SC_ToolButtonMenu))
            size.rwidth() += dpiScaled(1, widget);
        // A large icon sets the width anew, dropping the square and the extra pixel for the menu,
        // and gets no room for an arrow at the side.
        if (iconWidth == large) {
            size.setWidth(iconWidth + dpiScaled(4, widget));
            arrow = false;
        } else {
            arrow = true;
        }
    }
    if (arrow && (button->features & (QStyleOptionToolButton::Menu | QStyleOptionToolButton::HasMenu)))
        size.rwidth() += indicator + dpiScaled(4, widget);
    size.rheight() += 2 * dpiScaled(4, widget);
    // A button without a large icon is at least as wide as it is high. At a scale of 1 a 16 px
    // icon with lower text gives 16 x 24 here and becomes 24 x 24; with a menu and an indicator of
    // 12 it is already 16 + 1 + 12 + 4 = 33 wide and stays so.
    if (iconWidth != large)
        size.setWidth(std::max(size.width(), size.height()));
    return size;
}

QRect CommonStylePrivate::ribbonSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                               const QWidget *widget) const
{
    // As in ribbonSubControlRect(), the explicit QProxyStyle call avoids endless recursion. It
    // comes before the null check, so this base style is asked even without an option.
    if (q->baseStyle()->inherits("Kavrin::OfficeStyle"))
        return q->QProxyStyle::subElementRect(element, option, widget);
    if (!option)
        return QRect();

    if (element == QStyle::SE_LineEditContents && widgetInherits(widget, "Kavrin::RibbonSearchBar")) {
        // The search bar keeps a square button at the end of its field.
        QRect rect = q->QProxyStyle::subElementRect(element, option, widget);
        // The button's side equals the field's height: a field of 100 x 20 keeps 80 for the text.
        // One that is narrower than high gets a width of 0, not a negative one.
        rect.setWidth(std::max(0, rect.width() - rect.height()));
        return QStyle::visualRect(option->direction, option->rect, rect);
    }
    if (unsigned(element) == CommonStyle::SE_RibbonPopupListCaption) {
        // The height comes from a fixed sample and the margin above and below, so it does not
        // change with the caption's text.
        const int h = option->fontMetrics.boundingRect(QStringLiteral("XXX")).height();
        const int m = q->proxy()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonPopupListCaptionMargin),
                                              option, widget);
        return QRect(option->rect.left(), option->rect.top(), option->rect.width() - 1, h + 2 * m);
    }
    return QRect();
}

QRect CommonStylePrivate::navigationEdgeSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                                       const QWidget *widget) const
{
    // This check also guarantees a widget for the scroll buttons below, which read its layout
    // direction.
    if (!option || !widgetInherits(widget, "Kavrin::NavigationTabBar"))
        return QRect();
    const QStyle *proxy = q->proxy();

    switch (element) {
    case QStyle::SE_TabBarTabLeftButton:
    case QStyle::SE_TabBarTabRightButton: {
        const auto *tab = qstyleoption_cast<const StyleOptionTab *>(option);
        // Tabs of another shape or with a plain option are left to the next step of
        // subElementRect().
        if (!tab || tab->shape != QTabBar::RoundedNorth)
            return QRect();
        const int shiftH = proxy->pixelMetric(QStyle::PM_TabBarTabShiftHorizontal, option, widget);
        const int shiftV = proxy->pixelMetric(QStyle::PM_TabBarTabShiftVertical, option, widget);
        // The rectangle grows by the shifts and a selected tab takes them back, so the buttons of
        // unselected tabs sit a little off. With a vertical shift of 2, a tab 30 high and a button
        // 16 high, y is 8 when unselected and 7 when selected.
        QRect rect = tab->rect.adjusted(0, 0, shiftH, shiftV);
        if (tab->state & QStyle::State_Selected) {
            rect.setBottom(rect.bottom() - shiftV);
            rect.setRight(rect.right() - shiftH);
        }
        // A third of the tab's horizontal space, but at least 4: a space of 24 gives 8 and one of
        // 9 gives 4.
        const int margin = std::max(proxy->pixelMetric(QStyle::PM_TabBarTabHSpace, option, widget) / 3, 4);
        const bool left = element == QStyle::SE_TabBarTabLeftButton;
        const QSize size = left ? tab->leftButtonSize : tab->rightButtonSize;
        const int y = int(std::ceil((rect.height() - size.height()) * 0.5));
        const int x = left ? rect.x() + margin : rect.right() - size.width() - margin;
        return QStyle::visualRect(tab->direction, tab->rect, QRect(x, y, size.width(), size.height()));
    }
    case QStyle::SE_TabBarScrollLeftButton:
    case QStyle::SE_TabBarScrollRightButton: {
        // The scroll buttons take the full height at the two ends of the bar and swap ends in a
        // right-to-left layout.
        const int w = proxy->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, option, widget);
        const int x = element == QStyle::SE_TabBarScrollLeftButton ? 0 : option->rect.width() - w;
        return QStyle::visualRect(widget->layoutDirection(), option->rect, QRect(x, 0, w, option->rect.height()));
    }
    default: return QRect();
    }
}

// Gives the top left corner of a marker inside the guide, in unscaled pixels;
// guideDiamondSubControlRect() rounds and scales it. An unknown layout or marker yields (0, 0),
// which cannot be told from a real corner.
QPointF guideMarkerOffset(int layout, int marker)
{
    // Outer markers at the guide's edges, inner ones between them and the
    // centre; in the compact guide the inner ones cover the outer ones.
    if (layout == 1) {
        // The steps are 36 while a marker is 40 wide, so neighbours in the same row or column
        // overlap by 4 px.
        switch (marker) {
        case 0x1: case 0x10: return QPointF(0, 36);
        case 0x2: case 0x20: return QPointF(36, 0);
        case 0x4: case 0x40: return QPointF(72, 36);
        case 0x8: case 0x80: return QPointF(36, 72);
        case 0x100: return QPointF(36, 36);
        default: return QPointF();
        }
    }
    if (layout == 2) {
        // From the centre at 73 the inner markers lie 37 away and the outer ones 73, the same on
        // all four sides.
        switch (marker) {
        case 0x1: return QPointF(0, 73);
        case 0x2: return QPointF(73, 0);
        case 0x4: return QPointF(146, 73);
        case 0x8: return QPointF(73, 146);
        case 0x10: return QPointF(36, 73);
        case 0x20: return QPointF(73, 36);
        case 0x40: return QPointF(110, 73);
        case 0x80: return QPointF(73, 110);
        case 0x100: return QPointF(73, 73);
        default: return QPointF();
        }
    }
    return QPointF();
}

bool kvr_isTitleBarButtonVisible(const QStyleOptionTitleBar *option, QStyle::SubControl subControl)
{
    const Qt::WindowFlags flags = option->titleBarFlags;
    // A part must be listed in the option as well as allowed by the window flags; the state then
    // picks between the buttons that replace each other.
    const bool listed = option->subControls & subControl;
    const bool minimized = option->titleBarState & Qt::WindowMinimized;
    const bool maximized = option->titleBarState & Qt::WindowMaximized;
    switch (subControl) {
    case QStyle::SC_TitleBarSysMenu:
    case QStyle::SC_TitleBarCloseButton: return listed && (flags & Qt::WindowSystemMenuHint);
    case QStyle::SC_TitleBarMinButton: return listed && (flags & Qt::WindowMinimizeButtonHint) && !minimized;
    case QStyle::SC_TitleBarMaxButton: return listed && (flags & Qt::WindowMaximizeButtonHint) && !maximized;
    case QStyle::SC_TitleBarNormalButton:
        // The normal button takes the place of the one that brought the window into its state, so
        // it needs that button's hint: a maximized window without the maximize hint shows none.
        return listed
            && (((flags & Qt::WindowMinimizeButtonHint) && minimized)
                || ((flags & Qt::WindowMaximizeButtonHint) && maximized));
    case QStyle::SC_TitleBarShadeButton:
    case QStyle::SC_TitleBarUnshadeButton: return listed && (flags & Qt::WindowShadeButtonHint);
    case QStyle::SC_TitleBarContextHelpButton: return listed && (flags & Qt::WindowContextHelpButtonHint);
    case QStyle::SC_TitleBarLabel: return listed && (flags & Qt::WindowTitleHint);
    // Codes not named here, such as a derived style's own parts, are not held back; the layout
    // decides on them.
    default: return true;
    }
}

// Measures the label for ribbonButtonSizeFromContents(). The extra width stands for the popup
// arrow and counts only in a wrapped label; on one line the caller adds the arrow itself where it
// needs one.
QSize kvr_ribbonButtonTextSize(const QStyleOptionToolButton *option, const QString &text, bool wrap, int extra)
{
    const QFontMetrics &metrics = option->fontMetrics;
    const int spacing = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    const QSize whole = metrics.size(Qt::TextShowMnemonic, text);
    const bool hasSpace = text.contains(QLatin1Char(' '));
    // A one-word label puts the popup arrow on a line of its own.
    if (!hasSpace && (option->features & QStyleOptionToolButton::HasMenu))
        extra = 0;
    if (!wrap || !hasSpace)
        return QSize(whole.width() + 2 * spacing, whole.height());

    // The narrowest two-line break; the arrow follows the second line.
    int width = 0x7FFF;
    for (qsizetype i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
        // Each space is tried as the break. With words 30, 12 and 24 wide, a space of 4, an arrow
        // of 10 and a spacing of 8, the first break gives max(30, 50) + 8 = 58 and the second
        // max(46, 34) + 8 = 54, so 54 is taken.
        const int first = metrics.size(Qt::TextShowMnemonic, text.left(i)).width();
        const int second = metrics.size(Qt::TextShowMnemonic, text.mid(i + 1)).width() + extra;
        width = std::min(width, std::max(first, second) + spacing);
    }
    return QSize(width, whole.height());
}

} // namespace Kavrin
