/*
 * Paints the window-level parts of the common style: captions and their buttons, window and focus
 * frames, menu edges, dock titles, auto-hide panes, the docking phantom and the docking guide. A
 * painter casts the option to the type it needs and returns false when the option or widget is not
 * its own; true means handled, which can also mean that nothing had to be drawn. Colours come from
 * the option's palette and are often pushed apart until a contrast ratio is met. A caption is
 * painted as fill, text, buttons, then icon; the guide as face, tint, then marker by marker, a
 * window before its arrow. Layout helpers are shared so that painting and geometry agree.
 */
#include "kavrin/styles/CommonStyle_p.h"

#include "kavrin/base/AutoHideWindowStyleOption.h"
#include "kavrin/base/ColorHelpers.h"
#include "kavrin/base/DockMarkerStyleOption.h"
#include "kavrin/base/DockPhantomStyleOption.h"
#include "kavrin/base/DockTitleBarStyleOption.h"
#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/base/SegoeMDL2Font.h"
#include "kavrin/base/StyleOptionWindowFrame.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QOperatingSystemVersion>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStyleOption>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Kavrin {

// Gives the radius in unscaled pixels; drawFrameWindow scales it for the window's screen and takes
// 0 as square corners that need no antialiasing. For example, build 22631 gives 6 for a normal
// window and 0 for a maximized one, while build 19045 gives 0 for both.
int kvr_windowFrameCornerRadius(bool maximized, int osBuild)
{
    // Windows 11 (build 22000 on) rounds the corners of windows that are not maximized.
    if (maximized)
        return 0;
    return osBuild >= 22000 ? 6 : 0;
}

namespace {

// On Windows the micro version is the build number. Elsewhere it is that system's own patch
// number, a small value that falls below the 22000 limit and so leaves corners square.
int currentOsBuild()
{
    // The system version cannot change while the program runs, so it is read on the first call and
    // kept.
    static const int build = QOperatingSystemVersion::current().microVersion();
    return build;
}

// Tells the family's own options from Qt's by the version field: Qt's options carry small version
// numbers, so anything above 100 is taken as the family's. A null option gives false, so callers
// may pass one unchecked.
bool isFamilyOption(const QStyleOption *option)
{
    return option && option->version > 100;
}

// Qt numbers its complex options from SO_Complex upwards, and simple custom options start lower,
// so the type test keeps those out. The null check comes with isFamilyOption, which must run first
// because the type is read after it.
bool isFamilyComplexOption(const QStyleOption *option)
{
    return isFamilyOption(option) && option->type >= QStyleOption::SO_Complex;
}

// Without a widget there is no screen to ask, so the application's ratio is used, which is the
// highest among the screens: a pixmap made for it may be scaled down but is not blown up.
qreal devicePixelRatioOf(const QWidget *widget)
{
    return widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
}

// Draws the caption in one of two ways: centred when it fits the rect, or left-aligned and elided
// when it does not. The measuring uses the painter's current font, so the caller has to set the
// caption font before calling.
void drawTitleBarText(QPainter *painter, const QRect &rect, const QColor &color, const QString &text)
{
    if (rect.isEmpty())
        return;
    int flags = Qt::AlignCenter | Qt::TextSingleLine;
    QString shown = text;
    const QFontMetrics metrics = painter->fontMetrics();
    QRect area = rect;
    if (metrics.boundingRect(text).width() > rect.width()) {
        // Too long to centre: start at the left and cut the end, a gap of
        // half a line after what stands left of it (the window's icon) and
        // a few pixels before the buttons (the ellipsis touched them).
        flags = Qt::AlignVCenter | Qt::TextSingleLine;
        // The min and max keep the area from turning inside out in a very narrow caption. With a
        // rect from 0 to 9 and a font height of 30, left becomes min(9, 15) = 9 and right becomes
        // max(9, 4) = 9, which leaves one pixel instead of a negative width.
        area.setLeft(std::min(area.right(), area.left() + metrics.height() / 2));
        area.setRight(std::max(area.left(), area.right() - 5));
        // Elided to the narrowed area rather than to the full rect, or the text would run through
        // the two gaps just made.
        shown = metrics.elidedText(text, Qt::ElideRight, area.width());
    }
    painter->setPen(color);
    painter->drawText(area, flags, shown);
}

// Fills the caption's background. When the view extends into the title bar the fill is
// transparent, which in the painter's default mode changes no pixel, so what the window has
// painted there stays visible. The unnamed parameters have no effect.
void drawfillTitleBar(const QStyleOption *option, QPainter *painter, const QWidget *, const QColor &,
                      const QColor &fill)
{
    const auto *titleBar = qstyleoption_cast<const StyleOptionWindowTitleBar *>(option);
    if (!titleBar)
        return;
    painter->fillRect(titleBar->titleBarRect, titleBar->extendViewIntoTitleBar ? QColor(Qt::transparent) : fill);
}

// The three parts of a dock title, worked out together so that the painter, which uses the icon
// and text rects, and dockSubElementRect, which hands out the button rect, cannot disagree.
struct DockTitleLayout
{
    QRect icon;
    QRect text;
    QRect buttons;
};

// Places the icon at the left and the buttons at the right, a margin in from the edges, and gives
// the text what lies between. For a 200 by 24 title at the origin with a margin of 3, a 16-pixel
// icon and 40 by 16 buttons, the icon sits at (3, 4), the buttons at (157, 4), and the text runs
// from 19 for 138 pixels.
DockTitleLayout dockWidgetTitleLayout(const DockTitleBarStyleOption *option, const QWidget *widget)
{
    DockTitleLayout layout;
    const QRect &r = option->rect;
    const int margin = CommonStylePrivate::dpiScaled(3, widget);
    // With no icon this empty rect stays, and its right side is the title's left edge, so the text
    // starts there without a separate case.
    layout.icon = QRect(r.topLeft(), QSize(0, 0));
    if (!option->icon.isNull()) {
        const QStyle *style = widget ? widget->style() : QApplication::style();
        const int size = style->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
        layout.icon = QRect(r.left() + margin, r.top() + (r.height() - size) / 2, size, size);
    }
    // A QSize that was not set is -1 by -1. Clamping to 0 makes it count as no buttons, so the
    // text reaches up to the right margin.
    const QSize buttons(qMax(0, option->buttonsSize.width()), qMax(0, option->buttonsSize.height()));
    const QRect band(r.left() + r.width() - margin - buttons.width(), 0, buttons.width(), r.height());
    layout.buttons = QRect(band.left(), band.top() + (band.height() - buttons.height()) / 2, buttons.width(),
                           buttons.height());
    const int iconRight = layout.icon.left() + layout.icon.width();
    layout.text = QRect(iconRight, 0, layout.buttons.left() - iconRight, r.height());
    return layout;
}

} // namespace

// Draws the caption buttons that are both allowed by the window flags and asked for in
// subControls. One option copy, button, is reused throughout: prepare() sets its state and rect,
// and the other lambdas read them, so none of those may be called for a button before its
// prepare() has returned true. The close button comes first because it needs a palette of its own
// and sets closeRect.
void CommonStylePrivate::drawTitleBarButtons(const QStyleOptionTitleBar *titleBar, QPainter *painter,
                                             const QWidget *widget, const QColor &activeGlyph,
                                             const QColor &inactiveGlyph) const
{
    const QStyle *proxy = q->proxy();
    const bool active = titleBar->state & QStyle::State_Active;
    QPalette panelPalette = titleBar->palette;
    panelPalette.setColor(QPalette::Active, QPalette::Button, Qt::transparent);
    panelPalette.setColor(QPalette::Active, QPalette::Highlight,
                          titleBar->palette.color(QPalette::Active, QPalette::Highlight).darker(120));

    const Qt::WindowFlags flags = titleBar->titleBarFlags;
    const bool minimized = titleBar->titleBarState & Qt::WindowMinimized;
    const bool maximized = titleBar->titleBarState & Qt::WindowMaximized;

    QStyleOptionTitleBar button(*titleBar);
    // Loads the shared option for one button and returns false when that button is not requested
    // or has no room. The caption has one set of state flags for all its buttons, so pressed and
    // hover are passed on just to the one in activeSubControls: with the mouse down on maximize,
    // that button gets Sunken and MouseOver while minimize stays Raised.
    auto prepare = [&](QStyle::SubControl subControl) {
        if (!(titleBar->subControls & subControl))
            return false;
        const bool hit = titleBar->activeSubControls & subControl;
        button.state = hit && (titleBar->state & QStyle::State_Sunken) ? QStyle::State_Sunken : QStyle::State_Raised;
        if (active)
            button.state |= QStyle::State_Active;
        if (hit && (titleBar->state & QStyle::State_MouseOver))
            button.state |= QStyle::State_MouseOver;
        button.rect = proxy->subControlRect(QStyle::CC_TitleBar, titleBar, subControl, widget);
        return !button.rect.isEmpty();
    };
    auto hovered = [&] { return bool(button.state & QStyle::State_MouseOver); };
    auto pressed = [&] { return bool(button.state & QStyle::State_Sunken); };
    const bool closable = kvr_titleBarClosable(flags);
    QRect closeRect;
    // The caption's glyph colour for its activation state, unless the button's palette holds a
    // WindowText different from the caption's. That difference is the signal that a colour was set
    // on purpose and has to win.
    auto restingGlyph = [&] {
        // A close button that cannot close is grey in every state.
        const QColor color = button.palette.color(QPalette::WindowText);
        if (color != titleBar->palette.color(QPalette::WindowText))
            return color;
        return active ? activeGlyph : inactiveGlyph;
    };
    // Chooses the glyph's ink: the resting colour without hover, HighlightedText under the
    // pointer, and for a held button whichever of the two contrasts more with the pressed fill, a
    // tie going to HighlightedText. A button held with the pointer moved off it counts as not
    // hovered and keeps the resting colour.
    auto glyphColor = [&] {
        if (!hovered())
            return restingGlyph();
        const QColor lit = button.palette.color(QPalette::HighlightedText);
        // The close button has its own red ground when pressed, so the comparison with the general
        // pressed fill does not apply to it. If no close button was prepared, closeRect is still
        // null and matches no other button, since prepare() lets no empty rect through.
        if (!pressed() || button.rect == closeRect)
            return lit;
        // Held, the face is the highlight a shade deeper or lighter: the
        // glyph takes whichever ink reads better on it (the text's read
        // 2.8:1 on the family look's deep blue).
        const QColor fill = titleBarPressedFill(titleBar->palette);
        const QColor rest = restingGlyph();
        return kvr_contrastRatio(lit, fill) >= kvr_contrastRatio(rest, fill) ? lit : rest;
    };
    // Insets by a fraction of the height on all four sides, so a wide button keeps its extra
    // width. A 46 by 30 button with divisor 6 is inset by 5 and gives 36 by 20; divisor 4 insets
    // by 7 and leaves a height of 16.
    auto glyphRect = [&](int divisor) {
        const int inset = button.rect.height() / divisor;
        return button.rect.adjusted(inset, inset, -inset, -inset);
    };
    // The chrome symbols fill half their em: drawn two thirds of the button
    // high, they come out a third of it, 10 pixels in a 30-pixel caption.
    SegoeMDL2Font glyphFont;
    glyphFont.setWeight(QFont::Bold);
    auto paintGlyph = [&](SegoeMDL2Font::IconSymbol symbol, const QRect &rect) {
        glyphFont.paint(painter, symbol, rect, glyphColor());
    };
    // Goes through the proxy, so a proxy style that restyles tool button panels also changes the
    // caption buttons.
    auto panel = [&] { proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &button, painter, widget); };

    button.palette = panelPalette;
    // The system menu hint decides whether a close button is shown, and kvr_titleBarClosable
    // decides whether it works. A window with a system menu that may not close therefore still
    // shows the cross, greyed.
    if ((flags & Qt::WindowSystemMenuHint) && prepare(QStyle::SC_TitleBarCloseButton)) {
        closeRect = button.rect;
        // The group the glyph colour is read from is the option's own, so the
        // close colours go there too when that is not the active group.
        const QPalette::ColorGroup groups[] = { QPalette::Active, titleBar->palette.currentColorGroup() };
        if (closable) {
            // When the current group is the active one, both entries are the same and the second
            // pass sets the same colours again, which does no harm.
            for (QPalette::ColorGroup group : groups) {
                button.palette.setColor(group, QPalette::Button, m_clrCloseButton);
                button.palette.setColor(group, QPalette::Highlight, m_clrCloseButtonHighlight);
                if (hovered())
                    button.palette.setColor(group, QPalette::HighlightedText, Qt::white);
            }
            // Pressed, the white cross needs a red ground, not the light pressed
            // panel: a deeper red than the hover's, which the button's own
            // red stood only 1.4:1 apart from (the cross 4.2:1 on it).
            if (pressed())
                painter->fillRect(button.rect, m_clrCloseButtonHighlight.darker(150));
            else
                panel();
        } else {
            // Both roles are needed: grey WindowText differs from the caption's and so passes
            // through restingGlyph, and grey HighlightedText keeps the cross from lighting up
            // under the pointer. No panel is drawn in this branch, so the button shows no hover or
            // pressed face either.
            for (QPalette::ColorGroup group : groups) {
                button.palette.setColor(group, QPalette::WindowText, Qt::gray);
                button.palette.setColor(group, QPalette::HighlightedText, Qt::gray);
            }
        }
        paintGlyph(SegoeMDL2Font::ChromeClose, glyphRect(6));
    }
    // Puts the caption's palette back before the remaining buttons. With the close button's
    // palette left in place they would take its red faces, or restingGlyph would read its grey as
    // a colour meant for them.
    button.palette = titleBar->palette;

    // Left out while maximized, where the restore button takes its place. A minimized window still
    // offers it, so it can go straight to maximized.
    if ((flags & Qt::WindowMaximizeButtonHint) && !maximized && prepare(QStyle::SC_TitleBarMaxButton)) {
        panel();
        paintGlyph(SegoeMDL2Font::ChromeMaximize, glyphRect(6));
    }
    if ((flags & Qt::WindowMinimizeButtonHint) && !minimized && prepare(QStyle::SC_TitleBarMinButton)) {
        panel();
        paintGlyph(SegoeMDL2Font::ChromeMinimize, glyphRect(6));
    }
    // Restore stands in for whichever button the window's state has made pointless, and needs that
    // button's own hint. A window both minimized and maximized still gets a single restore button.
    const bool restore = ((flags & Qt::WindowMinimizeButtonHint) && minimized)
                         || ((flags & Qt::WindowMaximizeButtonHint) && maximized);
    if (restore && prepare(QStyle::SC_TitleBarNormalButton)) {
        panel();
        paintGlyph(SegoeMDL2Font::ChromeRestore, glyphRect(6));
    }
    // Shade and unshade hang on the same window flag. Which of them shows depends on the
    // subcontrols the option asks for.
    if ((flags & Qt::WindowShadeButtonHint) && prepare(QStyle::SC_TitleBarShadeButton)) {
        panel();
        // The option's own icon gets the smaller inset's counterpart, a quarter of the height on
        // each side: in a 30-pixel button that leaves 16 pixels of height, against 20 for the font
        // glyphs.
        const QRect rect = glyphRect(4);
        if (!titleBar->icon.isNull()) {
            painter->setPen(glyphColor());
            titleBar->icon.paint(painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        } else {
            // Rolling the window up into its caption: a chevron up (the down
            // one turned over), where the restore glyph read as a second
            // restore button.
            const QRect chevron = glyphRect(6);
            // Turning over changes the painter's transform, so it is bracketed; otherwise the
            // buttons drawn after this one would come out upside down.
            painter->save();
            kvr_turnOver(painter, chevron);
            paintGlyph(SegoeMDL2Font::ChevronDown, chevron);
            painter->restore();
        }
    }
    if ((flags & Qt::WindowContextHelpButtonHint) && prepare(QStyle::SC_TitleBarContextHelpButton)) {
        panel();
        // The plain question mark: the circled one would stand twice as large as its neighbours.
        paintGlyph(SegoeMDL2Font::QuestionMark, glyphRect(6));
    }
    if ((flags & Qt::WindowShadeButtonHint) && prepare(QStyle::SC_TitleBarUnshadeButton)) {
        panel();
        // The size is in logical pixels. The ratio makes the pixmap hold more device pixels on a
        // dense screen, so it stays sharp at the same apparent size.
        const QPixmap pixmap = proxy->standardIcon(QStyle::SP_TitleBarUnshadeButton, &button, widget)
                                   .pixmap(QSize(10, 10), devicePixelRatioOf(widget));
        // A pressed button moves its picture by the style's shift. The panel is already painted,
        // so just the picture moves, and the restore keeps the shift from reaching what is drawn
        // next.
        painter->save();
        if (button.state & QStyle::State_Sunken)
            painter->translate(proxy->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &button, widget),
                               proxy->pixelMetric(QStyle::PM_ButtonShiftVertical, &button, widget));
        proxy->drawItemPixmap(painter, button.rect, Qt::AlignCenter, pixmap);
        painter->restore();
    }
}

// Paints a complete caption for the family's own title bar option and returns false for another
// type. The background has to go first because the rest is painted over it.
bool CommonStylePrivate::drawTitleBar(const QStyleOptionComplex *option, QPainter *painter,
                                      const QWidget *widget) const
{
    const auto *titleBar = qstyleoption_cast<const StyleOptionWindowTitleBar *>(option);
    if (!titleBar)
        return false;
    const QStyle *proxy = q->proxy();
    const bool active = titleBar->state & QStyle::State_Active;
    // Needed even when the caption itself is left transparent, because the inactive text colour
    // and the icon are both worked out against it.
    const QColor fill = titleBarWindowColor(titleBar->palette, active, true);
    drawfillTitleBar(titleBar, painter, widget, QColor(), fill);
    // A palette without inactive colours of its own would draw both states alike.
    const QColor inactiveText = kvr_inactiveCaptionColor(titleBar->palette, QPalette::WindowText, fill, 4.5);

    if (titleBar->subControls & QStyle::SC_TitleBarLabel) {
        // The caption font depends on the window and its DPI, so without a widget the painter's
        // own font is used. It has to be set before drawTitleBarText, which measures the text with
        // it.
        if (widget) {
            QWidget *w = const_cast<QWidget *>(widget);
            painter->setFont(kvr_getTitleBarFont(w, int(kvr_getDPI(widget))));
        }
        const QColor color = active ? titleBar->palette.color(QPalette::Active, QPalette::WindowText) : inactiveText;
        const QRect rect = proxy->subControlRect(QStyle::CC_TitleBar, titleBar, QStyle::SC_TitleBarLabel, widget);
        drawTitleBarText(painter, rect, color, titleBar->text);
    }

    drawTitleBarButtons(titleBar, painter, widget, titleBar->palette.color(QPalette::Active, QPalette::WindowText),
                        inactiveText);

    // The icon's place is asked for whether or not subControls names it; the system menu hint and
    // a non-empty rect decide whether it is painted.
    const QRect sysMenu = proxy->subControlRect(QStyle::CC_TitleBar, titleBar, QStyle::SC_TitleBarSysMenu, widget);
    if ((titleBar->titleBarFlags & Qt::WindowSystemMenuHint) && !sysMenu.isEmpty()) {
        if (!titleBar->icon.isNull()) {
            // actualSize can be smaller than the space offered when the icon has no larger
            // picture, so the result is centred below rather than stretched.
            const QPixmap pixmap =
                titleBar->icon.pixmap(titleBar->icon.actualSize(sysMenu.size()), devicePixelRatioOf(widget));
            // Pixmap sizes are in device pixels and the rect is in logical ones, hence the
            // division: 32 pixels at a ratio of 2 take up 16. Without it the icon would be placed
            // at double size on such a screen.
            const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                     pixmap.size() / pixmap.devicePixelRatio(), sysMenu);
            kvr_drawCaptionIcon(painter, pixmap, target, fill, titleBar->palette.color(QPalette::WindowText));
        } else {
            // A window without an icon gets the style's stock menu picture at the small icon size.
            const int size = proxy->pixelMetric(QStyle::PM_SmallIconSize, titleBar, widget);
            const QPixmap pixmap = proxy->standardIcon(QStyle::SP_TitleBarMenuButton, titleBar, widget)
                                       .pixmap(QSize(size, size), devicePixelRatioOf(widget));
            proxy->drawItemPixmap(painter, sysMenu, Qt::AlignCenter, pixmap);
        }
    }
    return true;
}

// Handles two kinds of option. The family's window frame option gets a border drawn along the
// window's edge; a plain frame option is accepted just for the ribbon's backstage page and for MDI
// subwindows. Anything else returns false.
bool CommonStylePrivate::drawFrameWindow(const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const
{
    if (const auto *frame = qstyleoption_cast<const StyleOptionWindowFrame *>(option)) {
        const bool active = frame->state & QStyle::State_Active;
        QColor color = titleBarFrameColor(frame->palette, active, true);
        // When the palette has one frame colour for both states, the inactive one is mixed with
        // the caption's inactive fill so that the two windows can be told apart.
        if (!active && color == titleBarFrameColor(frame->palette, true, true)) {
            const QColor fill = titleBarWindowColor(frame->palette, false, true);
            color = QColor(StyleHelper::blendColors(fill.rgb(), color.rgb(), 0.4));
        }
        // The edge is all that parts a window from what lies under it: the
        // palette's frame colours stood 1.7:1 (active) and 1.3:1 (inactive)
        // on the window, and 1.3:1 from each other. The active edge reads as
        // text does, the inactive one as a faint line a visible step from it.
        const QColor ground = frame->palette.color(QPalette::Active, QPalette::Window);
        const QColor text = frame->palette.color(QPalette::Active, QPalette::WindowText);
        const QColor activeEdge = StyleHelper::colorStandingOut(titleBarFrameColor(frame->palette, true, true), ground,
                                                                text, StyleHelper::TextReadable);
        if (active) {
            color = activeEdge;
        } else {
            // Two conditions in turn: first at least 2:1 against the window, then far enough from
            // the active edge. The second step passes the ground as the colour to lean towards, so
            // the inactive edge gets apart by fading rather than by growing stronger than the
            // active one.
            color = StyleHelper::colorStandingOut(color, ground, text, 2.0);
            if (StyleHelper::contrastRatio(color, activeEdge) < StyleHelper::StateFillApart)
                color = StyleHelper::colorStandingOut(color, activeEdge, ground, StyleHelper::StateFillApart);
        }
        // The left margin stands for the border on all four sides. A frame without one has nothing
        // to draw, which still counts as handled.
        const double borderWidth = frame->frameMargins.left();
        if (!(borderWidth > 0))
            return true;
        const QPen pen(color, borderWidth + 0.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        // Painting may come without a widget, in which case the option's style object is tried. If
        // that is no widget either, the window counts as not maximized.
        const QWidget *window = widget ? widget : qobject_cast<const QWidget *>(frame->styleObject);
        const bool maximized = window && window->isMaximized();
        const double radius = dpiScaledF(kvr_windowFrameCornerRadius(maximized, currentOsBuild()), window);
        // A stroke is centred on its path, so the path is moved in by half the pen. With a border
        // of 1 the pen is 1.2 wide and the inset 0.6, which puts the stroke's outer side on the
        // window's edge instead of cutting half of it off.
        const double half = pen.widthF() / 2;
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        if (radius > 0)
            painter->setRenderHint(QPainter::Antialiasing);
        painter->drawRoundedRect(frame->windowRect.adjusted(half, half, -half, -half), radius, radius);
        return true;
    }

    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (!frame || !widget)
        return false;
    // The backstage page shows no border, just its base colour as a plain ground.
    if (widget->inherits("Kavrin::RibbonBackstagePage")) {
        painter->fillRect(frame->rect, frame->palette.color(QPalette::Base));
        return true;
    }
    if (!qobject_cast<const QMdiSubWindow *>(widget))
        return false;
    // Over a foreign base style the subwindow keeps that style's frame. The base style is called
    // directly here, so the result is true and the frame is not asked for a second time.
    if (!isKavrinStyle()) {
        q->baseStyle()->drawPrimitive(QStyle::PE_FrameWindow, option, painter, widget);
        return true;
    }
    const QPalette::ColorGroup group = frame->state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    const QColor color = colorSubControl(QStringLiteral("QMdiSubWindow"), QStringLiteral("MdiFrameWindow"), group,
                                         QPalette::Dark);
    // Without a colour for this frame in the theme, the frame is declined rather than drawn in an
    // invalid colour.
    if (!color.isValid())
        return false;
    const QPen oldPen = painter->pen();
    painter->setPen(QPen(color, frame->lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    kvr_drawRect(painter, frame->rect);
    painter->setPen(oldPen);
    return true;
}

// Draws the close, restore and minimize buttons of a maximized MDI child as command buttons with
// standard icons. It applies in the family's own style alone; with another base style it returns
// false.
bool CommonStylePrivate::drawMdiControls(const QStyleOptionComplex *option, QPainter *painter,
                                         const QWidget *widget) const
{
    if (!isKavrinStyle() || !option)
        return false;
    // An MDI area gets these buttons just when its parent holds a ribbon bar or lies within a dock
    // main window. Widgets of other types are not put to this test.
    if (qobject_cast<const QMdiArea *>(widget)) {
        const QWidget *parent = widget->parentWidget();
        if (!kvr_findChildWidget(parent, "Kavrin::RibbonBar")
            && !kvr_selfOrAncestorInherits(parent, "Kavrin::DockMainWindow"))
            return false;
    }
    const QStyle *proxy = q->proxy();
    QStyleOptionButton base;
    // Copies the general fields, such as palette, state and rect, from the complex option into a
    // button option. The assignment also overwrites version and type, so both are set back after
    // it; otherwise qstyleoption_cast would not recognise the option as a button.
    static_cast<QStyleOption &>(base) = *option;
    base.version = QStyleOptionButton::Version;
    base.type = QStyleOptionButton::Type;
    const int iconSize = proxy->pixelMetric(QStyle::PM_TitleBarButtonIconSize, &base, widget);

    const struct
    {
        QStyle::SubControl subControl;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        { QStyle::SC_MdiCloseButton, QStyle::SP_TitleBarCloseButton },
        { QStyle::SC_MdiNormalButton, QStyle::SP_TitleBarNormalButton },
        { QStyle::SC_MdiMinButton, QStyle::SP_TitleBarMinButton },
    };
    for (const auto &entry : buttons) {
        if (!(option->subControls & entry.subControl))
            continue;
        // A fresh copy for each button, so that the state flags changed for one do not carry over
        // to the next.
        QStyleOptionButton button = base;
        const bool hit = option->activeSubControls & entry.subControl;
        QPoint shift;
        // The option's state covers the whole group, so pressed and hover are kept just for the
        // button in activeSubControls. A pressed button also loses its hover flag, leaving one
        // clear state for the panel.
        if (hit && (option->state & QStyle::State_Sunken)) {
            button.state |= QStyle::State_Sunken;
            button.state &= ~(QStyle::State_Raised | QStyle::State_MouseOver);
            shift = QPoint(proxy->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &button, widget),
                           proxy->pixelMetric(QStyle::PM_ButtonShiftVertical, &button, widget));
        } else {
            button.state &= ~(QStyle::State_Sunken | QStyle::State_Raised);
            if (!(hit && (option->state & QStyle::State_MouseOver)))
                button.state &= ~QStyle::State_MouseOver;
            button.state |= QStyle::State_Raised;
        }
        button.rect = proxy->subControlRect(QStyle::CC_MdiControls, option, entry.subControl, widget);
        proxy->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, painter, widget);
        const QPixmap pixmap = proxy->standardIcon(entry.icon, &button, widget)
                                   .pixmap(QSize(iconSize, iconSize), devicePixelRatioOf(widget), QIcon::Normal,
                                           QIcon::Off);
        // The shift moves the picture inside its panel; the panel itself was drawn at the
        // unshifted rect.
        proxy->drawItemPixmap(painter, button.rect.translated(shift), Qt::AlignCenter, pixmap);
    }
    return true;
}

// Settles the frame of two ribbon popups: the system menu gets none, which is reported as handled,
// and the office popup gets a one-pixel edge. Other menus return false.
bool CommonStylePrivate::drawFrameMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (kvr_selfOrAncestorInherits(widget, "Kavrin::RibbonSystemMenu"))
        return true;
    // A ribbon popup's contents (a gallery's) cover its panel up to a
    // one-pixel frame: the edge is drawn there, or the base style's shading,
    // barely apart from the page the popup opens over, is all that shows.
    if (!widget || !widget->inherits("Kavrin::OfficePopupMenu"))
        return false;
    const QPalette &palette = option->palette;
    QColor edge = menuEdgeColor(palette);
    // The edge borders on both the button ground and the gallery ground, so it is adjusted for one
    // after the other, the second pass starting from the first one's result. A ground the palette
    // does not define is skipped.
    for (const QColor &ground : { palette.color(QPalette::Button), galleryGroundColor(palette, false) }) {
        if (ground.isValid())
            edge = StyleHelper::colorStandingOutOn(edge, ground, 3.0);
    }
    painter->save();
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rect one pixel wider and higher than its size, so it is reduced by 1
    // to keep the right and bottom lines inside the option's rect.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
    return true;
}

// Returns true without painting for items inside a status bar, which leaves them with no frame.
bool CommonStylePrivate::drawFrameStatusBarItem(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    return kvr_selfOrAncestorInherits(widget, "QStatusBar");
}

bool CommonStylePrivate::drawWorkspace(const QStyleOption *option, QPainter *painter, const QWidget *) const
{
    painter->fillRect(option->rect, option->palette.color(QPalette::Dark));
    return true;
}

// A flat tool button's focus ring runs along its edge: three pixels in,
// where the base styles put it, the icon beside the text covered its side.
// A raised one keeps it inside its rim.
QStyleOptionFocusRect CommonStylePrivate::toolButtonFocusRect(const QStyleOptionFocusRect &focus)
{
    // Works on a copy, since the option belongs to the caller. A focus rect at (3, 3) of 24 by 24
    // becomes (0, 0) of 30 by 30, which cancels the base styles' three-pixel inset.
    QStyleOptionFocusRect widened = focus;
    widened.rect = focus.rect.adjusted(-3, -3, 3, 3);
    return widened;
}

// Draws the focus ring in one of two looks: a tinted rounded box over a foreign base style, or a
// dotted line in the family's own style. Both use the same highlight colour, adjusted against the
// background the ring lies on.
bool CommonStylePrivate::drawFrameFocusRect(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
    if (!focus)
        return false;
    // Declared outside the if because focus may point into it until the end of the method. Whether
    // it holds a value also tells the drawing below that this is a flat tool button.
    std::optional<QStyleOptionFocusRect> widened;
    if (const auto *tool = qobject_cast<const QToolButton *>(widget); tool && tool->autoRaise()) {
        widened.emplace(toolButtonFocusRect(*focus));
        focus = &*widened;
    }
    // The ring is the highlight, standing out 3:1 from what it rings: dots
    // of the background colour, or the base style's pale tint, hardly showed.
    const QColor ground = focus->backgroundColor.isValid() ? focus->backgroundColor
                                                           : focus->palette.color(QPalette::Window);
    const QColor color = StyleHelper::colorStandingOutOn(focus->palette.color(QPalette::Highlight), ground, 3.0);
    if (!isKavrinStyle()) {
        // Over a base style the family keeps its tinted box, ringed.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QColor tint = focus->palette.color(QPalette::Highlight);
        tint.setAlpha(40);
        painter->setPen(QPen(color, 1));
        painter->setBrush(tint);
        // Half a pixel in puts the one-pixel line on pixel centres, so that antialiasing does not
        // smear it over two rows.
        painter->drawRoundedRect(QRectF(focus->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        // A flat tool button's hover rim is this ring's colour round a pale
        // face: the ring doubles inwards.
        if (widened) {
            // The second ring lies one pixel further in and has no brush, or the translucent tint
            // would be laid over the face twice and darken it.
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(focus->rect).adjusted(1.5, 1.5, -1.5, -1.5), 1, 1);
        }
        painter->restore();
        return true;
    }
    // In the family's own style the ring shows just after focus moved by keyboard. Returning true
    // without drawing keeps a mouse click from bringing up a ring.
    if (!(focus->state & QStyle::State_KeyboardFocusChange))
        return true;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setBrush(QBrush(color, Qt::Dense4Pattern));
    // Ties the dot pattern to the ring's own corner. Otherwise the dots would fall differently
    // depending on where the control sits.
    painter->setBrushOrigin(focus->rect.topLeft());
    painter->setPen(Qt::NoPen);
    // The ring is four filled bars one pixel thick, since the dots come from a brush. QRect's
    // right and bottom are the last pixels inside, so the bars stay within the rect, and where
    // they meet at the corners their dots coincide.
    const QRect &r = focus->rect;
    painter->drawRect(QRect(r.x(), r.top(), r.width(), 1));
    painter->drawRect(QRect(r.x(), r.bottom(), r.width(), 1));
    painter->drawRect(QRect(r.x(), r.top(), 1, r.height()));
    painter->drawRect(QRect(r.right(), r.top(), 1, r.height()));
    return true;
}

// Paints a dock title's ground, icon and text, for a DockTitleBar widget with the matching option.
// The colours are read from a palette copy whose group is set from the option's state.
bool CommonStylePrivate::drawDockWidgetTitle(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    const auto *title = qstyleoption_cast<const DockTitleBarStyleOption *>(option);
    if (!title || !widget || !widget->inherits("Kavrin::DockTitleBar"))
        return false;
    // The title follows its window's state, whichever group the palette
    // came in (a title widget not shown yet hands in the active one, whose
    // highlight then made the inactive title the stronger of the two).
    QPalette palette = title->palette;
    // Disabled is tested first and so wins over active. The colours below are read without naming
    // a group, so this has to come before them.
    palette.setCurrentColorGroup(!(title->state & QStyle::State_Enabled) ? QPalette::Disabled
                                 : title->state & QStyle::State_Active   ? QPalette::Active
                                                                         : QPalette::Inactive);
    const QColor window = palette.color(QPalette::Window);
    const QColor fill = title->state & QStyle::State_Active
                            ? QColor::fromRgba(StyleHelper::colorMakeLighter(window.rgba(), 0.5))
                            : window.darker(110);
    const QPen pen(window.darker(130));
    const double half = pen.widthF() / 2;
    painter->setPen(pen);
    painter->setBrush(fill);
    painter->drawRect(QRectF(title->rect).adjusted(half, half, -half, -half));

    // The same layout that dockSubElementRect gives out for the buttons, so the text ends where
    // they begin.
    const DockTitleLayout layout = dockWidgetTitleLayout(title, widget);
    if (!title->icon.isNull())
        title->icon.paint(painter, layout.icon, Qt::AlignCenter, QIcon::Normal, QIcon::Off);

    // The 6 pixels are the text's indent from the icon, taken off here and added again when
    // drawing; without it here the text would be 6 pixels too long for its space. Cutting in the
    // middle keeps both the start and the end of the title readable.
    const QString text = title->fontMetrics.elidedText(title->title, Qt::ElideMiddle, layout.text.width() - 6);
    // Passed as enabled because the palette's group already carries the disabled colour; saying
    // disabled as well could make the style add its own effect for disabled text.
    q->proxy()->drawItemText(painter, layout.text.adjusted(6, 0, 0, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette, true, text,
                             QPalette::WindowText);
    return true;
}

// Answers for a single custom element and returns a null rect for other elements or options. A
// caller must therefore be ready for an empty result.
QRect CommonStylePrivate::dockSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                             const QWidget *widget) const
{
    // Code + 6 is the button area of a dock title bar.
    const auto *title = qstyleoption_cast<const DockTitleBarStyleOption *>(option);
    // Both sides are compared as unsigned numbers because Qt's custom base value uses the top bit,
    // which a signed int would turn negative.
    if (uint(element) != uint(QStyle::SE_CustomBase) + 6 || !title)
        return QRect();
    return dockWidgetTitleLayout(title, widget).buttons;
}

bool CommonStylePrivate::drawFrameDockWidget(const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    // Takes over the frame of these two dock containers and fills it with the window colour, so no
    // border line is drawn around them. The cast is just a test that the option is a frame.
    if (!widget || !(widget->inherits("Kavrin::DockTabbedLayoutPanel") || widget->inherits("Kavrin::DockBarSite"))
        || !qstyleoption_cast<const QStyleOptionFrame *>(option))
        return false;
    painter->fillRect(option->rect, option->palette.window());
    return true;
}

// Fills the pane for any of the family's options, then adds a two-line edge on one side if the
// option says where the pane is docked. The fill alone already counts as handled.
bool CommonStylePrivate::drawDockAutoHideFrameWindow(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *) const
{
    if (!isFamilyOption(option))
        return false;
    const QRect &r = option->rect;
    painter->fillRect(r, option->palette.window());
    const auto *autoHide = qstyleoption_cast<const AutoHideWindowStyleOption *>(option);
    if (!autoHide)
        return true;
    const QPalette &pal = option->palette;
    // The outer line is the pane's edge, a mark 3:1 on the window: the
    // studio themes' shadow stood 1.2-1.8:1 on theirs.
    const auto color = [&](QPalette::ColorRole role) {
        return role == QPalette::Shadow ? markColorOnAll(pal.color(role), { pal.color(QPalette::Window) })
                                        : pal.color(role);
    };
    // A 3D rect one pixel thick with the same colour on both sides serves as a plain line; row
    // does the same for horizontal ones.
    auto column = [&](int x, QPalette::ColorRole role) {
        StyleHelper::draw3dRectEx(*painter, x, r.top(), 1, r.height(), color(role), color(role));
    };
    auto row = [&](int y, QPalette::ColorRole role) {
        StyleHelper::draw3dRectEx(*painter, r.left(), y, r.width(), 1, color(role), color(role));
    };
    // The line goes on one side: right for position 1, left for 2, bottom for 3 and top for 4. In
    // each case the Dark line lies one pixel further inside than the Shadow line. Another position
    // gets just the fill.
    switch (autoHide->position) {
    case 1:
        column(r.right() - 1, QPalette::Shadow);
        column(r.right() - 2, QPalette::Dark);
        break;
    // The panes docked right and at the bottom get the edge the others get,
    // mirrored: a single light line vanished on a light window (1.15:1).
    case 2:
        column(r.left(), QPalette::Shadow);
        column(r.left() + 1, QPalette::Dark);
        break;
    case 3:
        row(r.bottom() - 1, QPalette::Shadow);
        row(r.bottom() - 2, QPalette::Dark);
        break;
    case 4:
        row(r.top(), QPalette::Shadow);
        row(r.top() + 1, QPalette::Dark);
        break;
    default: break;
    }
    return true;
}

// Draws the preview of where a dragged pane would land, either as a dense dotted area or as a
// solid highlight with a grey border, with a step for the tab when there is one.
bool CommonStylePrivate::drawDockWidgetPhantom(const QStyleOption *option, QPainter *painter,
                                               const QWidget *) const
{
    if (!isFamilyOption(option))
        return false;
    const auto *phantom = qstyleoption_cast<const DockPhantomStyleOption *>(option);
    // A family option of another type still gets a phantom, drawn with the values a fresh option
    // has.
    const DockPhantomStyleOption defaults;
    const bool outline = phantom ? phantom->outline : defaults.outline;
    const int tabPosition = phantom ? phantom->tabPosition : defaults.tabPosition;
    const int lineWidth = phantom ? phantom->borderWidth : defaults.borderWidth;
    const QRect tab = phantom ? phantom->tabRect : defaults.tabRect;
    const QRect &r = option->rect;

    if (outline) {
        if (!r.isEmpty()) {
            const QBrush oldBrush = painter->brush();
            painter->setBrush(QBrush(Qt::gray, Qt::Dense3Pattern));
            painter->drawRect(r.adjusted(-1, -1, 0, 0));
            painter->setBrush(oldBrush);
        }
        return true;
    }

    const QPalette &pal = option->palette;
    const bool tabTop = tabPosition == 3;
    const bool tabBottom = tabPosition == 4;
    // The body gives up the tab's height on the side where the tab sits. For a 200 by 100 rect
    // with a line width of 4 and a 60 by 20 tab on top, the tab fills rows 4 to 23 and the body
    // starts at row 24, so the two meet without gap or overlap.
    QRect inner = r.adjusted(lineWidth, lineWidth, -lineWidth, -lineWidth);
    if (tabTop)
        inner.setTop(r.top() + lineWidth + tab.height());
    else if (tabBottom)
        inner.setBottom(r.bottom() - lineWidth - tab.height());
    // A tab at the bottom needs the extra 1 in its top because QRect's bottom is the last row
    // inside. In a 100-high rect with the same sizes, the body ends at row 75 and the tab fills
    // rows 76 to 95.
    if (tab.isValid()) {
        if (tabTop)
            painter->fillRect(QRect(r.left() + lineWidth, r.top() + lineWidth, tab.width(), tab.height()),
                              pal.highlight());
        else if (tabBottom)
            painter->fillRect(QRect(r.left() + lineWidth, r.bottom() - lineWidth - tab.height() + 1, tab.width(),
                                    tab.height()),
                              pal.highlight());
    }
    painter->fillRect(inner, pal.highlight());

    painter->setPen(QPen(Qt::gray, lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Half the line width, rounded up for odd widths, brings the centred stroke inside the rect: 2
    // for a width of 4, and also 2 for a width of 3.
    const int half = int(std::lround(lineWidth / 2.0));
    const QRect p = r.adjusted(half, half, -half, -half);
    QPolygon line;
    if (tab.isValid() && tabTop) {
        // With a line width of 4 and a 60-pixel tab in a rect at 0, p.left() is 2 and x is 66. The
        // stroke then covers 64 to 67, right beside the tab's fill, which ends at 63.
        const int x = p.left() + tab.width() + lineWidth;
        line << p.topLeft() << QPoint(x, p.top()) << QPoint(x, p.top() + tab.height())
             << QPoint(p.right(), p.top() + tab.height()) << p.bottomRight() << p.bottomLeft() << p.topLeft();
    } else if (tab.isValid() && tabBottom) {
        // The step runs along the body's bottom edge, as the top tab's runs
        // along its top; a line width lower it would leave a gap under the body.
        const int x = p.left() + tab.width();
        const int y = p.bottom() - tab.height();
        line << p.topLeft() << p.bottomLeft() << QPoint(x, p.bottom()) << QPoint(x, y) << QPoint(p.right(), y)
             << p.topRight() << p.topLeft();
    } else {
        line << p.topLeft() << p.bottomLeft() << p.bottomRight() << p.topRight() << p.topLeft();
    }
    // A polyline does not close itself, which is why each outline ends on its first point. Unlike
    // a polygon it also ignores the brush, so the highlight inside is left as it is.
    painter->drawPolyline(line);
    return true;
}

namespace {

// The window a dock marker shows, at the scale k; null for no marker.
QRectF guideWindowOutline(uint subControl, double k)
{
    // Takes two opposite corners, not a corner and a size, in the units of a marker cell 40 wide.
    auto box = [k](double x1, double y1, double x2, double y2) {
        return QRectF(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
    };
    // Bits 1, 2, 4 and 8 show a window on the left, top, right and bottom part of the cell; those
    // from 16 to 256 show the full window. The null rect for anything else is what
    // drawHighDpiWindowDockMarker tests for.
    switch (subControl) {
    case 1: return box(8, 8, 19, 31);
    case 2: return box(8, 8, 31, 19);
    case 4: return box(20, 8, 31, 31);
    case 8: return box(8, 20, 31, 31);
    case 16:
    case 32:
    case 64:
    case 128:
    case 256: return box(8, 8, 31, 31);
    default: return QRectF();
    }
}

} // namespace

// Paints the whole docking guide in layers: the face, the tint of the marker under the pointer,
// then the markers' lines. The nine markers are the bits from 1 to 256 in subControls.
bool CommonStylePrivate::drawGuideDiamond(const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const
{
    const auto *marker = qstyleoption_cast<const DockMarkerStyleOption *>(option);
    if (!marker)
        return false;
    drawGuideDiamondFrameShape(option, painter, widget);
    // The marker under the pointer tints the window it shows, under every
    // marker's lines: its highlight alone stood 1.2-1.3:1 from the grey of
    // the others in the family look and Gray, the two close in lightness.
    const QColor window = marker->palette.color(QPalette::Active, QPalette::Window);
    // Starts from the window colour itself and leans towards the highlight just until it shows as
    // a separate fill, so the tint stays light under the marker's lines.
    const QColor tint = StyleHelper::colorStandingOut(window, window, marker->palette.color(QPalette::Active, QPalette::Highlight),
                                                      StyleHelper::StateFillApart);
    // A loop of its own ahead of the drawing loop, so that the tint cannot cover lines a marker
    // has already drawn.
    for (uint bit = 1; bit <= 256; bit <<= 1) {
        if ((option->subControls & bit) && (option->activeSubControls & bit)) {
            const double k = dpiScaleFactor(widget);
            // The offset is scaled by the same factor that drawGuideDiamondSubControl uses for its
            // translation. The two must stay alike, or the tint would slip out from under its
            // window.
            painter->fillRect(guideWindowOutline(bit, k).translated(guideMarkerOffset(marker->markerFlags, int(bit)) * k),
                              tint);
        }
    }
    for (uint bit = 1; bit <= 256; bit <<= 1) {
        if (option->subControls & bit)
            drawGuideDiamondSubControl(QStyle::SubControl(bit), option, painter, widget);
    }
    return true;
}

// Paints the face behind the markers: a cross with slanted inner corners when markerFlags is 1 or
// 2, otherwise a plain rectangle. The face is partly transparent, so the window below shows
// through.
bool CommonStylePrivate::drawGuideDiamondFrameShape(const QStyleOption *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    const auto *marker = qstyleoption_cast<const DockMarkerStyleOption *>(option);
    if (!marker)
        return false;
    QColor fill = marker->palette.color(QPalette::Window);
    fill.setAlphaF(0.6f);
    QPainterPath path;
    // Leaves room for the one-pixel outline, which would otherwise fall outside on the right and
    // bottom.
    const QRect r = marker->rect.adjusted(0, 0, -1, -1);
    if (marker->markerFlags == 1 || marker->markerFlags == 2) {
        const double p = dpiScaled(20, widget);
        const double q = dpiScaled(30, widget);
        // The arms reach half the longer side from the centre. Unscaled, with a side of 120, h is
        // 60: the upper arm is 40 wide and runs from 60 to 30 above the centre, then a slant leads
        // from (20, -30) to (30, -20), where the right arm begins.
        const double h = qMax(r.width(), r.height()) / 2;
        const QPointF c = QRectF(r).center();
        const QPointF points[] = {
            { p, -h }, { p, -q }, { q, -p }, { h, -p }, { h, p },   { q, p },   { p, q },   { p, h },
            { -p, h }, { -p, q }, { -q, p }, { -h, p }, { -h, -p }, { -q, -p }, { -p, -q }, { -p, -h },
        };
        path.moveTo(c + points[0]);
        for (const QPointF &point : points)
            path.lineTo(c + point);
        path.closeSubpath();
    } else {
        path.addRect(r);
    }
    painter->setBrush(fill);
    // The marker floats over whatever the window shows: its edge stands out
    // 3:1 from its own face (the family's Dark was 2.3:1 on it).
    painter->setPen(StyleHelper::colorStandingOutOn(marker->palette.color(QPalette::Dark),
                                                    marker->palette.color(QPalette::Window),
                                                    StyleHelper::StateMarkApart));
    painter->drawPath(path);
    return true;
}

// Draws one marker, window first and arrow second, in coordinates that start at the marker's own
// corner. Whether it is hot is passed on through a copy of the option, by its state and its
// palette's current group, which the two painters read their colours from.
bool CommonStylePrivate::drawGuideDiamondSubControl(QStyle::SubControl subControl, const QStyleOption *option,
                                                    QPainter *painter, const QWidget *widget) const
{
    const auto *marker = qstyleoption_cast<const DockMarkerStyleOption *>(option);
    if (!marker)
        return false;
    DockMarkerStyleOption copy(*marker);
    if (marker->activeSubControls & subControl) {
        copy.state |= QStyle::State_Active;
        copy.palette.setCurrentColorGroup(QPalette::Active);
    } else {
        copy.state &= ~QStyle::State_Active;
        copy.palette.setCurrentColorGroup(QPalette::Inactive);
        // Where the palette gives both groups one highlight, the markers the
        // pointer is not over turn grey so that the hot one stands out.
        QColor highlight = copy.palette.color(QPalette::Inactive, QPalette::Highlight);
        const QColor window = copy.palette.color(QPalette::Inactive, QPalette::Window);
        // The grey is halfway between text and window in each channel: text at 0 on a window at
        // 240 gives 120. A palette with an inactive highlight of its own keeps that colour as the
        // starting point.
        if (highlight == copy.palette.color(QPalette::Active, QPalette::Highlight)) {
            const QColor text = copy.palette.color(QPalette::Inactive, QPalette::WindowText);
            highlight = QColor((text.red() + window.red()) / 2, (text.green() + window.green()) / 2,
                               (text.blue() + window.blue()) / 2);
        }
        // The windows the markers show are marks on their face, 3:1 (the
        // grey halfway to the text stood 2.3-2.9:1).
        copy.palette.setColor(QPalette::Inactive, QPalette::Highlight, markColorOnAll(highlight, { window }));
    }
    // The translation moves the shared cell drawing to this marker's place. The restore undoes it
    // along with the pens and brushes, so the next marker starts from the guide's own origin.
    painter->save();
    painter->translate(guideMarkerOffset(marker->markerFlags, int(subControl)) * dpiScaleFactor(widget));
    drawHighDpiWindowDockMarker(subControl, &copy, painter, widget);
    drawHighDpiArrowDockMarker(subControl, &copy, painter, widget);
    painter->restore();
    return true;
}

// Draws a small window in the cell: its area and client part, then the outline, caption strip and,
// for four of the markers, a dotted line that divides it. The colours come from the palette group
// the caller has made current.
bool CommonStylePrivate::drawHighDpiWindowDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                                     QPainter *painter, const QWidget *widget) const
{
    if (!isFamilyComplexOption(option))
        return false;
    const QColor highlight = option->palette.color(QPalette::Highlight);
    const double k = dpiScaleFactor(widget);
    const QRectF outline = guideWindowOutline(uint(subControl), k);
    // An unknown marker has no outline and is reported as handled with nothing drawn.
    if (outline.isNull())
        return true;
    // The caption strip along the outline's top.
    const QRectF caption(outline.topLeft(), QPointF(outline.right(), outline.top() + 3 * k));
    painter->setPen(highlight);
    drawHighDpiAreaDockMarker(subControl, option, painter, widget);
    drawHighDpiWindowClientDockMarker(subControl, option, painter, widget);
    // Pen and brush are set again because the two helpers above had the painter in between.
    // Without the empty brush the outline would be filled and cover what they drew.
    painter->setPen(highlight);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(outline);
    painter->fillRect(caption, highlight);
    const QPen dotted(highlight, 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    // The dotted lines halve the window. The upright one stands at 19.5, midway between 8 and 31,
    // and starts at 11 below the 3-unit caption; the level one lies at 21, midway between 11 and
    // 31.
    if (subControl == 16 || subControl == 64) {
        painter->setPen(dotted);
        painter->drawLine(QPointF(19.5 * k, 11 * k), QPointF(19.5 * k, 31 * k));
    } else if (subControl == 32 || subControl == 128) {
        painter->setPen(dotted);
        painter->drawLine(QPointF(8 * k, 21 * k), QPointF(31 * k, 21 * k));
    }
    return true;
}

// Draws the small triangle that goes with the four side markers. It lies in the part of the cell
// the window leaves free and points towards that window.
bool CommonStylePrivate::drawHighDpiArrowDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                                    QPainter *painter, const QWidget *widget) const
{
    if (!isFamilyComplexOption(option))
        return false;
    const double side = 40 * dpiScaleFactor(widget);
    const double s4 = dpiScaled(4, widget);
    const double s26 = dpiScaled(26, widget);
    const double s10 = dpiScaled(10, widget);
    // Unscaled this is 8 * 5 / 4 = 10, so the triangle is 10 long at its base and 4 deep.
    const double length = double(dpiScaled(8, widget) * dpiScaled(5, widget)) / s4;
    QPolygonF triangle;
    switch (uint(subControl)) {
    // Unscaled, the box starts at 26 across and 15 down, which gives the points (30, 15), (30, 25)
    // and (26, 20): an arrow to the left, towards the window that ends at 19. The other three
    // cases turn the same shape.
    case 1: {
        const QRectF b(s26, (side - length) / 2, s4, length);
        triangle << b.topRight() << b.bottomRight() << QPointF(b.left(), b.center().y());
        break;
    }
    case 4: {
        const QRectF b(s10, (side - length) / 2, s4, length);
        triangle << b.topLeft() << b.bottomLeft() << QPointF(b.right(), b.center().y());
        break;
    }
    case 2: {
        const QRectF b((side - length) / 2, s26, length, s4);
        triangle << b.bottomLeft() << b.bottomRight() << QPointF(b.center().x(), b.top());
        break;
    }
    case 8: {
        const QRectF b((side - length) / 2, s10, length, s4);
        triangle << b.topLeft() << b.topRight() << QPointF(b.center().x(), b.bottom());
        break;
    }
    // The remaining markers show a full window and have no side to point to.
    default: return true;
    }
    // The arrow says where the pane goes: Mid stood 1.7:1 on the guide, so
    // it leans towards the text until it shows 3:1 on the window and base.
    const QPalette &palette = option->palette;
    QColor arrow = palette.color(QPalette::Mid);
    // The pass for the base colour starts from what the pass for the window colour settled on, and
    // both lean towards the same text colour.
    for (const QPalette::ColorRole ground : { QPalette::Window, QPalette::Base })
        arrow = StyleHelper::colorStandingOut(arrow, palette.color(ground), palette.color(QPalette::WindowText), 3.0);
    painter->setPen(Qt::NoPen);
    painter->setBrush(arrow);
    painter->drawPolygon(triangle);
    return true;
}

} // namespace Kavrin
