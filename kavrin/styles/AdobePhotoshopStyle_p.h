/*
 * Paints one widget theme family by overriding the hooks of a shared base painter. The window,
 * dock and ribbon hooks cast the style option to the type they need, take their colours from its
 * palette and ask the proxy style for sub-control geometry, so a proxy's layout changes reach the
 * painting too. The small colour hooks supply grounds and text colours to those painters, and the
 * theme field picks between looks where the palette alone does not decide.
 */
#pragma once

// Not part of the family's public interface: the studio style's private object.

#include "kavrin/styles/AdobePhotoshopStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

namespace Kavrin {

// The bool result is not uniform on an option of the wrong type: drawTitleBar and
// drawRibbonGroupLabel return true and paint nothing, while drawRibbonFrameGallery and
// drawRibbonBackstageFrame return false. Keep each hook's answer when editing it.
class AdobePhotoshopStylePrivate : public CommonStylePrivate
{
    Q_OBJECT
public:
    AdobePhotoshopStylePrivate() = default;
    ~AdobePhotoshopStylePrivate() override;

    void init() override;
    bool isKavrinStyle() const override;
    QMap<QString, QFont> getFontList() const override;

    // Controls.
    bool drawPanelMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorArrow(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const override;
    bool drawFrameGroupBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorItemCheck(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorRadioButton(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const override;
    bool drawIndicatorMenuCheckMark(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const override;
    bool drawIndicatorToolBarHandle(const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const override;
    bool drawIndicatorToolBarSeparator(const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const override;
    bool drawIndicatorHeaderArrow(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const override;
    bool drawIndicatorBranch(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawFrameFocusRect(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewRow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelTipLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonTool(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelButtonCommand(const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const override;
    bool drawFrameLineEdit(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelLineEdit(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSlider(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawSpinBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawDial(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuBarItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToolBoxTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawScrollBarAddSubLine(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarAddSubPage(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const override;
    bool drawScrollBarSlider(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawHeaderSection(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawHeaderLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawProgressBarLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;

    // Windows, docks and the ribbon.
    bool drawFrameWindow(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // Minimize and maximize give way to the restore button once the window is in that state. Glyph
    // size comes from the button height, with the margin capped so that about 9 pixels remain: a
    // flat cell 32 high asks for a margin of 100, gets (32 - 9) / 2 = 11 and draws a 10 pixel
    // glyph, while a framed button 30 high keeps its margin of 5 and draws 20.
    bool drawTitleBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const override;
    // Takes one of three paths: a QDockWidget, a widget inheriting Kavrin::DockTitleBar, or the
    // base painter for the rest. A vertical QDockWidget title is laid out as a horizontal one
    // under a painter turned by -90 degrees, so a 20 by 200 bar is handled as 200 by 20.
    bool drawDockWidgetTitle(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // A gallery inside a menu gets only the menu's Base fill. Elsewhere the ground needs the Flat
    // feature and a valid galleryGroundColor, and the frame needs a positive line width.
    bool drawRibbonFrameGallery(const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const override;
    // A menuWidth of -1 means no dividing line; otherwise the line is two pixels wide, starting at
    // that x.
    bool drawRibbonBackstageFrame(const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const override;
    // The caption takes the bottom titleHeight rows: with the bottom at 89 and a height of 17,
    // rows 73 to 89. The option button's width is taken off before eliding, so the text stops
    // short of it.
    bool drawRibbonGroupLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    // Paints only separator captions itself; ordinary items go to drawGalleryItem.
    bool drawRibbonGalleryItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;

    QColor textGalleryItem(const QPalette &palette) const override;
    // sampleCorner wins over pressed. A pressed face is lightened less than an unpressed one, 155
    // against 170 percent.
    QColor buttonHighlightColor(const QPalette &palette, bool pressed, bool sampleCorner,
                                const QWidget *widget) const override;
    // Returns an invalid colour for a theme outside its switch, so callers must test isValid()
    // before filling.
    QColor galleryGroundColor(const QPalette &palette, bool hot) const override;
    QColor backstageGround(const QPalette &palette) const override;
    // Names the colour group explicitly, so the palette's current group has no effect; the last
    // argument is ignored.
    QColor titleBarFrameColor(const QPalette &palette, bool active, bool unused) const override;

    bool drawPushButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawToolButtonLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    bool drawComboBoxLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    QColor buttonPanelColor(const QStyleOption *option, const QWidget *widget) const;

    // The side of the header sort arrows, one of the standard image sizes.
    static QSize headerArrowSize(const QWidget *widget);
    // A colour of the theme's own palette, which some widget classes override
    // with colours that are no ground; invalid where the theme sets none.
    QColor themeColor(QPalette::ColorRole role) const;

    // Only the MDI controls' size reads it.
    int menuBarHeight = 19;
    // Holds an AdobePhotoshopStyle theme value. It selects the lightening factor in
    // galleryGroundColor and limits the dotted grip of dock titles to LightGray and DarkGray, so a
    // new theme needs a decision in both places.
    int theme = AdobePhotoshopStyle::LightGray;

private:
    Q_DISABLE_COPY_MOVE(AdobePhotoshopStylePrivate)
};

} // namespace Kavrin
