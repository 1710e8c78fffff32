/*
 * Implements the style's public side: choosing the theme, preparing widgets, and answering size,
 * icon and sub-rectangle queries. The theme number and a menu bar height live in the private
 * object reached through dd(). setTheme writes the number and loadTheme turns it into a
 * configuration; polish records the height, which sizeFromContents later uses for the MDI buttons.
 * Rectangle queries, and size queries the ribbon does not answer, start from CommonStyle's result
 * and then replace or enlarge it for the controls handled here.
 */
#include "kavrin/styles/AdobePhotoshopStyle.h"

#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/styles/AdobePhotoshopStyle_p.h"
#include "kavrin/styles/ApplicationStyleSizes_p.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QMenuBar>
#include <QSlider>
#include <QStyleOption>
#include <QTabBar>
#include <QTreeView>

namespace Kavrin {

namespace {

int scaled(int value, const QWidget *widget)
{
    return CommonStylePrivate::dpiScaled(value, widget);
}

} // namespace

AdobePhotoshopStylePrivate::~AdobePhotoshopStylePrivate() = default;

void AdobePhotoshopStylePrivate::init()
{
    CommonStylePrivate::init();
}

bool AdobePhotoshopStylePrivate::isKavrinStyle() const
{
    return true;
}

// Maps class names to one shared font: the menu bar's, in another family and a point smaller, so 9
// pt becomes 8 pt.
QMap<QString, QFont> AdobePhotoshopStylePrivate::getFontList() const
{
    QFont font = QApplication::font("QMenuBar");
    font.setFamily(QStringLiteral("Roboto"));
    // pointSizeF() is -1 for a font set in pixels; such a font keeps its size, as does one of a
    // point or less.
    if (font.pointSizeF() > 1)
        font.setPointSizeF(font.pointSizeF() - 1);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    QMap<QString, QFont> list;
    for (const char *className : { "Kavrin::RibbonBar", "Kavrin::RibbonStatusBar", "Kavrin::RibbonMainWindow",
                                   "Kavrin::RibbonBackstageView" })
        list.insert(QLatin1String(className), font);
    return list;
}

QSize AdobePhotoshopStylePrivate::headerArrowSize(const QWidget *widget)
{
    // Rounds the scaled side down to one of four fixed sizes: 14 or 17 gives 13, 18 and more gives
    // 18, and below 11 it is 9.
    const int s = dpiScaled(9, widget);
    const int side = s >= 18 ? 18 : s >= 13 ? 13 : s >= 11 ? 11 : 9;
    return QSize(side, side);
}

QColor AdobePhotoshopStylePrivate::themeColor(QPalette::ColorRole role) const
{
    QPalette palette;
    // The role starts out invalid, so a role the lookup leaves alone comes back as an invalid
    // colour and not as the application palette's. The indicator painter tests the window colour
    // for that.
    palette.setColor(QPalette::Active, role, QColor());
    setPaletteFromGlobal(QPalette::Active, role, palette);
    return palette.color(QPalette::Active, role);
}

// The resources compiled into the style library register themselves when
// the program starts, so the four configurations are there before this runs.
AdobePhotoshopStyle::AdobePhotoshopStyle()
    : CommonStyle(*new AdobePhotoshopStylePrivate)
{
    loadTheme();
}

AdobePhotoshopStyle::~AdobePhotoshopStyle() = default;

AdobePhotoshopStylePrivate *AdobePhotoshopStyle::dd()
{
    // The cast holds because the constructor hands the base an AdobePhotoshopStylePrivate.
    return static_cast<AdobePhotoshopStylePrivate *>(kvr_d());
}

const AdobePhotoshopStylePrivate *AdobePhotoshopStyle::dd() const
{
    return static_cast<const AdobePhotoshopStylePrivate *>(kvr_d());
}

AdobePhotoshopStyle::Theme AdobePhotoshopStyle::theme() const
{
    return Theme(dd()->theme);
}

void AdobePhotoshopStyle::setTheme(Theme theme)
{
    AdobePhotoshopStylePrivate *d = dd();
    // Leaves before beginUpdate, so setting the current theme again triggers no reload.
    if (d->theme == int(theme))
        return;
    d->beginUpdate(true);
    // Has to come before loadTheme, which reads the number back from the private object.
    d->theme = int(theme);
    loadTheme();
    d->endUpdate(true);
}

void AdobePhotoshopStyle::loadTheme()
{
    // Indexed by the Theme value, so the order here must follow the enum.
    static const char *const names[] = { "LightGray", "Gray", "DarkGray", "Black" };
    const int theme = dd()->theme;
    // An unknown theme keeps its value but looks like LightGray.
    const char *name = theme >= 0 && theme <= 3 ? names[theme] : names[0];
    setStyleConfig(QStringLiteral(":/res/AdobePhotoshop/"), QLatin1String(name));
}

void AdobePhotoshopStyle::polish(QApplication *application)
{
    CommonStyle::polish(application);
}

void AdobePhotoshopStyle::polish(QWidget *widget)
{
    CommonStyle::polish(widget);
    // The height at the moment of polishing is what CT_MdiControls works with; with several menu
    // bars the last one polished counts.
    if (auto *menuBar = qobject_cast<QMenuBar *>(widget))
        dd()->menuBarHeight = menuBar->height();
    // Item views paint on and get their mouse events through the viewport, so the hover attribute
    // belongs there and not on the view.
    if (qobject_cast<QListView *>(widget) || qobject_cast<QTreeView *>(widget))
        static_cast<QAbstractItemView *>(widget)->viewport()->setAttribute(Qt::WA_Hover);
    // Tabs keep their own width instead of stretching to fill the bar.
    if (auto *tabBar = qobject_cast<QTabBar *>(widget))
        tabBar->setExpanding(false);
    // Qt's tooltip label is a private class, so it can be recognised by name only.
    if (widget->inherits("QTipLabel"))
        widget->setContentsMargins(3, 0, 4, 0);
}

QSize AdobePhotoshopStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                            const QSize &contentsSize, const QWidget *widget) const
{
    // A ribbon answer wins outright. An empty size, with either side zero or less, means the
    // ribbon has none and the plain controls below apply.
    const QSize ribbon = dd()->ribbonSizeFromContents(type, option, contentsSize, widget);
    if (!ribbon.isEmpty())
        return ribbon;

    QSize size = CommonStyle::sizeFromContents(type, option, contentsSize, widget);
    switch (type) {
    case CT_PushButton:
        size = ApplicationStyleSizes::pushButton(proxy(), option, size, widget);
        break;
    case CT_MenuItem:
        size = ApplicationStyleSizes::menuItem(proxy(), option, size, widget, -1);
        break;
    case CT_MenuBarItem:
        // An empty item stays empty; without the test it would take up 16 x 5 pixels. A 40 x 18
        // item becomes 56 x 23.
        if (!size.isEmpty())
            size += QSize(16, 5);
        break;
    case CT_MdiControls:
        if (const auto *complex = qstyleoption_cast<const QStyleOptionComplex *>(option)) {
            // The option tells which buttons are shown, at 19 pixels each: all three take 57.
            // subControlRect divides the width by the same count.
            int buttons = 0;
            for (SubControl control : { SC_MdiMinButton, SC_MdiNormalButton, SC_MdiCloseButton }) {
                if (complex->subControls & control)
                    ++buttons;
            }
            size = QSize(19 * buttons, dd()->menuBarHeight - 1);
        } else {
            size = QSize(60, 19);
        }
        break;
    case CT_ItemViewItem:
        // The header margin is added once above and once below the item.
        size.rheight() += 2 * proxy()->pixelMetric(PM_HeaderMargin, option, widget);
        break;
    default:
        break;
    }
    return size;
}

QIcon AdobePhotoshopStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                        const QWidget *widget) const
{
    if (widget && widget->inherits("QDockWidget")
        && (icon == SP_TitleBarCloseButton || icon == SP_TitleBarNormalButton)) {
        const int theme = dd()->theme;
        // The dark themes need the white image, the light ones the black.
        const auto state = theme == DarkGray || theme == Black ? CommonStylePrivate::White
                                                               : CommonStylePrivate::Black;
        const QString name = icon == SP_TitleBarCloseButton ? QStringLiteral("Image_Close")
                                                            : QStringLiteral("Image_Normal");
        const QPixmap pixmap = dd()->standardPixmap(name, state, widget);
        // A missing image falls through to the base style's icon.
        if (!pixmap.isNull())
            return QIcon(pixmap);
    }
    return CommonStyle::standardIcon(icon, option, widget);
}

int AdobePhotoshopStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                   QStyleHintReturn *returnData) const
{
    return CommonStyle::styleHint(hint, option, widget, returnData);
}

QRect AdobePhotoshopStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                          SubControl subControl, const QWidget *widget) const
{
    // r is the base style's answer and the fallback for whatever is not handled below; R is the
    // whole control. The spin box, combo box and caption parts are laid out left to right, and
    // visualRect mirrors them for right-to-left layouts.
    QRect r = CommonStyle::subControlRect(control, option, subControl, widget);
    if (!option)
        return r;
    const QRect R = option->rect;

    switch (control) {
    case CC_SpinBox: {
        const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
        if (!spin)
            break;
        // A framed box of 100 x 22 at scale 1 has f = 3, b = 14, x = 85 and h2 = 11: both buttons
        // are 14 x 8, one above the other, and end a pixel short of the right edge. Positions
        // count from 0, so the option's rectangle has to start at the origin, as drawSpinBox
        // arranges.
        const int f = spin->frame ? 3 : 0;
        const int b = scaled(14, widget);
        const int x = R.width() + 2 - f - b;
        const int h2 = R.height() / 2;
        // Without buttons both button rectangles are empty, which drawSpinBox relies on to leave
        // out the dividing lines.
        const bool noButtons = spin->buttonSymbols == QAbstractSpinBox::NoButtons;
        QRect result;
        switch (subControl) {
        case SC_SpinBoxUp:
            result = noButtons ? QRect() : QRect(x, f, b, h2 - f);
            break;
        case SC_SpinBoxDown:
            result = noButtons ? QRect() : QRect(x, h2, b, R.bottom() + 1 - f - h2);
            break;
        case SC_SpinBoxFrame:
            result = R;
            break;
        // With buttons and a frame the field stops two pixels before them: in the 100-pixel box it
        // is 80 wide, from 3 to 82, and the buttons start at 85.
        case SC_SpinBoxEditField:
            result = noButtons ? QRect(f, f, R.width() - 2 * f, R.height() - 2 * f)
                               : QRect(f, f, x - f - (spin->frame ? f - 1 : 0), R.height() - 2 * f);
            break;
        default:
            return r;
        }
        return visualRect(option->direction, R, result);
    }
    case CC_ComboBox: {
        // At scale 1 a box of 120 x 24 has its field from 2 to 98 and its arrow from 100 to 118.
        // The arrow's rectangle reaches two pixels past the box above and below, which keeps its
        // centre on the box's.
        const int m = scaled(2, widget);
        const int arrow = scaled(19, widget);
        QRect result;
        if (subControl == SC_ComboBoxEditField) {
            result = QRect(R.left() + m, R.top() + m, R.width() - 2 * m - arrow, R.height() - 2 * m);
            const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            // A closed box's caption starts two pixels further in and moves by one pixel while the
            // box is held or its popup is open.
            if (combo && !combo->editable) {
                result.setLeft(result.left() + 2);
                if (option->state & (State_Sunken | State_On))
                    result.translate(1, 1);
            }
        } else if (subControl == SC_ComboBoxArrow) {
            result = QRect(R.right() - arrow, R.top() - m, arrow, R.height() + 2 * m);
        } else {
            return r;
        }
        return visualRect(option->direction, R, result);
    }
    case CC_Slider: {
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
        // Tick marks and other parts keep the base style's rectangle.
        if (!slider || (subControl != SC_SliderGroove && subControl != SC_SliderHandle))
            break;
        const int t = proxy()->pixelMetric(PM_SliderTickmarkOffset, option, widget);
        const bool horizontal = slider->orientation == Qt::Horizontal;
        const bool above = slider->tickPosition & QSlider::TicksAbove;
        const bool below = slider->tickPosition & QSlider::TicksBelow;
        // Ticks on one side push groove and handle away from them by the tick offset; with ticks
        // on both sides or none they stay centred. In a slider 24 high with ticks below and an
        // offset of 4, the groove's top is 11 - 3 - 4 = 4.
        int shift = 0;
        if (above && !below)
            shift = t;
        else if (below && !above)
            shift = -t;
        if (widget && widget->inherits("Kavrin::RibbonSliderSlider")) {
            // A vertical ribbon slider gets the base style's rectangle; drawSlider paints the
            // horizontal one only.
            if (!horizontal)
                break;
            QRect result = r;
            if (subControl == SC_SliderGroove) {
                result.setHeight(scaled(7, widget));
            } else {
                const int thickness = proxy()->pixelMetric(PM_SliderThickness, option, widget);
                const int length = proxy()->pixelMetric(PM_SliderLength, option, widget);
                // The base style supplies the position along the groove; thickness and length come
                // from the metrics.
                result = QRect(r.left(), R.top() + (R.height() - thickness) / 2 + shift, length, thickness);
            }
            return visualRect(option->direction, R, result);
        }
        QRect result = r;
        if (subControl == SC_SliderGroove) {
            const int thickness = scaled(7, widget);
            if (horizontal)
                result = QRect(r.left(), R.center().y() - thickness / 2 + shift, r.width(), thickness);
            else
                result = QRect(R.center().x() - thickness / 2 + shift, r.top(), thickness, r.height());
        } else {
            const int thickness = proxy()->pixelMetric(PM_SliderThickness);
            const int length = proxy()->pixelMetric(PM_SliderLength);
            if (horizontal)
                result = QRect(r.left(), R.center().y() - thickness / 2 + shift, length, thickness);
            else
                result = QRect(R.center().x() - thickness / 2 + shift, r.top(), thickness, length);
            // A slider with ticks on one side is only a little thicker than the
            // handle: the shift away from the ticks must not push it out of sight.
            if (horizontal)
                result.moveTop(qMax(R.top(), qMin(result.top(), R.bottom() + 1 - thickness)));
            else
                result.moveLeft(qMax(R.left(), qMin(result.left(), R.right() + 1 - thickness)));
        }
        return result;
    }
    case CC_TitleBar: {
        const auto *title = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
        if (!title)
            break;
        const Qt::WindowFlags flags = title->titleBarFlags;
        const bool minimized = title->titleBarState & Qt::WindowMinimized;
        const bool maximized = title->titleBarState & Qt::WindowMaximized;
        // A window's own caption (the family's option) gets buttons of one
        // generous size, the caption's height and a half again as wide: the
        // sub-window sizes gave it three unequal buttons of 28, 27 and 45 x
        // 17 px. A sub-window's caption keeps its own.
        const bool window = option->version == int(StyleOptionWindowTitleBar::Version);
        // k is the button height, d the width of a button and e that of the close button. A
        // sub-window caption 24 high, with a base rectangle 20 high at top 2, gives k = 24 - 9 - 2
        // = 13, d = 23 and e = 36; a window caption 30 high gives k = 30 and d = e = 45.
        const int k = window ? R.height() : R.height() - (r.height() * 46 / 100) - r.top();
        const int d = window ? R.height() * 3 / 2 : k + 10;
        const int e = window ? d : 2 * k + 10;
        const bool sysMenu = flags & Qt::WindowSystemMenuHint;
        const bool shade = flags & Qt::WindowShadeButtonHint;
        const bool maxHint = flags & Qt::WindowMaximizeButtonHint;
        const bool minHint = flags & Qt::WindowMinimizeButtonHint;
        const bool help = flags & Qt::WindowContextHelpButtonHint;
        // An entry that is not present takes no width, so the buttons to its left close up. Normal
        // stands in for Min while minimized and for Max while maximized.
        struct Button
        {
            SubControl control;
            bool present;
            int width;
        };
        // Right to left.
        const Button buttons[] = {
            { SC_TitleBarCloseButton, sysMenu, e },
            { SC_TitleBarUnshadeButton, shade && minimized, d },
            { SC_TitleBarShadeButton, shade && !minimized, d },
            { SC_TitleBarMaxButton, maxHint && !maximized, d },
            { SC_TitleBarNormalButton, (minHint && minimized) || (maxHint && maximized), d },
            { SC_TitleBarMinButton, minHint && !minimized, d },
            { SC_TitleBarContextHelpButton, help, d },
        };
        QRect result;
        switch (subControl) {
        case SC_TitleBarSysMenu:
            if (!sysMenu)
                return r;
            result = QRect(R.left() + 8, R.top() + k / 2, k, k);
            // A window's caption is k high: the icon at k / 2 hung half below
            // it, cut off by the caption's edge or the tabs under it. It
            // stands in the middle, as large as a small icon.
            if (window) {
                const int side = qMin(k, proxy()->pixelMetric(PM_SmallIconSize, option, widget));
                result = QRect(R.left() + 8, R.top() + (k - side) / 2, side, side);
            }
            break;
        case SC_TitleBarLabel:
            if (!(flags & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint)))
                return r;
            // Starts from the whole caption and takes off the room of the icon and the buttons. A
            // window caption 400 x 30 with system menu, minimize and maximize hints leaves 45 to
            // 264, right up to the minimize button at 265.
            result = R;
            if (sysMenu)
                result.adjust(d, 0, window ? -e : -(e + k), 0);
            for (bool hint : { minHint, maxHint, shade, help }) {
                if (hint)
                    result.setRight(result.right() - d);
            }
            break;
        default: {
            // Sums the widths of the buttons present from the right end up to and including the
            // one asked for, which gives the distance of its left edge from that end. In the
            // 400-pixel caption the minimize button has 3 * 45 = 135.
            int offset = 0;
            bool found = false;
            for (const Button &button : buttons) {
                if (button.control == subControl) {
                    // The help button is placed even without its hint, then
                    // without a width of its own.
                    if (!button.present && button.control != SC_TitleBarContextHelpButton)
                        return r;
                    if (button.present)
                        offset += button.width;
                    // Centred in the caption, not hung from its top edge;
                    // a window's fill the caption's right end.
                    if (window) {
                        result = QRect(R.right() + 1 - offset, R.top(), button.width, k);
                    } else {
                        result = QRect(R.right() - 6 - offset, R.top() + qMax(0, (R.height() - k) / 2), button.width,
                                       k);
                        // One more pixel on the left makes neighbouring buttons overlap by a
                        // column.
                        result.adjust(-1, 0, 0, 0);
                    }
                    found = true;
                    break;
                }
                if (button.present)
                    offset += button.width;
            }
            // A control that is not in the list keeps the base style's rectangle.
            if (!found)
                return r;
            break;
        }
        }
        return visualRect(option->direction, R, result);
    }
    case CC_MdiControls: {
        int n = 0;
        for (SubControl control : { SC_MdiMinButton, SC_MdiNormalButton, SC_MdiCloseButton }) {
            if (option->subControls & control)
                ++n;
        }
        // Also keeps the division below from dividing by zero.
        if (n == 0)
            return r;
        const int slotWidth = R.width() / n;
        int top = R.top();
        int height = R.height();
        // Slots that are not as wide as the area is high are made square and centred, one pixel
        // lower. Three buttons in 57 x 22 get slots of 19, a top of 3 / 2 + 1 = 2 and a height of
        // 19.
        if (slotWidth != R.height()) {
            top = (R.height() - slotWidth) / 2 + 1;
            height = slotWidth;
        }
        int index = 0;
        for (SubControl control : { SC_MdiMinButton, SC_MdiNormalButton, SC_MdiCloseButton }) {
            // Hidden buttons do not advance the index and so leave no gap.
            if (!(option->subControls & control))
                continue;
            // Buttons follow each other at slot width less one: with slots of 19 they start at 0,
            // 18 and 36 and are 18 wide. A single button is a pixel narrower still.
            if (control == subControl)
                return QRect(R.left() + index * (slotWidth - 1), top, n == 1 ? slotWidth - 2 : slotWidth - 1,
                             height);
            ++index;
        }
        return r;
    }
    default:
        break;
    }
    return r;
}

} // namespace Kavrin
