/*
 * Holds the title bar's geometry, layout and painting. The current state is gathered into a style
 * option by initTitleBarOption(), and the hit tests, the sub-control rectangles, the button area
 * and paintTitleBar() build on that same option, so what is drawn and what can be clicked agree.
 * Coordinates are logical and start at the title bar's corner; update() and
 * updateExtendedViewGeometry() add the maximised inset. layoutCaption() has to run before a hosted
 * widget's caption text is drawn, as it shares the caption between the two. The last methods paint
 * a blurred desktop picture where the system offers no backdrop.
 */
#include "kavrin/frame/WindowTitleBar_p.h"

#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/ScreenHelpers.h"
#include "kavrin/base/StyleOptionWindowFrame.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/frame/BackstageWidget.h"
#include "kavrin/frame/FrameFunctions.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"
#include "kavrin/styles/StyleDrawHelpers.h"
#include "kavrin/styles/StyleHelper.h"

#include <QCoreApplication>
#include <QFrame>
#include <QOperatingSystemVersion>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <QWindow>
#include <QtMath>
#include <QtWidgets/qtwidgetsglobal.h>

// Qt Widgets exports this function without a public header, so it is declared by hand. The
// signature has to match the library's exactly, or the program won't link.
QT_BEGIN_NAMESPACE
Q_WIDGETS_EXPORT void qt_blurImage(QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed = 0);
QT_END_NAMESPACE

namespace Kavrin {

QRegion WindowTitleBarPrivate::frameRegion() const
{
    // An empty region means that nothing counts as frame in full screen: isInFrameRegion() is
    // false everywhere and updateFrame() repaints nothing.
    if (fullScreen)
        return QRegion();
    const QRect whole(QPoint(0, 0), size.toSize());
    const int b = int(effectiveBorder());
    // The client area is cut out of the whole window. For 800 x 600 with a border of 4 and a title
    // of 30 it is 792 x 566 at 4, 30. Fractions of border and title are dropped, not rounded.
    const QRect client = whole.adjusted(b, int(effectiveTitleHeight()), -b, -b);
    return QRegion(whole).subtracted(QRegion(client));
}

bool WindowTitleBarPrivate::isInFrameRegion(const QPointF &pos) const
{
    return frameRegion().contains(pos.toPoint());
}

Qt::WindowFrameSection WindowTitleBarPrivate::frameSectionAt(const QPointF &p) const
{
    // A width of 0 leaves all the bands empty, so a maximised, full-screen or fixed-size window
    // has no resize edges, just the title bar area or nothing.
    double k = 0;
    if (!maximized && !fullScreen && resizible) {
        // With 5 scaled pixels and a system margin of 8 the bands are 8 wide. With a glow window
        // and a border of 4 they shrink to 4, so they don't reach into the client area.
        const double f = std::max(double(kvr_DPIScaled(5, window)), systemFrameMargins().left());
        k = hasGlowWindow() ? std::min(borderThickness, f) : f;
    }
    const double w = size.width();
    const double h = size.height();
    // Half-open: a point on the far edges lies outside the window.
    if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h)
        return Qt::NoSection;

    const struct
    {
        QRectF band;
        Qt::WindowFrameSection section;
    } bands[] = {
        {QRectF(0, 0, k, k), Qt::TopLeftSection},
        {QRectF(k, 0, w - 2 * k, k), Qt::TopSection},
        {QRectF(w - k, 0, k, k), Qt::TopRightSection},
        {QRectF(w - k, k, k, h - 2 * k), Qt::RightSection},
        {QRectF(w - k, h - k, k, k), Qt::BottomRightSection},
        {QRectF(k, h - k, w - 2 * k, k), Qt::BottomSection},
        {QRectF(0, h - k, k, k), Qt::BottomLeftSection},
        {QRectF(0, k, k, h - 2 * k), Qt::LeftSection},
    };
    for (const auto &band : bands) {
        // In a window smaller than two bands the middle ones get a negative size.
        // QRectF::contains() would read that as a mirrored rectangle and find points in it, hence
        // the test for empty.
        if (!band.band.isEmpty() && band.band.contains(p))
            return band.section;
    }
    return isInFrameRegion(p) ? Qt::TitleBarArea : Qt::NoSection;
}

int WindowTitleBarPrivate::hitTest(const QPointF &pos, int *section) const
{
    const int s = frameSectionAt(pos);
    // Callers that need just the sub-control may pass null for the section. Outside the frame the
    // answer is 0 without asking the style.
    if (section)
        *section = s;
    return s != Qt::NoSection ? hitTestSubControl(pos) : 0;
}

int WindowTitleBarPrivate::hitTestSubControl(const QPointF &pos) const
{
    if (!window)
        return 0;
    // When styled, the style draws the buttons and therefore also decides what lies under the
    // pointer. Otherwise the icon and the label are tested here and the rest is left to the native
    // buttons.
    if (isStyled()) {
        StyleOptionWindowTitleBar option;
        initTitleBarOption(&option);
        return window->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, pos.toPoint(), window);
    }
    if (subControlRect(QStyle::SC_TitleBarSysMenu).contains(pos))
        return QStyle::SC_TitleBarSysMenu;
    if (subControlRect(QStyle::SC_TitleBarLabel).contains(pos))
        return QStyle::SC_TitleBarLabel;
    return hitTestNativeButton(pos);
}

QRectF WindowTitleBarPrivate::subControlRect(int sc) const
{
    if (!window)
        return QRectF();
    if (isStyled()) {
        StyleOptionWindowTitleBar option;
        initTitleBarOption(&option);
        return QRectF(window->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SubControl(sc), window));
    }
    const double b = effectiveBorder();
    QRectF r(0, 0, size.toSize().width(), effectiveTitleHeight());
    r.setLeft(r.left() + b);
    // The buttons sit on the side with less free room. With the bar from 4 to 800 and the buttons
    // from 660 to 796, 4 is left on the right and 656 on the left, so they are on the right.
    const bool buttonsLeft =
        (r.right() - systemButtonsRect.right()) > (systemButtonsRect.left() - r.left());
    if (sc == QStyle::SC_TitleBarSysMenu) {
        r.setTop(r.top() + (maximized ? b : std::min(b, 5.0)));
        if (buttonsLeft)
            r.setLeft(systemButtonsRect.right());
        r.setWidth(sysMenuButtonWidth());
        return r;
    }
    if (sc == QStyle::SC_TitleBarLabel) {
        r.setTop(r.top() + b);
        // The label gives up the icon's slot first. In the example above with a slot of 20 it runs
        // from 24 to 660; with the buttons on the left it starts one slot after their right edge.
        const int l = sysMenuButtonWidth();
        if (buttonsLeft) {
            r.setLeft(systemButtonsRect.right() + l);
        } else {
            r.setLeft(r.left() + l);
            r.setRight(systemButtonsRect.left());
        }
        return r;
    }
    // Unstyled, other sub-controls have no rectangle here, so calls to update() for them cover
    // nothing.
    return QRectF();
}

int WindowTitleBarPrivate::sysMenuButtonWidth() const
{
    if (!window || !(systemButtons & WindowTitleBar::SysMenuButton))
        return 0;
    // The slot is the small icon size plus 4 pixels, so 20 for an icon of 16. Without the system
    // menu button it is 0 and the label takes over the room.
    return window->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, window) + 4;
}

void WindowTitleBarPrivate::updateSystemButtonsRect()
{
    systemButtonsRect = QRectF();
    if (!window)
        return;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(&option);
    const Qt::WindowFlags flags(option.titleBarFlags);
    const bool min = option.titleBarState & Qt::WindowMinimized;
    const bool max = option.titleBarState & Qt::WindowMaximized;
    const struct
    {
        QStyle::SubControl subControl;
        bool shown;
    } buttons[] = {
        {QStyle::SC_TitleBarContextHelpButton, bool(flags & Qt::WindowContextHelpButtonHint)},
        {QStyle::SC_TitleBarMinButton, (flags & Qt::WindowMinimizeButtonHint) && !min},
        {QStyle::SC_TitleBarNormalButton,
         ((flags & Qt::WindowMinimizeButtonHint) && min) || ((flags & Qt::WindowMaximizeButtonHint) && max)},
        {QStyle::SC_TitleBarMaxButton, (flags & Qt::WindowMaximizeButtonHint) && !max},
        {QStyle::SC_TitleBarShadeButton, bool(flags & Qt::WindowShadeButtonHint)},
        {QStyle::SC_TitleBarUnshadeButton, bool(flags & Qt::WindowShadeButtonHint)},
        {QStyle::SC_TitleBarCloseButton, bool(flags & Qt::WindowSystemMenuHint)},
    };
    QRect united;
    for (const auto &button : buttons) {
        if (!(option.subControls & button.subControl) || !button.shown)
            continue;
        united |= window->style()->subControlRect(QStyle::CC_TitleBar, &option, button.subControl, window);
    }
    // Two pixels of air go on either side. Without a visible button the rectangle stays empty, as
    // reset at the top.
    if (!united.isNull())
        systemButtonsRect = QRectF(united).adjusted(-2, 0, 2, 0);
}

void WindowTitleBarPrivate::setWidget(QWidget *w, WindowTitleBar::WidgetAlign align)
{
    if (!w) {
        if (backstageWidget) {
            // The hosted widget is released before its container is deleted, so the container no
            // longer refers to it at that point.
            backstageWidget->setWidget(nullptr, QRect());
            delete backstageWidget;
            backstageWidget = nullptr;
        }
    } else {
        if (!backstageWidget) {
            backstageWidget = new BackstageWidget(window, nullptr);
            // String-based connections are matched when the program runs. If the signal or the
            // slot changes its name or arguments, this still compiles but no longer connects.
            connect(backstageWidget, SIGNAL(changed(const QList<QRectF> &)), this,
                    SLOT(backstageWidgetUpdate(const QList<QRectF> &)));
        }
        backstageWidget->setWidget(w, QRect());
    }
    const bool alignChanged = widgetAlign != int(align);
    widgetAlign = int(align);
    if (w && isActive()) {
        // The geometry is set before the hosted widget is activated, so that it doesn't appear in
        // a stale place.
        layoutCaption();
        backstageWidget->activate();
    } else if (alignChanged) {
        layoutCaption();
    }
    updateFrame();
}

QWidget *WindowTitleBarPrivate::hostedWidget() const
{
    return backstageWidget ? backstageWidget->widget() : nullptr;
}

void WindowTitleBarPrivate::layoutCaption()
{
    captionTextRect = QRect();
    if (!window)
        return;
    const QRect L = subControlRect(QStyle::SC_TitleBarLabel).toRect();
    // With nothing hosted the text may use the whole label rectangle; the steps below divide it.
    captionTextRect = L;
    QWidget *hosted = hostedWidget();
    if (!hosted)
        return;

    // The title's width is kept free on the side away from the widget. Take a label from 30 to
    // 629, a title of 100 and a widget aligned right with a hint of 200: 130 to 629 remains, and
    // the widget gets 430 to 629.
    const int tw = QFontMetrics(window->font()).size(Qt::TextSingleLine, windowTitle()).width();
    QRect W = L;
    if (widgetAlign == WindowTitleBar::WidgetAlignLeft)
        W.setRight(W.right() - tw);
    else
        W.setLeft(W.left() + tw);
    // The maximum is applied after the minimum. The widget may thus ask for more than the free
    // room, and the intersection further down cuts it back to the label.
    W.setWidth(std::max(W.width(), hosted->minimumWidth()));
    W.setWidth(std::min(W.width(), hosted->maximumWidth()));
    W = QStyle::alignedRect(Qt::LeftToRight,
                            widgetAlign == WindowTitleBar::WidgetAlignLeft ? (Qt::AlignLeft | Qt::AlignVCenter)
                                                                           : (Qt::AlignRight | Qt::AlignVCenter),
                            hosted->sizeHint(), W);
    if (widgetAlign == WindowTitleBar::WidgetAlignStretch) {
        // Stretching gives the widget the full label and leaves no room for the title.
        W.moveLeft(L.left());
        W.setWidth(L.width());
    }
    W = W.intersected(L);

    const QRect G = QRectF(0, 0, size.toSize().width(), effectiveTitleHeight()).toRect();
    // The container spans the whole caption and the widget's place is expressed as margins in it.
    // With a caption from 0 to 639 and the widget at 430 to 629, the left margin is 430 and the
    // right one 10.
    backstageWidget->setMargins(W.left() - G.left(), W.top() - G.top(), G.right() - W.right(),
                                G.bottom() - W.bottom());
    backstageWidget->setGeometry(G);

    // What the widget leaves goes to the text: 600 less 200 is 400, so the text gets 30 to 429.
    // When stretched, the rest is 0, the rectangle ends up empty and drawCaptionText() returns
    // without drawing.
    int r = L.width() - W.width();
    if (r < 1)
        r = 0;
    if (widgetAlign == WindowTitleBar::WidgetAlignLeft)
        captionTextRect.setLeft(captionTextRect.left() + captionTextRect.width() - r - 1);
    else
        captionTextRect.setRight(captionTextRect.left() + r - 1);
}

QString WindowTitleBarPrivate::windowTitle() const
{
    if (!window || !window->windowHandle())
        return QString();
    const QString title = window->windowHandle()->title();
    // A window without a title shows the application's name. Before the native window exists the
    // result is empty.
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

void WindowTitleBarPrivate::updateExtendedViewGeometry()
{
    if (!extendedView)
        return;
    // size excludes the maximised inset on both sides, so it is added back twice to cover the real
    // window.
    const double x = maximizedInset();
    const QRect geometry = QRectF(0, 0, size.width() + 2 * x, size.height() + 2 * x).toRect();
    extendedView->setGeometry(geometry);
    // The view draws the caption and the frame, nothing over the client:
    // masked to them, the client's updates neither repaint it nor lose fast
    // scrolling under it. One more pixel takes the frame pen's antialiased
    // edge; the corners take its rounding.
    const QRect whole(QPoint(0, 0), geometry.size());
    // Rounded up, plus one pixel. A border of 4, a title of 30 and a radius of 8 give 5, 31 and a
    // corner square of 13. The caption is kept at least as high as the border.
    const int border = qMax(0, qCeil(effectiveBorder())) + 1;
    const int caption = qMax(border, qCeil(effectiveTitleHeight()) + 1);
    const double radius = CommonStylePrivate::dpiScaledF(
        kvr_windowFrameCornerRadius(maximized, QOperatingSystemVersion::current().microVersion()), window);
    const int corner = border + qCeil(qMax(0.0, radius));
    QRegion painted = QRegion(whole).subtracted(QRegion(whole.adjusted(border, caption, -border, -border)));
    painted += QRect(0, whole.height() - corner, corner, corner);
    painted += QRect(whole.width() - corner, whole.height() - corner, corner, corner);
    painted += QRect(0, 0, corner, corner);
    painted += QRect(whole.width() - corner, 0, corner, corner);
    // Updates reach the view shifted by the maximised inset.
    const int inset = qRound(x);
    // The mask takes the frame both at its own place and shifted by the inset, so a shifted update
    // isn't cut off. The final intersection trims whatever the shift pushed outside the view.
    if (inset != 0)
        painted += painted.translated(inset, inset);
    extendedView->setMask(painted & whole);
}

// Fills the option from the title bar's own state. The order matters: initFrom() sets the defaults
// that later lines override, and titleBarState gets its basic value before the active, minimised
// and maximised bits are added to it.
void WindowTitleBarPrivate::initTitleBarOption(StyleOptionWindowTitleBar *o) const
{
    if (window)
        o->initFrom(window);
    int subControls = 0x1FE;
    // The icon, back, dark mode and settings controls join the set only on request. Whether
    // minimise, restore or maximise shows is decided later from the flags and the state.
    if (systemButtons & WindowTitleBar::SysMenuButton)
        subControls |= 0x1;
    if (systemButtons & WindowTitleBar::BackButton)
        subControls |= BackButton;
    if (systemButtons & WindowTitleBar::DarkModeButton) {
        subControls |= DarkModeButton;
        o->darkMode = darkMode;
    }
    if (systemButtons & WindowTitleBar::SettingsButton)
        subControls |= SettingsButton;
    o->subControls = QStyle::SubControls(subControls);
    o->activeSubControls = QStyle::SC_None;

    o->titleBarFlags = Qt::WindowFlags(windowFlags);
    o->titleBarState = window ? int(window->windowState()) : 0;
    o->palette = palette;
    o->text = windowTitle();
    o->icon = icon;
    o->extendViewIntoTitleBar = extendViewIntoTitleBar;
    // When the view reaches into the title bar, the window's own content fills the caption, so
    // neither a title nor the chosen background is passed to the style.
    if (extendViewIntoTitleBar)
        o->text.clear();

    const bool active = isActive();
    o->palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);

    if (backgroundColor.isValid()) {
        // Inactive, the caption keeps a quarter of its colour: in the
        // window's own colour it merged into the body below it.
        const QColor color = active || !window
            ? backgroundColor
            : QColor::fromRgb(StyleHelper::blendColors(
                  backgroundColor.rgb(), window->palette().color(QPalette::Inactive, QPalette::Window).rgb(), 0.25));
        if (!extendViewIntoTitleBar) {
            // The family's base look fills the caption from Base, the
            // application looks from Window: the chosen colour goes to both.
            o->palette.setBrush(QPalette::All, QPalette::Window, QBrush(color));
            o->palette.setBrush(QPalette::All, QPalette::Base, QBrush(color));
        }
    }
    if (textColor.isValid()) {
        // An inactive window uses its ordinary inactive text colour, not the chosen one.
        // drawCaptionText() follows the same rule, so hosted and plain captions look alike.
        const QColor color =
            active || !window ? textColor : window->palette().color(QPalette::Inactive, QPalette::WindowText);
        o->palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(color));
    }

    if (active) {
        o->state |= QStyle::State_Active;
        o->titleBarState |= QStyle::State_Active;
    } else {
        o->state &= ~QStyle::State_Active;
    }

    // Minimised comes before maximised, as a window can be both and the caption then shows the
    // minimised state.
    if (minimized)
        o->titleBarState |= Qt::WindowMinimized;
    else if (maximized)
        o->titleBarState |= Qt::WindowMaximized;

    // The label covers most of the caption and has no hover look, so the pointer over it doesn't
    // count as over a button.
    if (hoverSubControl != 0 && hoverSubControl != QStyle::SC_TitleBarLabel)
        o->state |= QStyle::State_MouseOver;
    else
        o->state &= ~QStyle::State_MouseOver;

    if (pressedSubControl != 0) {
        o->state |= QStyle::State_Sunken;
        // A pressed button is active just while the pointer is on it. Press close and drag to
        // maximise, and neither is highlighted; this matches mouseReleaseEvent(), which wouldn't
        // click either.
        if (pressedSubControl == hoverSubControl)
            o->activeSubControls = QStyle::SubControls(pressedSubControl);
    } else {
        o->state &= ~QStyle::State_Sunken;
        o->activeSubControls = QStyle::SubControls(hoverSubControl);
    }

    const double caption = effectiveTitleHeight();
    // The top margin is the caption's height in place of the client margin, since the title bar
    // takes up that side. initFrameOption() does the same.
    o->frameMargins = QMarginsF(clientMargins.left(), caption, clientMargins.right(), clientMargins.bottom());
    o->windowSize = size;
    o->titleBarRect = QRectF(0, 0, size.width(), caption);
    o->rect = o->titleBarRect.toRect();
}

void WindowTitleBarPrivate::initFrameOption(StyleOptionWindowFrame *o) const
{
    if (window)
        o->initFrom(window);
    o->features = QStyleOptionFrame::Flat;
    o->frameShape = QFrame::StyledPanel;
    const double border = effectiveBorder();
    o->lineWidth = int(border);
    o->midLineWidth = int(border - int(border));
    if (isActive())
        o->state |= QStyle::State_Active;
    else
        o->state &= ~QStyle::State_Active;
    o->frameMargins =
        QMarginsF(clientMargins.left(), effectiveTitleHeight(), clientMargins.right(), clientMargins.bottom());
    // The exact size is kept in windowRect for drawing at fractional scales; rect holds the
    // rounded version that QStyle expects.
    o->windowRect = QRectF(QPointF(0, 0), size);
    o->rect = o->windowRect.toRect();
}

QRectF WindowTitleBarPrivate::clientRect() const
{
    const QSize s = size.toSize();
    const double b = effectiveBorder();
    // The same area that frameRegion() cuts out, but with the fractions of border and title kept.
    return QRectF(0, 0, s.width(), s.height()).adjusted(b, effectiveTitleHeight(), -b, -b);
}

void WindowTitleBarPrivate::paint(QPainter *painter, const QRegion &)
{
    if (!fullScreen)
        paintTitleBar(painter);
}

void WindowTitleBarPrivate::paintTitleBar(QPainter *painter)
{
    if (!window)
        return;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(&option);
    painter->setRenderHint(QPainter::Antialiasing);
    // Saved before the option is stripped for the style, because a hosted widget's caption text is
    // drawn from it afterwards.
    const QString text = option.text;
    QWidget *hosted = hostedWidget();

    if (isStyled()) {
        if (hosted) {
            // With a hosted widget the style must not draw the title, which would otherwise lie
            // centred beneath the widget. It is drawn below, in the room layoutCaption() left for
            // it.
            option.subControls &= ~QStyle::SC_TitleBarLabel;
            option.text.clear();
        }
        painter->save();
        window->style()->drawComplexControl(QStyle::CC_TitleBar, &option, painter, window);
        painter->restore();

        StyleOptionWindowFrame frame;
        initFrameOption(&frame);
        // The frame takes over the caption's palette, so a chosen background colour and the
        // inactive blend reach the border as well.
        frame.palette = option.palette;
        painter->save();
        window->style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, painter, nullptr);
        painter->restore();
    }

    if (hosted) {
        backstageWidget->paintContent(*painter);
        option.rect = captionTextRect;
        option.text = text;
        option.titleBarState = 0;
        drawCaptionText(painter, &option);
    }
}

void WindowTitleBarPrivate::drawCaptionText(QPainter *painter, const StyleOptionWindowTitleBar *option)
{
    if (option->rect.isEmpty() || !window)
        return;
    const bool active = isActive();
    QColor color;
    if (textColor.isValid()) {
        color = active ? textColor : window->palette().color(QPalette::Inactive, QPalette::WindowText);
    } else if (active) {
        color = option->palette.color(QPalette::Active, QPalette::WindowText);
    } else {
        // Dimmed as the style dims the caption it paints itself, only as far
        // as it reads on the ground: the family's base look fills the caption
        // from Base, the application looks from Window, so it reads on both.
        const auto *style = qobject_cast<const CommonStyle *>(window->style());
        const QColor base = style ? style->kvr_d()->titleBarWindowColor(option->palette, false, true)
                                  : option->palette.color(QPalette::Inactive, QPalette::Base);
        const QColor onBase = kvr_inactiveCaptionColor(option->palette, QPalette::WindowText, base, 4.5);
        const QColor onWindow = kvr_inactiveCaptionColor(option->palette, QPalette::WindowText,
                                                         option->palette.color(QPalette::Inactive, QPalette::Window), 4.5);
        // The one dimmed less is the one nearer the active text.
        const QColor active = option->palette.color(QPalette::Active, QPalette::WindowText);
        // A lower contrast against the active text means a colour closer to it, so the comparison
        // picks the less dimmed of the two.
        color = StyleHelper::contrastRatio(onBase, active) <= StyleHelper::contrastRatio(onWindow, active) ? onBase
                                                                                                          : onWindow;
    }
    const QFont font = kvr_getTitleBarFont(window, -1);
    QTextOption textOption(Qt::AlignCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    QString text = option->text;
    const QFontMetrics metrics(font);
    if (option->rect.width() < metrics.boundingRect(text).width()) {
        // Without a horizontal flag the text starts at the left, so the beginning of a title that
        // is too long stays visible and the end is replaced by dots. A title that fits stays
        // centred.
        textOption.setAlignment(Qt::AlignVCenter);
        text = metrics.elidedText(text, Qt::ElideRight, option->rect.width());
    }
    painter->save();
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(QRectF(option->rect), text, textOption);
    painter->restore();
}

void WindowTitleBarPrivate::drawSysMenuButton(QPainter *painter, const StyleOptionWindowTitleBar *option)
{
    if (option->rect.isEmpty() || !window)
        return;
    // The icon and the back button share one slot, and the icon wins if both are switched on.
    if (systemButtons & WindowTitleBar::SysMenuButton) {
        QPixmap pixmap;
        if (isStyled()) {
            const int extent = window->style()->pixelMetric(QStyle::PM_SmallIconSize, option, window);
            // Styled, the icon has the style's small size; otherwise it takes the largest size it
            // offers within the rectangle.
            pixmap = icon.pixmap(QSize(extent, extent), window->devicePixelRatioF());
        } else if (!icon.isNull() && option->rect.isValid()) {
            pixmap = icon.pixmap(icon.actualSize(option->rect.size()), window->devicePixelRatioF());
        }
        if (!pixmap.isNull()) {
            const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                     pixmap.size() / pixmap.devicePixelRatio(), option->rect);
            kvr_drawCaptionIcon(painter, pixmap, target, option->palette.color(QPalette::Window),
                                option->palette.color(QPalette::WindowText));
        }
    } else if (systemButtons & WindowTitleBar::BackButton) {
        window->style()->drawControl(QStyle::ControlElement(CommonStyle::CE_NavigationBackButton), option, painter,
                                     window);
    }
}

void WindowTitleBarPrivate::update(const QRegion &region)
{
    if (!window)
        return;
    const int x = qRound(maximizedInset());
    for (const QRect &rect : region) {
        // The region is relative to the title bar, while the widgets count from the window's
        // corner. With an inset of 8 a rectangle at 0, 0 is repainted at 8, 8.
        const QRect moved = rect.translated(x, x);
        // A visible extended view paints the caption itself, so updating the window under it
        // wouldn't refresh what is seen.
        if (extendedView && extendedView->isVisible())
            extendedView->update(moved);
        else
            window->update(moved);
    }
}

void WindowTitleBarPrivate::updateFrame()
{
    update(frameRegion());
}

void WindowTitleBarPrivate::paintWindowBackground(QPainter *painter, QWidget *w)
{
    if (blurBehindWindowEffect == 0 || !w)
        return;
    if (kvr_blurBehindSupported()) {
        if (kvr_blurBehindEnabled(window))
            kvr_setDarkMode(window, isStyled());
        const QPainter::CompositionMode mode = painter->compositionMode();
        // Pixels cleared to transparent let the system's backdrop show through. Normal drawing
        // with a transparent colour would change nothing, hence the Clear mode, and the painter's
        // own mode is put back for its next user.
        painter->setCompositionMode(QPainter::CompositionMode_Clear);
        painter->fillRect(w->rect(), Qt::transparent);
        painter->setCompositionMode(mode);
        return;
    }
    // The widget's place on the screen selects the part of the picture to draw, so the picture
    // appears to stay still behind the window.
    painter->drawPixmap(QPoint(0, 0), desktopPixmap(), QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

QPixmap WindowTitleBarPrivate::desktopPixmap()
{
    // Scaling and blurring the whole desktop is costly, so the result is kept and reused until the
    // cache is emptied. If no desktop image can be read, the transparent pixmap is kept in the
    // same way.
    if (!desktopPixmapCache.isNull())
        return desktopPixmapCache;
    const QSize s = kvr_availableGeometry(nullptr).size();
    QPixmap pixmap(s);
    pixmap.fill(Qt::transparent);
    const QImage image = kvr_getDesktopImage(-1);
    if (!image.isNull() && !s.isEmpty()) {
        const DesktopImageAspectStyle style = kvr_getDesktopAspectStyle(-1);
        QImage canvas(s, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        QImage drawn = image;
        // For an image of 1000 x 500 on an area of 1600 x 1200, stretching gives 1600 x 1200,
        // fitting 1600 x 800 and filling 2400 x 1200. Centred below, the last starts at -400 and
        // loses both sides.
        switch (style) {
        case DesktopImageCenter: canvas.fill(Qt::black); break;
        case DesktopImageStretch:
            drawn = image.scaled(image.size().scaled(s, Qt::IgnoreAspectRatio), Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
            break;
        case DesktopImageFit:
            drawn = image.scaled(image.size().scaled(s, Qt::KeepAspectRatio), Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
            break;
        case DesktopImageFill:
            drawn = image.scaled(image.size().scaled(s, Qt::KeepAspectRatioByExpanding), Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation);
            break;
        case DesktopImageTile: p.fillRect(canvas.rect(), QBrush(image)); break;
        }
        // Tiles have already been painted over the whole canvas by the brush, so the single
        // centred image is left out for them.
        if (style != DesktopImageTile)
            p.drawImage(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, drawn.size(), QRect(QPoint(0, 0), s))
                            .topLeft(),
                        drawn);
        // The painter must be finished before the blur reads the canvas.
        p.end();
        QPainter blur(&pixmap);
        qt_blurImage(&blur, canvas, 128, false, false);
    }
    desktopPixmapCache = pixmap;
    return desktopPixmapCache;
}

void WindowTitleBarPrivate::repaintMaterialWidgets()
{
    // Needed just for the desktop picture, whose visible part depends on the widget's place on the
    // screen. A system backdrop follows the window without a repaint.
    if (blurBehindWindowEffect == 0 || kvr_blurBehindSupported() || !window)
        return;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // The class is matched by its meta-object name and a property, so renaming either would
        // stop these repaints without an error from the compiler.
        if (w->inherits("Kavrin::MaterialWidget") && w->property("blend").toInt() == 2)
            w->repaint();
    }
}

} // namespace Kavrin
