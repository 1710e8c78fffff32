/*
 * Supplies the fallback answers for a style's element painters, so that a style replacing none of
 * them keeps the look of its base style. The bool result settles who paints: false passes the
 * element on, so a painter must decide that before it touches the canvas, and true claims the
 * element whole. Three painters depart from the plain false: the header section repaints a hot or
 * pressed grid section, the ribbon tab bar claims its element without painting, and the menu
 * separator has no result to give. No state is kept between calls; what a painter needs comes with
 * the option, the painter and the widget.
 */
#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/RibbonGalleryItemStyleOption.h"

#include <QPainter>

namespace Kavrin {

// The painters' base answers. A painter that answers false leaves the element
// to the base style; application styles and the painter groups of the family
// replace them one by one.

bool CommonStylePrivate::drawHighDpiAreaDockMarker(QStyle::SubControl, const QStyleOption *,
                                                   QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHighDpiWindowClientDockMarker(QStyle::SubControl, const QStyleOption *,
                                                           QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrame(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameTabWidget(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// The element is passed in because the option need not tell the direction: drawToolButtonArrow,
// for one, fills in only a rectangle, a palette and a state. A replacement has to choose up, down,
// left or right from the element.
bool CommonStylePrivate::drawIndicatorArrow(QStyle::PrimitiveElement, const QStyleOption *,
                                            QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameGroupBox(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorCheckBox(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorItemCheck(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorRadioButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorMenuCheckMark(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorButtonDropDown(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorToolBarHandle(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorToolBarSeparator(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorHeaderArrow(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawIndicatorBranch(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameTabBarBase(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelItemViewItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelItemViewRow(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelTipLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelMenuBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawGroupControlEntry(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameLineEdit(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// Qt's common style fills the panel and then, for a line width above zero, asks for the frame as a
// primitive of its own. A replacement that answers true here therefore takes over the frame as
// well.
bool CommonStylePrivate::drawPanelLineEdit(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelStatusBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawComboBox(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawSlider(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawSpinBox(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawDial(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToolButton(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

// One answer covers the whole complex control. A replacement that returns true has to paint the
// groove, slider and buttons named in the option's subControls itself.
bool CommonStylePrivate::drawScrollBar(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawMenuBarEmptyArea(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawShapedFrame(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawMenuBarItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawMenuItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawItemViewItem(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawComboBoxLabel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawGroupBox(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

// While this is false, Qt's common style splits the tab into shape and label, the two elements
// that drawToolBoxTabShape and drawToolBoxTabLabel answer for grids.
bool CommonStylePrivate::drawToolBoxTab(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawSizeGrip(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPushButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawCheckBox(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRadionButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// With no result to return, this cannot hand the separator back: the empty body simply draws
// nothing, and a caller gets no sign that it should paint one instead.
void CommonStylePrivate::drawMenuItemSeparator(const QStyleOption *, QPainter *, const QWidget *) const
{
}

// The option does not say which end is meant; the element tells the adding button from the
// subtracting one.
bool CommonStylePrivate::drawScrollBarAddSubLine(QStyle::ControlElement, const QStyleOption *,
                                                 QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawScrollBarAddSubPage(QStyle::ControlElement, const QStyleOption *,
                                                 QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawScrollBarSlider(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// Answering true here would also claim the tab's shape and label, which Qt's common style
// otherwise requests one after the other.
bool CommonStylePrivate::drawTabBarTab(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// Must stay false for grids: Qt's common style then asks for section and label separately, and
// those requests are what drawHeaderSection and drawHeaderLabel answer.
bool CommonStylePrivate::drawHeader(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// A grid header follows the pointer section by section, where the base style
// may paint every state alike: over its section a hot one is tinted with the
// highlight and a pressed one drawn towards the text colour, on light and dark
// palettes alike.
bool CommonStylePrivate::drawHeaderSection(const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const
{
    // Pressed is settled first and wins over hover, since a section held by the mouse normally
    // carries both states.
    const bool pressed = option->state & QStyle::State_Sunken;
    // A disabled section is left to the base style even when sunken. The grid is matched by its
    // meta-object name, so derived classes pass too, while renaming the class would silently
    // switch the tint off.
    if (!widget || !widget->inherits("Kavrin::GridBase") || !(option->state & QStyle::State_Enabled)
        || !(pressed || (option->state & QStyle::State_MouseOver)))
        return false;
    // The base style goes first because the fill is laid over its work; in the other order it
    // would cover the tint. Only the section's ground is painted here, so the label drawn
    // afterwards is not hidden.
    q->baseStyle()->drawControl(QStyle::CE_HeaderSection, option, painter, widget);
    const QPalette &palette = option->palette;
    const QColor button = palette.color(QPalette::Button);
    // The factor is the second colour's share. With a button channel of 240 and a text channel of
    // 0, a linear mix at 0.22 gives 240 × 0.78, about 187; on a dark palette with light text the
    // same mix brightens the face.
    const QColor fill = pressed ? kvr_mixColors(button, palette.color(QPalette::ButtonText), 0.22)
                                : kvr_mixColors(button, palette.color(QPalette::Highlight), 0.25);
    // The last column and row are spared, so an edge the base style drew there stays visible. A
    // 100 by 24 section at the origin is filled over columns 0 to 98 and rows 0 to 22.
    painter->fillRect(option->rect.adjusted(0, 0, -1, -1), fill);
    // True although the base style did part of the work: false would have it paint the section
    // again, over the tint.
    return true;
}

bool CommonStylePrivate::drawRibbonBackstageCloseButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonPopupBarButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawPanelButtonBevel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawRibbonTabBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    // The ribbon tab bar has no background of its own; the base style
    // must not paint one either.
    return true;
}

} // namespace Kavrin
