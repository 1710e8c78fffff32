/*
 * Adapts the common look to an accent colour and adjusts sizes, rectangles, hints and painting for
 * some of Qt's standard controls. The settings live in the private object reached through dd();
 * the accent setters change them between beginUpdate and endUpdate, and initStandardPalette turns
 * the accent into the palette's selection colour. Qt calls the overrides while it lays out and
 * paints, and they adjust what CommonStyle returns or pass the request on to it. MDI subwindows
 * are the exception: their hints and title-bar rectangles come straight from QProxyStyle. polish
 * prepares a widget when the style is applied, and unpolish puts back the MDI background that
 * polish saved.
 */
#include "kavrin/styles/OfficeStyle.h"

#include "kavrin/styles/ApplicationStyleSizes_p.h"
#include "kavrin/styles/OfficeStyle_p.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

namespace Kavrin {

OfficeStylePrivate::~OfficeStylePrivate() = default;

// Runs after the common palette is complete, so the accent replaces its selection colours.
// Disabled is left as the base made it, while Active and Inactive get the same pair, which keeps a
// selection looking the same when its window loses focus. The accent is read at the time of the
// call, so a palette built earlier keeps the old one.
void OfficeStylePrivate::initStandardPalette(QPalette &palette) const
{
    CommonStylePrivate::initStandardPalette(palette);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::Highlight, accentColor);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
}

// The compiled-in configurations of the family register themselves when the
// program starts (they live in the style library), so nothing is left to do
// here for them.
OfficeStyle::OfficeStyle()
    : CommonStyle(*new OfficeStylePrivate)
{
}

// For derived styles that bring their own private object. The parameter type guarantees that the
// object is an OfficeStylePrivate, which the casts in dd() depend on.
OfficeStyle::OfficeStyle(OfficeStylePrivate &d)
    : CommonStyle(d)
{
}

OfficeStyle::~OfficeStyle() = default;

// The cast is unchecked. It holds because both constructors hand the base class an
// OfficeStylePrivate or something derived from it.
OfficeStylePrivate *OfficeStyle::dd()
{
    return static_cast<OfficeStylePrivate *>(kvr_d());
}

const OfficeStylePrivate *OfficeStyle::dd() const
{
    return static_cast<const OfficeStylePrivate *>(kvr_d());
}

QColor OfficeStyle::accentColorValue(AccentColor accent)
{
    switch (accent) {
    case AccentColorBrick:
        return QColor(161, 53, 55);
    case AccentColorGreen:
        return QColor(33, 115, 70);
    case AccentColorOlive:
        return QColor(137, 164, 48);
    case AccentColorMagenta:
        return QColor(216, 0, 115);
    case AccentColorOrange:
        return QColor(208, 69, 37);
    case AccentColorPink:
        return QColor(230, 113, 184);
    case AccentColorPlum:
        return QColor(126, 56, 120);
    case AccentColorRed:
        return QColor(229, 20, 0);
    case AccentColorTeal:
        return QColor(7, 114, 101);
    // AccentColorBlue has no case of its own and ends here, and so does the -1 that
    // accentIndexColor() gives for a custom colour. The colour in use therefore has to be read
    // from accentColor(), not by passing the index back to this function.
    default:
        return QColor(43, 87, 154);
    }
}

QColor OfficeStyle::accentColor() const
{
    return dd()->accentColor;
}

OfficeStyle::AccentColor OfficeStyle::accentIndexColor() const
{
    return AccentColor(dd()->accentIndex);
}

void OfficeStyle::setAccentColor(const QColor &color)
{
    OfficeStylePrivate *d = dd();
    if (d->accentColor == color)
        return;
    d->beginUpdate(true);
    // Without the reset, choosing the previous table accent again would look like no change to the
    // other overload. With it, a custom colour followed by AccentColorBlue compares -1 with 0 and
    // is applied.
    d->accentIndex = -1;
    d->accentColor = color;
    d->endUpdate(true);
}

void OfficeStyle::setAccentColor(AccentColor accent)
{
    OfficeStylePrivate *d = dd();
    if (d->accentIndex == int(accent))
        return;
    // Index and colour change inside one update, so they agree again by the time it ends.
    // AccentColorGreen, for example, stores index 2 and QColor(33, 115, 70).
    d->beginUpdate(true);
    d->accentIndex = int(accent);
    d->accentColor = accentColorValue(accent);
    d->endUpdate(true);
}

bool OfficeStyle::isActiveTabAccented() const
{
    return dd()->activeTabAccented;
}

void OfficeStyle::setActiveTabAccented(bool accented)
{
    OfficeStylePrivate *d = dd();
    if (d->activeTabAccented == accented)
        return;
    d->beginUpdate(true);
    d->activeTabAccented = accented;
    d->endUpdate(true);
}

bool OfficeStyle::isMDIWindowTitleIgnored() const
{
    return dd()->mdiWindowTitleIgnored;
}

// Needs no style update: drawComplexControl reads the flag each time it paints the title bar of an
// MDI subwindow, so the next repaint follows it.
void OfficeStyle::setMDIWindowTitleIgnored(bool ignore)
{
    dd()->mdiWindowTitleIgnored = ignore;
}

OfficeStyle::OfficePopupDecoration OfficeStyle::popupDecoration() const
{
    return OfficePopupDecoration(dd()->popupDecoration);
}

void OfficeStyle::setPopupDecoration(OfficePopupDecoration decoration)
{
    dd()->popupDecoration = int(decoration);
}

void OfficeStyle::polish(QWidget *widget)
{
    CommonStyle::polish(widget);
    if (!widget)
        return;
    // Qt repaints a widget when the mouse enters or leaves it only if WA_Hover is set, and the
    // hover look depends on that repaint.
    if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget) || qobject_cast<QToolButton *>(widget)
        || qobject_cast<QComboBox *>(widget) || qobject_cast<QLineEdit *>(widget) || qobject_cast<QScrollBar *>(widget)
        || qobject_cast<QGroupBox *>(widget) || qobject_cast<QTabBar *>(widget)
        || qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QSlider *>(widget)
        || qobject_cast<QTabWidget *>(widget) || qobject_cast<QAbstractButton *>(widget))
        widget->setAttribute(Qt::WA_Hover);
    // Item views paint their items on the viewport, so the attribute has to go there and not on
    // the view itself. The three classes all derive from QAbstractItemView, which makes the static
    // cast valid.
    if (qobject_cast<QListView *>(widget) || qobject_cast<QTreeView *>(widget) || qobject_cast<QTableView *>(widget))
        static_cast<QAbstractItemView *>(widget)->viewport()->setAttribute(Qt::WA_Hover);
    else if (auto *tabBar = qobject_cast<QTabBar *>(widget))
        tabBar->setExpanding(false);
    if (auto *mdi = qobject_cast<QMdiArea *>(widget)) {
        dd()->savedMdiBackground = mdi->background();
        mdi->setBackground(mdi->palette().brush(QPalette::Dark));
        return;
    }
    // The class is matched by its meta-object name, so its header isn't needed here and subclasses
    // match too. The string must include the namespace.
    if (widget->inherits("Kavrin::RibbonBar")) {
        widget->setAttribute(Qt::WA_MacSmallSize);
        return;
    }
    // QTipLabel is Qt's internal tooltip widget. It has no public header to cast with, so the name
    // is the only handle on it.
    if (widget->inherits("QTipLabel"))
        widget->setContentsMargins(3, 4, 4, 4);
}

void OfficeStyle::unpolish(QWidget *widget)
{
    CommonStyle::unpolish(widget);
    if (!widget)
        return;
    if (widget->inherits("Kavrin::RibbonBar"))
        widget->setAttribute(Qt::WA_MacSmallSize, false);
    if (auto *mdi = qobject_cast<QMdiArea *>(widget))
        mdi->setBackground(dd()->savedMdiBackground);
}

QSize OfficeStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                    const QWidget *widget) const
{
    QSize size = CommonStyle::sizeFromContents(type, option, contentsSize, widget);
    // An empty size, with either side zero or less, is returned before any padding. Otherwise a
    // menu bar item of 0x0 would come out as 16x5 and take up room.
    if (size.isEmpty())
        return size;
    switch (type) {
    case CT_PushButton:
        size = ApplicationStyleSizes::pushButton(proxy(), option, size, widget);
        break;
    case CT_MenuItem:
        size = ApplicationStyleSizes::menuItem(proxy(), option, size, widget, 10);
        break;
    // Adds to the width and height in total, not per side: 40x18 becomes 56x23.
    case CT_MenuBarItem:
        size += QSize(16, 5);
        break;
    // One header margin above and one below the item, so a margin of 4 turns a height of 20 into
    // 28. Asking through proxy() lets a style wrapped around this one change the margin.
    case CT_ItemViewItem:
        size.rheight() += 2 * proxy()->pixelMetric(PM_HeaderMargin, option, widget);
        break;
    default:
        break;
    }
    return size;
}

QPixmap OfficeStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const
{
    if (pixmap == SP_ArrowUp) {
        // Without an option the arrow counts as enabled and is drawn black.
        const bool disabled = option && !(option->state & State_Enabled);
        const QPixmap image = kvr_d()->standardPixmap(
            QStringLiteral("Image_ShadedArrowUp"), disabled ? CommonStylePrivate::Gray : CommonStylePrivate::Black,
            widget);
        // A missing image isn't an error; the common style's arrow is used in its place.
        if (!image.isNull())
            return image;
    }
    return CommonStyle::standardPixmap(pixmap, option, widget);
}

int OfficeStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    // Skips CommonStyle, so an MDI subwindow gets the hints of the style underneath.
    if (widget && widget->inherits("QMdiSubWindow"))
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    switch (hint) {
    case SH_ComboBox_ListMouseTracking:
    case SH_Menu_MouseTracking:
        return 1;
    case SH_ToolTip_Mask:
        if (auto *mask = qstyleoption_cast<QStyleHintReturnMask *>(returnData)) {
            if (option) {
                const QRect r = option->rect;
                QRegion region(r);
                // Takes one pixel off each corner for a slightly rounded tooltip. QRect's right()
                // and bottom() are the last pixels inside: for a 100x20 rectangle at the origin
                // they are 99 and 19, so these 1x1 rectangles lie within it. Without an option the
                // region stays as the caller set it, yet the hint still returns 1.
                region -= QRect(r.left(), r.top(), 1, 1);
                region -= QRect(r.right(), r.top(), 1, 1);
                region -= QRect(r.left(), r.bottom(), 1, 1);
                region -= QRect(r.right(), r.bottom(), 1, 1);
                mask->region = region;
            }
            return 1;
        }
        break;
    default:
        break;
    }
    return CommonStyle::styleHint(hint, option, widget, returnData);
}

void OfficeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                     const QWidget *widget) const
{
    // The base style draws an MDI caption's glyphs as large as their boxes;
    // unless the caption is left to it altogether, the buttons are the family's.
    const auto *title = control == CC_TitleBar ? qstyleoption_cast<const QStyleOptionTitleBar *>(option) : nullptr;
    if (title && painter && widget && widget->inherits("QMdiSubWindow") && !isMDIWindowTitleIgnored()) {
        constexpr SubControls buttons = SC_TitleBarMinButton | SC_TitleBarMaxButton | SC_TitleBarCloseButton
                                        | SC_TitleBarNormalButton | SC_TitleBarShadeButton
                                        | SC_TitleBarUnshadeButton | SC_TitleBarContextHelpButton;
        // The base style paints from a copy without the button subcontrols, so it draws the rest
        // of the caption and the buttons aren't painted twice.
        QStyleOptionTitleBar rest(*title);
        rest.subControls &= ~buttons;
        CommonStyle::drawComplexControl(control, &rest, painter, widget);
        // The base style reads the caption's activation from the title-bar state.
        QStyleOptionTitleBar shown(*title);
        shown.state.setFlag(State_Active, title->titleBarState & State_Active);
        const QPalette &palette = title->palette;
        // An active caption takes its glyph colour from HighlightedText, which initStandardPalette
        // makes white; an inactive one uses the ordinary window text.
        dd()->drawTitleBarButtons(&shown, painter, widget, palette.color(QPalette::Active, QPalette::HighlightedText),
                                  palette.color(QPalette::Inactive, QPalette::WindowText));
        return;
    }
    CommonStyle::drawComplexControl(control, option, painter, widget);
}

QRect OfficeStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                  const QWidget *widget) const
{
    if (control == CC_TitleBar && widget && widget->inherits("QMdiSubWindow"))
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    QRect r = CommonStyle::subControlRect(control, option, subControl, widget);
    if (control == CC_ComboBox && subControl == SC_ComboBoxArrow) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            const int s = CommonStylePrivate::dpiScaled(16, widget);
            const int b = combo->frame ? CommonStylePrivate::dpiScaled(2, widget) : 0;
            const QRect R = option->rect;
            // The arrow takes the full height at the trailing edge. At a scale of one, a framed
            // combo box 100 wide at x 0 gives R.right() 99, so the rectangle starts at 99 - 2 - 16
            // = 81 and is 18 wide. visualRect mirrors it for right-to-left layouts.
            r = visualRect(option->direction, R, QRect(R.right() - b - s, R.top(), s + b, R.height()));
        }
    } else if (control == CC_Slider && (subControl == SC_SliderGroove || subControl == SC_SliderHandle)) {
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            const int t = proxy()->pixelMetric(PM_SliderTickmarkOffset, option, widget);
            const bool above = slider->tickPosition & QSlider::TicksAbove;
            const bool below = slider->tickPosition & QSlider::TicksBelow;
            // Ticks on one side only push groove and handle away from them, down or right for
            // TicksAbove and up or left for TicksBelow. With ticks on both sides or none they stay
            // centred. Both subcontrols use the same shift, which keeps them aligned.
            const int shift = above && !below ? t : below && !above ? -t : 0;
            const bool horizontal = slider->orientation == Qt::Horizontal;
            const QPoint centre = option->rect.center();
            int thickness = CommonStylePrivate::dpiScaled(7, widget);
            int length = horizontal ? r.width() : r.height();
            if (subControl == SC_SliderHandle) {
                thickness = proxy()->pixelMetric(PM_SliderThickness, option, widget);
                length = proxy()->pixelMetric(PM_SliderLength, option, widget);
            }
            // Only the position across the slider is replaced; the position along it stays as the
            // base style computed it, so the handle still follows the value. With the centre at y
            // 15, a shift of -4 and thicknesses 7 and 15, the groove starts at 15 - 3 - 4 = 8 and
            // the handle at 15 - 7 - 4 = 4, so both are centred on 11.
            if (horizontal)
                r = QRect(r.left(), centre.y() - thickness / 2 + shift, length, thickness);
            else
                r = QRect(centre.x() - thickness / 2 + shift, r.top(), thickness, length);
        }
    }
    return r;
}

} // namespace Kavrin
