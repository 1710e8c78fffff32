// Pixel metrics and style hints: the system link, the family's hooks, the
// base style and last the configuration's per-class values.

#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/RibbonGroupStyleOption.h"
#include "kavrin/base/ScreenHelpers.h"

#include "kavrin/styles/StyleDrawHelpers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMdiArea>
#include <QRegularExpression>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace Kavrin {

namespace {

// Answers Qt's questions about sizes and behaviour for a widget. A size goes through a row of
// handlers, from the system's caption height over the ribbon, navigation and grid sizes to the
// configuration, and the first real answer wins. NotHandled is how a handler passes a metric on,
// so it must be a number that no real size takes. Hints use no such marker: the base style's
// answer is worked out first, and single cases replace it. Both paths first ask whether the widget
// is supported at all, and leave it to the proxied style if not.
constexpr int NotHandled = CommonStylePrivate::NotHandled;

// Compares class names along the widget's chain of base classes, so subclasses match too and no
// header of the class is needed. The name must be written with its namespace, as the meta-object
// holds it. A null widget matches nothing.
bool widgetInherits(const QWidget *widget, const char *className)
{
    return widget && widget->inherits(className);
}

// These menus get zero margins and 32-pixel icons in ribbonPixelMetric, ahead of anything the
// configuration says.
bool isSystemMenu(const QWidget *widget)
{
    return widgetInherits(widget, "Kavrin::RibbonSystemMenu")
        || widgetInherits(widget, "Kavrin::RibbonPageSystemPopup");
}

// The cast to int drops the fraction towards zero, so half is added on the side of the sign first:
// 16.5 gives 17 and -16.5 gives -17.
int roundHalfAway(double value)
{
    return value >= 0 ? int(value + 0.5) : int(value - 0.5);
}

// Step 6 of the metric chain: the per-class value the configuration holds for
// a Qt metric, the fallback where it holds none.
int configuredPixelMetric(const CommonStylePrivate *d, QStyle::PixelMetric metric, const QStyleOption *option,
                          const QWidget *widget, int fallback)
{
    // The switch below fills these in. A case must either set the name or return before the
    // lookup, which reads it without a null test.
    QString className;
    const char *name = nullptr;
    // What the configuration is given as its default. Cases that want something other than the
    // base style's value, such as 0 for a dock bar window's title margin, overwrite it.
    int defaultValue = fallback;
    bool halve = false;

    switch (metric) {
    case QStyle::PM_MenuButtonIndicator: name = "MenuButtonIndicator"; break;
    case QStyle::PM_ButtonShiftHorizontal:
        className = QStringLiteral("QToolButton");
        name = "ButtonShiftHorizontal";
        break;
    case QStyle::PM_ButtonShiftVertical:
        className = QStringLiteral("QToolButton");
        name = "ButtonShiftVertical";
        break;
    case QStyle::PM_ScrollBarExtent: name = "ScrollBarExtent"; break;
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderLength:
    case QStyle::PM_SliderTickmarkOffset: {
        const bool ribbon = widgetInherits(widget, "Kavrin::RibbonSliderSlider");
        className = ribbon ? QStringLiteral("RibbonSliderSlider") : QStringLiteral("QSlider");
        name = metric == QStyle::PM_SliderThickness ? "SliderThickness"
            : metric == QStyle::PM_SliderLength     ? "SliderLength"
                                                    : "SliderTickmarkOffset";
        // The ribbon's zoom slider has a half-length thumb.
        halve = ribbon && metric == QStyle::PM_SliderLength;
        break;
    }
    case QStyle::PM_TabBarTabHSpace:
        // Without a widget there is no class to choose, so the base style's value stands. The
        // vertical space below differs: it then reads the QTabBar entry.
        if (!widget)
            return fallback;
        // The first match decides, so a bar that inherits both names is looked up as
        // DockDocumentAreaTabBar. Keep the narrower class in front.
        className = widgetInherits(widget, "Kavrin::DockDocumentAreaTabBar") ? QStringLiteral("DockDocumentAreaTabBar")
            : widgetInherits(widget, "Kavrin::AbstractTabBar")                ? QStringLiteral("AbstractTabBar")
                                                                        : QStringLiteral("QTabBar");
        name = "TabBarTabHSpace";
        break;
    case QStyle::PM_TabBarTabVSpace:
        // AbstractTabBar has no entry of its own for the vertical space: such a bar reads
        // QTabBar's unless one of the two names here matches.
        className = widgetInherits(widget, "Kavrin::TabWidgetAutoHideBar")     ? QStringLiteral("TabWidgetAutoHideBar")
            : widgetInherits(widget, "Kavrin::DockDocumentAreaTabBar")        ? QStringLiteral("DockDocumentAreaTabBar")
                                                                        : QStringLiteral("QTabBar");
        name = "TabBarTabVSpace";
        break;
    case QStyle::PM_SplitterWidth: name = "SplitterWidth"; break;
    case QStyle::PM_MenuPanelWidth:
        className = QStringLiteral("QMenu");
        name = "MenuPanelWidth";
        break;
    case QStyle::PM_MenuTearoffHeight: return widgetInherits(widget, "Kavrin::PopupMenu") ? 0 : fallback;
    case QStyle::PM_MenuBarPanelWidth:
        className = QStringLiteral("QMenuBar");
        name = "MenuBarPanelWidth";
        break;
    case QStyle::PM_MenuBarItemSpacing:
        className = QStringLiteral("QMenuBar");
        name = "MenuBarItemSpacing";
        break;
    case QStyle::PM_MenuBarVMargin:
        className = QStringLiteral("QMenuBar");
        name = "MenuBarVMargin";
        break;
    case QStyle::PM_MenuBarHMargin:
        className = QStringLiteral("QMenuBar");
        name = "MenuBarHMargin";
        break;
    case QStyle::PM_IndicatorWidth: name = "IndicatorWidth"; break;
    case QStyle::PM_IndicatorHeight: name = "IndicatorHeight"; break;
    case QStyle::PM_ExclusiveIndicatorWidth: name = "ExclusiveIndicatorWidth"; break;
    case QStyle::PM_ExclusiveIndicatorHeight: name = "ExclusiveIndicatorHeight"; break;
    case QStyle::PM_MdiSubWindowFrameWidth:
        name = "MdiSubWindowFrameWidth";
        // A top-level window that shows a title bar reads the QMainWindow entry. Any other widget,
        // and a null one, reads QMdiSubWindow's. The result also serves as the caption height of
        // dock windows, see pixelMetric.
        if (widget && widget->isWindow() && CommonStylePrivate::hasVisibleWindowTitleBar(widget)) {
            className = QStringLiteral("QMainWindow");
            defaultValue = 1;
        } else {
            className = QStringLiteral("QMdiSubWindow");
            if (widgetInherits(widget, "Kavrin::DockMainWindow"))
                defaultValue = 1;
        }
        break;
    case QStyle::PM_ToolBarFrameWidth:
    case QStyle::PM_ToolBarHandleExtent:
    case QStyle::PM_ToolBarItemSpacing:
    case QStyle::PM_ToolBarItemMargin:
        // The key is taken from the widget at hand instead of a fixed list, so bars of different
        // classes can have different values.
        className = widget ? kvr_widgetClassName(widget) : QStringLiteral("QToolBar");
        name = metric == QStyle::PM_ToolBarFrameWidth     ? "ToolBarFrameWidth"
            : metric == QStyle::PM_ToolBarHandleExtent   ? "ToolBarHandleExtent"
            : metric == QStyle::PM_ToolBarItemSpacing    ? "ToolBarItemSpacing"
                                                         : "ToolBarItemMargin";
        // Only the frame width defaults to 0 here; handle, spacing and item margin of the quick
        // access bar keep the base style's value as their default.
        if (metric == QStyle::PM_ToolBarFrameWidth && widgetInherits(widget, "Kavrin::RibbonQuickAccessBar"))
            defaultValue = 0;
        break;
    case QStyle::PM_ToolBarIconSize:
        className = QStringLiteral("QToolBar");
        name = "ToolBarIconSize";
        break;
    case QStyle::PM_SmallIconSize:
        // System menus do not get this far: ribbonPixelMetric has already answered for them.
        if (widgetInherits(widget, "Kavrin::RibbonBackstageViewMenu"))
            className = QStringLiteral("RibbonBackstageViewMenu");
        name = "SmallIconSize";
        break;
    case QStyle::PM_LargeIconSize: name = "LargeIconSize"; break;
    case QStyle::PM_DockWidgetTitleMargin:
        name = "DockWidgetTitleMargin";
        // Three defaults apply where the configuration is silent: a dock title bar keeps the base
        // style's margin, a dock bar window gets 0, and the rest get 1, but only when
        // isKavrinStyle() holds.
        if (widgetInherits(widget, "Kavrin::DockTitleBar")) {
            className = QStringLiteral("DockTitleBar");
        } else if (widgetInherits(widget, "Kavrin::DockBarWindow")) {
            className = QStringLiteral("DockBarWindow");
            defaultValue = 0;
        } else {
            className = QStringLiteral("QDockWidget");
            if (d->isKavrinStyle())
                defaultValue = 1;
        }
        break;
    case QStyle::PM_ButtonIconSize: name = "ButtonIconSize"; break;
    case QStyle::PM_DockWidgetTitleBarButtonMargin:
        name = "DockWidgetTitleBarButtonMargin";
        if (widgetInherits(widget, "Kavrin::DockTitleBar")) {
            className = QStringLiteral("DockTitleBar");
            defaultValue = 0;
        } else {
            className = QStringLiteral("QDockWidget");
            if (d->isKavrinStyle())
                defaultValue = CommonStylePrivate::dpiScaled(5, widget);
        }
        break;
    case QStyle::PM_ScrollView_ScrollBarOverlap: {
        // A transient bar overlaps the view by its whole extent, so it takes no room from the
        // content. Asking through the proxy lets a style wrapped around this one have its say. The
        // call may come back into pixelMetric, but for another metric, so it does not loop.
        const QStyle *proxy = d->q->proxy();
        return proxy->styleHint(QStyle::SH_ScrollBar_Transient, option, widget)
            ? proxy->pixelMetric(QStyle::PM_ScrollBarExtent, option, widget)
            : fallback;
    }
    case QStyle::PM_ScrollBarSliderMin: {
        // An overlay thumb is thin: at the base style's length it shrinks to
        // a nub over a long content, too small to find or take.
        const QStyle *proxy = d->q->proxy();
        // With an extent of 10 the thumb is at least 30 long, and longer if the base style already
        // wants more.
        return proxy->styleHint(QStyle::SH_ScrollBar_Transient, option, widget)
            ? std::max(fallback, 3 * proxy->pixelMetric(QStyle::PM_ScrollBarExtent, option, widget))
            : fallback;
    }
    case QStyle::PM_SubMenuOverlap:
        className = QStringLiteral("QMenu");
        name = "SubMenuOverlap";
        break;
    case QStyle::PM_TitleBarButtonSize:
        // Other widgets leave here with the base style's size, without a look at the
        // configuration. An MDI area beside a ribbon tab bar was answered earlier, in
        // ribbonPixelMetric.
        if (!widgetInherits(widget, "Kavrin::DockTitleBar"))
            return fallback;
        className = QStringLiteral("DockTitleBar");
        name = "TitleBarButtonSize";
        defaultValue = CommonStylePrivate::dpiScaled(14, widget);
        break;
    // A metric without a case is not configurable: it needs a case above before an entry for it
    // has any effect.
    default: return fallback;
    }

    // A ribbon slider's thumb is then halved, but not below 6 and not beyond its own full length:
    // 20 gives 10, 7 gives 6, and 4 stays 4.
    int value = d->config.pixelMetric(widget, className, QLatin1String(name), defaultValue);
    // Halved, a short thumb (the studio themes' 7 px) became a 3 px sliver
    // between its rims: it keeps a face of its own to see and take.
    if (halve && value != NotHandled)
        value = qMax(value / 2, qMin(value, 6));
    // The marker must not reach Qt as a size. The base style's value replaces it, not the default
    // chosen by the case.
    return value == NotHandled ? fallback : value;
}

// The width of a ribbon group reduced to one button under its title.
int reducedGroupWidth(const CommonStylePrivate *d, const QStyleOption *option, const QWidget *widget)
{
    // The cast gives null for a missing option or one of another type. The metric then travels on
    // down the chain like an unknown one.
    const auto *group = qstyleoption_cast<const RibbonGroupStyleOption *>(option);
    if (!group)
        return NotHandled;

    const QStyle *proxy = d->q->proxy();
    const int m3 = CommonStylePrivate::dpiScaled(3, widget);
    const int m6 = CommonStylePrivate::dpiScaled(6, widget);
    // With either mnemonic flag the ampersand is not measured as a character; the hint only
    // decides whether the underline belongs to the text.
    int flags = Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (!proxy->styleHint(QStyle::SH_UnderlineShortcut, option, widget))
        flags |= Qt::TextHideMnemonic;

    // A one-pixel-wide box wraps the title at every word boundary.
    const QFontMetrics &metrics = group->fontMetrics;
    const QRect box(0, 0, 1, group->rect.height());
    QRect text = metrics.boundingRect(box, flags, group->text);
    // A single word cannot wrap, so this is the height of one line. A title taller than that has
    // wrapped, and only then is room made for the arrow beside its last line.
    const int lineHeight = metrics.boundingRect(box, flags, QStringLiteral("Ag")).height();
    if (text.height() > lineHeight) {
        // The popup arrow goes after the title's last word.
        static const QRegularExpression nonWord(QStringLiteral("\\W+"));
        // Splitting at anything that is not a word character also drops trailing punctuation:
        // "Page Setup..." leaves "Setup" last. A title without word characters gives an empty last
        // word.
        const QStringList words = group->text.split(nonWord, Qt::SkipEmptyParts);
        const QString lastWord = words.isEmpty() ? QString() : words.constLast();
        // Measured centred inside the title's own box, so its right edge is where the last line
        // ends when that word stands alone on it.
        const QRect last = metrics.boundingRect(text, flags, lastWord);
        const int indicator = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, option, widget);
        // The arrow and its gap may use the space already free to the right of the last word. With
        // an arrow of 12, a gap of 3, the box ending at 59 and the word at 49, 15 are needed, 10
        // are free, and the box grows by 5. Where enough is free, nothing is added.
        const int extra = indicator + m3 - text.right() + last.right();
        if (extra > 0)
            text.setWidth(text.width() + extra);
    }
    // The icon gets 6 on each side before it competes with the title, then the wider one gets 3 on
    // each side. Unscaled, a title of 40 and an icon of 32 give max(40, 44) + 6 = 50.
    return std::max(text.width(), group->iconSize.width() + 2 * m6) + 2 * m3;
}

} // namespace

// The order of the steps is the rule here: each handler hides the ones after it for the metrics it
// answers, so moving one changes which value wins.
int CommonStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (!d->widgetStyleSupport(widget))
        return QProxyStyle::pixelMetric(metric, option, widget);

    // A dock window's caption is as high as its frame is wide: its own title
    // strip is drawn inside the window.
    if (metric == PM_TitleBarHeight
        && (widgetInherits(widget, "Kavrin::DockWindow") || widgetInherits(widget, "Kavrin::DockBarWindow")))
        return pixelMetric(PM_MdiSubWindowFrameWidth, option, widget);

    // This handler takes the title bar height whatever the widget's class, so the dock window test
    // has to stay above it, or those windows would get the system's caption height.
    int value = CommonStylePrivate::pixelMetricFromSystemDp(metric, option, widget);
    if (value != NotHandled)
        return value;
    // An answer from here overrides all that follows: the ribbon, navigation and grid sizes, the
    // message box icon and the configuration.
    value = d->basePixelMetric(metric, option, widget);
    if (value != NotHandled)
        return value;
    value = d->ribbonPixelMetric(metric, option, widget);
    if (value != NotHandled)
        return value;
    value = d->navigationEdgePixelMetric(metric, option, widget);
    if (value != NotHandled)
        return value;
    value = d->gridPixelMetric(metric, option, widget);
    if (value != NotHandled)
        return value;

    // The message box icon stays the platform's even for a style that draws everything.
    if (metric == PM_MessageBoxIconSize)
        return QProxyStyle::pixelMetric(metric, option, widget);

    // Naming QCommonStyle skips the proxied base style, so its sizes do not leak into a style that
    // draws everything itself. The value is needed before the lookup because it serves as the
    // default there.
    const int fallback = d->isKavrinStyle() ? QCommonStyle::pixelMetric(metric, option, widget)
                                            : QProxyStyle::pixelMetric(metric, option, widget);
    return configuredPixelMetric(d, metric, option, widget, fallback);
}

int CommonStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    if (!d->widgetStyleSupport(widget))
        return QProxyStyle::styleHint(hint, option, widget, returnData);

    // CommonStyle's own hints are not enumerators of QStyle::StyleHint, so they are compared as
    // plain numbers. The test relies on the first and last ribbon hint enclosing the others: one
    // declared outside that range would end in the switch below.
    const unsigned code = unsigned(hint);
    if (code >= SH_RibbonStyledFrame && code <= SH_RibbonBackstageHidesTabs)
        return d->ribbonStyleHint(hint, option, widget, returnData);

    // The base style is asked with the caller's returnData, so what it fills in there stays unless
    // a case below overwrites it.
    const int fallback = d->isKavrinStyle() ? QCommonStyle::styleHint(hint, option, widget, returnData)
                                            : QProxyStyle::styleHint(hint, option, widget, returnData);
    const StyleConfig &config = d->config;
    // The empty class name stands for hints that are not tied to one class.
    const QString global;

    switch (code) {
    // Only etching reads "EtchDisabledText": slider snapping, absolute
    // scroll-bar clicks and the dialogs' layout keep the base style's answer.
    case SH_EtchDisabledText:
        // The etch's light copy, offset by a pixel, doubles the text on a dark ground.
        if (option && !kvr_isColorLight(option->palette.color(QPalette::Window)))
            return 0;
        return config.styleHint(global, QStringLiteral("EtchDisabledText"), fallback);
    case SH_DitherDisabledText: return config.styleHint(global, QStringLiteral("DitherDisabledText"), fallback);
    case SH_MenuBar_AltKeyNavigation: return widgetInherits(widget, "Kavrin::RibbonBar") ? 1 : fallback;
    case SH_ComboBox_ListMouseTracking:
        return config.styleHint(global, QStringLiteral("ComboBox_ListMouseTracking"), fallback);
    case SH_Menu_MouseTracking:
        return config.styleHint(QStringLiteral("QMenu"), QStringLiteral("Menu_MouseTracking"), fallback);
    case SH_MenuBar_MouseTracking:
        return config.styleHint(QStringLiteral("QMenuBar"), QStringLiteral("MenuBar_MouseTracking"), fallback);
    case SH_Menu_Scrollable: return widgetInherits(widget, "Kavrin::PopupMenu") ? 0 : fallback;
    case SH_UnderlineShortcut:
        // Ribbon tabs show no underline unless the configuration turns it on. Other widgets follow
        // the base style, and reducedGroupWidth measures its titles by this same hint.
        return widgetInherits(widget, "Kavrin::RibbonTab")
            ? config.styleHint(global, QStringLiteral("UnderlineShortcut"), 0)
            : fallback;
    case SH_TitleBar_AutoRaise: return config.styleHint(global, QStringLiteral("TitleBar_AutoRaise"), fallback);
    case SH_ItemView_ShowDecorationSelected: return 1;
    case SH_ToolButtonStyle:
        return widgetInherits(widget, "Kavrin::RibbonSystemButton") ? Qt::ToolButtonTextOnly : fallback;
    case SH_ScrollBar_Transient:
        if (fallback)
            return 1;
        // The base style can make any bar transient. Otherwise the scroll bar must carry this
        // dynamic property itself, and an unset property reads as false.
        return widgetInherits(widget, "QScrollBar") ? int(widget->property("kvr_transient").toBool()) : 0;
    case SH_Menu_SupportsSections: return 1;
    case SH_WindowTitleBarPalette:
    case SH_WindowTitleBarNativeBorder: {
        // The caller passes a base class pointer, so type and version are checked before the cast.
        // On a mismatch its data is left alone and the base style's answer is returned.
        if (!returnData || returnData->version > 1 || returnData->type != QStyleHintReturn::SH_Variant)
            return fallback;
        auto *variant = static_cast<QStyleHintReturnVariant *>(returnData);
        if (code == SH_WindowTitleBarPalette)
            variant->variant = QVariant(widget ? widget->palette() : QApplication::palette());
        else
            variant->variant = QVariant(false);
        // Tells the caller that the variant has been filled in.
        return 1;
    }
    default: return fallback;
    }
}

// Answers for the title bar height alone. A null widget is allowed: it skips the tool window test
// and is passed on as a null window.
int CommonStylePrivate::pixelMetricFromSystemDp(QStyle::PixelMetric metric, const QStyleOption *,
                                                const QWidget *widget)
{
    if (metric != QStyle::PM_TitleBarHeight)
        return NotHandled;
    // The system's functions take no const widgets; they only read them.
    QWidget *window = const_cast<QWidget *>(widget);
    // A tool window's small caption is answered in the system's own pixels.
    if (widget && widget->windowType() == Qt::Tool)
        return kvr_systemMetric(kvr_SM_CYSMCAPTION, window) + kvr_systemMetric(kvr_SM_CXFRAME, window);
    // Unlike the sum above, the frame's margins are converted from native pixels for this widget
    // before the top one is taken.
    return kvr_fromNativeDPI(kvr_getWindowFrameMargings(window), widget, true).top();
}

// Works in two passes. The first gives Qt's metrics a ribbon value for certain widgets, and a
// break there means no match. The second answers CommonStyle's own metrics, and Qt's fall through
// its default to NotHandled.
int CommonStylePrivate::ribbonPixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                          const QWidget *widget) const
{
    switch (metric) {
    case QStyle::PM_ScrollBarExtent:
        if (widgetInherits(widget, "Kavrin::RibbonGallery"))
            return dpiScaled(14, widget);
        break;
    case QStyle::PM_MenuHMargin:
    case QStyle::PM_MenuVMargin:
        if (isSystemMenu(widget))
            return 0;
        break;
    case QStyle::PM_MenuPanelWidth:
        // The active popup is tested as well, so while an OfficePopupMenu is open, whichever
        // widget the width is asked for gets 1.
        if (widgetInherits(widget, "Kavrin::OfficePopupMenu")
            || widgetInherits(QApplication::activePopupWidget(), "Kavrin::OfficePopupMenu"))
            return 1;
        break;
    case QStyle::PM_ToolBarIconSize:
    case QStyle::PM_SmallIconSize:
        if (isSystemMenu(widget))
            return isKavrinStyle() ? dpiScaled(32, widget) : 32;
        break;
    case QStyle::PM_LayoutLeftMargin:
    case QStyle::PM_LayoutTopMargin:
    case QStyle::PM_LayoutRightMargin:
    case QStyle::PM_LayoutBottomMargin:
        if (widgetInherits(widget, "Kavrin::RibbonBar"))
            return 1;
        break;
    case QStyle::PM_TitleBarButtonSize:
        // The MDI buttons of a ribbon window sit in the tab row and follow its height.
        if (qobject_cast<const QMdiArea *>(widget)) {
            // A tab row 24 high gives 16.8, rounded to 17. Without a tab bar the metric goes on
            // down the chain and ends at the base style's size unless another handler takes it.
            if (const QWidget *tabBar = kvr_findChildWidget(widget->parentWidget(), "Kavrin::RibbonTabBar"))
                return roundHalfAway(tabBar->height() * 0.7);
        }
        break;
    default: break;
    }

    // The cast lets the switch use enumerators that QStyle::PixelMetric does not have.
    switch (unsigned(metric)) {
    case CommonStyle::PM_RibbonReducedGroupWidth: return reducedGroupWidth(this, option, widget);
    case CommonStyle::PM_RibbonPopupListCaptionMargin: return dpiScaled(3, widget);
    case CommonStyle::PM_RibbonPopupListCaptionIndent: return dpiScaled(6, widget);
    case CommonStyle::PM_OfficePopupSizeGripHeight: return dpiScaled(12, widget);
    // This margin can be set in the configuration, while the fixed sizes around it are only
    // scaled.
    case CommonStyle::PM_RibbonQuickAccessBarMargin:
        return config.pixelMetric(widget, QStringLiteral("RibbonQuickAccessBar"),
                                  QStringLiteral("RibbonQuickAccessBarMargin"), 0);
    case CommonStyle::PM_RibbonPageMargin: return dpiScaled(3, widget);
    case CommonStyle::PM_RibbonOverflowButtonSpacing: return dpiScaled(2, widget);
    case CommonStyle::PM_RibbonOptionButtonIconSize: return dpiScaled(10, widget);
    case CommonStyle::PM_RibbonTabsOverlap: return dpiScaled(1, widget);
    default: return NotHandled;
    }
}

int CommonStylePrivate::navigationEdgePixelMetric(QStyle::PixelMetric metric, const QStyleOption *,
                                                  const QWidget *widget) const
{
    // The metric is tested before the class: a class test walks the widget's
    // meta-objects by name, and a grid asks for metrics once per cell.
    const bool tabMetric = metric == QStyle::PM_TabBarTabHSpace || metric == QStyle::PM_TabBarTabVSpace
        || metric == QStyle::PM_TabBarTabShiftHorizontal || metric == QStyle::PM_TabBarTabShiftVertical
        || metric == QStyle::PM_TabBarIconSize;
    // These answers come before the configuration is read, so its tab bar entries have no effect
    // on a navigation tab bar.
    if (tabMetric && widgetInherits(widget, "Kavrin::NavigationTabBar")) {
        switch (metric) {
        case QStyle::PM_TabBarTabHSpace: return dpiScaled(24, widget);
        case QStyle::PM_TabBarTabVSpace: return dpiScaled(10, widget);
        // A shift of 0 keeps the label in place when its tab is selected.
        case QStyle::PM_TabBarTabShiftHorizontal:
        case QStyle::PM_TabBarTabShiftVertical: return 0;
        case QStyle::PM_TabBarIconSize: return dpiScaled(16, widget);
        // Not reached while the cases match the list in tabMetric. A metric added to that list
        // alone would end here and be passed on as not handled.
        default: break;
        }
    }
    if ((metric == QStyle::PM_TabCloseIndicatorWidth || metric == QStyle::PM_TabCloseIndicatorHeight)
        && widgetInherits(widget, "Kavrin::AbstractTabCloseButton"))
        return dpiScaled(10, widget);
    return NotHandled;
}

// Neither of these sizes depends on the widget's class, and neither can be set in the
// configuration.
int CommonStylePrivate::gridPixelMetric(QStyle::PixelMetric metric, const QStyleOption *option,
                                        const QWidget *widget) const
{
    switch (unsigned(metric)) {
    case CommonStyle::PM_GridButtonSize: return dpiScaled(11, widget);
    case CommonStyle::PM_GridGroupsHeaderHeight:
        // Room for three lines of text: a font height of 16 gives 48. The option's font comes
        // first, since it is the one being drawn with, then the widget's and last the
        // application's.
        if (option)
            return 3 * option->fontMetrics.height();
        if (widget)
            return 3 * QFontMetrics(widget->font()).height();
        // Fractional metrics are multiplied before the fraction is cut: 15.4 gives 46.2 and so 46,
        // where cutting first would give 45.
        return int(3 * QFontMetricsF(QApplication::font()).height());
    default: return NotHandled;
    }
}

// Called from styleHint for its range of ribbon hints. A hint in that range without a case here
// answers 0, not the base style's value.
int CommonStylePrivate::ribbonStyleHint(QStyle::StyleHint hint, const QStyleOption *option, const QWidget *,
                                        QStyleHintReturn *) const
{
    const QString global;
    switch (unsigned(hint)) {
    case CommonStyle::SH_RibbonStyledFrame: return config.styleHint(global, QStringLiteral("RibbonStyledFrame"), 0);
    case CommonStyle::SH_RibbonSysMenuButtonVisible:
        return config.styleHint(global, QStringLiteral("RibbonsSysMenuButtonVisible"), 1);
    // The colour travels as an int and has to be cast back to an unsigned value. Its alpha is
    // always 255, so the number is negative (white is -1), and 0 can only mean that there was no
    // option.
    case CommonStyle::SH_RibbonBaseColor: return option ? int(option->palette.color(QPalette::Base).rgb()) : 0;
    case CommonStyle::SH_RibbonItemUpperCase:
        return config.styleHint(global, QStringLiteral("RibbonItemUpperCase"), 0);
    default: return 0;
    }
}

} // namespace Kavrin
