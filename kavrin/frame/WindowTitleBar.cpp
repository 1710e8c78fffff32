/*
 * Forms the public face of a window's title bar, with state and work kept in
 * WindowTitleBarPrivate. Most setters return early when nothing changes, and otherwise store the
 * value and ask the private object to restyle. The title bar is a child of its window, which is
 * how find() locates it and how it is normally deleted. While one of its handlers is running,
 * which eventDepth tells, deletion is put off until control returns to the event loop.
 */
#include "kavrin/frame/WindowTitleBar.h"

#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/frame/BackstageWidget.h"
#include "kavrin/frame/WindowTitleBar_p.h"
#include "kavrin/styles/CommonStyle.h"

#include "kavrin/base/PlatformHelpers.h"

#include <QWidget>

namespace Kavrin {

WindowTitleBar::WindowTitleBar(QWidget *window)
    : QObject(window)
{
    CommonStyle::ensureStyle();
    m_d = WindowTitleBarPrivate::create(this);
    m_d->setWindow(window);
    // QObject emits destroyed before it deletes its children, so windowDestroyed() still finds
    // this title bar alive and can detach it.
    if (window)
        connect(window, &QObject::destroyed, this, &WindowTitleBar::windowDestroyed);
}

WindowTitleBar::~WindowTitleBar()
{
    delete m_d;
}

WindowTitleBar *WindowTitleBar::get(QWidget *window)
{
    if (!window)
        return nullptr;
    // Looking for an existing child first keeps repeated calls from giving one window a second
    // title bar.
    if (WindowTitleBar *titleBar = find(window))
        return titleBar;
    return new WindowTitleBar(window);
}

WindowTitleBar *WindowTitleBar::find(const QWidget *window)
{
    if (!window)
        return nullptr;
    return window->findChild<WindowTitleBar *>(QString(), Qt::FindDirectChildrenOnly);
}

void WindowTitleBar::startDrag(QWidget *window, const QPoint &pos)
{
    const unsigned command = kvr_systemCommandFromFrameSection(window, false, Qt::TitleBarArea);
    // 0xFFFFFFFF means that the caption yields no command for this window, and then nothing is
    // sent.
    if (command != 0xFFFFFFFF)
        kvr_sendSystemCommand(window, int(command), pos, true);
}

void WindowTitleBar::setCompositionEnabled(bool enabled)
{
    WindowTitleBarPrivate::compositionEnabled() = enabled;
}

void WindowTitleBar::show()
{
    if (m_d->visible)
        return;
    // The flag records the request before install() runs, so it stays set when there is no window
    // or install() fails. isVisible() therefore checks the window as well.
    m_d->visible = true;
    if (m_d->window && m_d->install())
        m_d->updateStyle();
}

void WindowTitleBar::hide()
{
    if (!m_d->visible)
        return;
    m_d->visible = false;
    m_d->uninstall();
}

void WindowTitleBar::setVisible(bool visible)
{
    if (visible)
        show();
    else
        hide();
}

bool WindowTitleBar::isVisible() const
{
    return m_d->visible && m_d->window && !m_d->window->isHidden();
}

void WindowTitleBar::update()
{
    m_d->updateFrame();
}

void WindowTitleBar::updateLayout()
{
    m_d->updateLayout();
}

void WindowTitleBar::setWidget(QWidget *widget, WidgetAlign align)
{
    m_d->setWidget(widget, align);
}

QWidget *WindowTitleBar::widget() const
{
    return m_d->hostedWidget();
}

// Detaching comes first, so the private object lets go of the window while it is still whole.
// Inside a handler the object must outlive the call, hence deleteLater(); after the direct delete
// no member may be touched.
void WindowTitleBar::removeAndDelete()
{
    m_d->setWindow(nullptr);
    if (m_d->eventDepth <= 0)
        delete this;
    else
        deleteLater();
}

bool WindowTitleBar::styledFrame() const
{
    return m_d->isStyled();
}

void WindowTitleBar::setStyledFrame(bool styled)
{
    if (bool(m_d->styledFrame) == styled)
        return;
    m_d->styledFrame = styled;
    m_d->updateStyle();
}

bool WindowTitleBar::extendViewIntoTitleBar() const
{
    return m_d->extendViewIntoTitleBar;
}

void WindowTitleBar::setExtendViewIntoTitleBar(bool extend)
{
    if (bool(m_d->extendViewIntoTitleBar) == extend)
        return;
    m_d->extendViewIntoTitleBar = extend;
    m_d->updateStyle();
}

bool WindowTitleBar::isResizible() const
{
    return m_d->resizible;
}

void WindowTitleBar::setResizible(bool resizible)
{
    if (bool(m_d->resizible) == resizible)
        return;
    m_d->resizible = resizible;
    m_d->updateStyle();
}

bool WindowTitleBar::isSysMenuButtonVisible() const
{
    return isSystemButtonVisible(SysMenuButton);
}

void WindowTitleBar::setSysMenuButtonVisible(bool visible)
{
    setSystemButtonVisible(SysMenuButton, visible);
}

bool WindowTitleBar::isSystemButtonVisible(SystemButton button) const
{
    return isSystemButtonVisible(SystemButtons(button));
}

void WindowTitleBar::setSystemButtonVisible(SystemButton button, bool visible)
{
    setSystemButtonVisible(SystemButtons(button), visible);
}

// True as soon as one of the buttons is shown: with 0x1 stored, asking for 0x1 and 0x2 together
// gives 0x3 & 0x1 = 0x1, so true.
bool WindowTitleBar::isSystemButtonVisible(SystemButtons buttons) const
{
    return m_d->systemButtons & int(buttons);
}

void WindowTitleBar::setSystemButtonVisible(SystemButtons buttons, bool visible)
{
    // Compared bit by bit: with several buttons asked for at once, one that
    // is already shown must not keep the others hidden.
    const int changed = visible ? (m_d->systemButtons | int(buttons)) : (m_d->systemButtons & ~int(buttons));
    // With 0x1 stored, showing 0x3 gives 0x3, a change; hiding 0x1 from that leaves 0x2. Hiding a
    // button that is not shown changes nothing and skips the restyle.
    if (changed == m_d->systemButtons)
        return;
    m_d->systemButtons = changed;
    m_d->updateStyle();
}

bool WindowTitleBar::isDarkMode() const
{
    return m_d->darkMode;
}

void WindowTitleBar::setDarkMode(bool dark)
{
    if (bool(m_d->darkMode) == dark)
        return;
    m_d->darkMode = dark;
    // Only one part of the title bar is repainted, not the whole style updated. toAlignedRect()
    // rounds outwards, so fractional edges are covered too. darkModeActivated() is not emitted
    // here.
    m_d->update(m_d->subControlRect(0x400).toAlignedRect());
}

bool WindowTitleBar::isQWizardSupports() const
{
    return m_d->qwizardSupports;
}

// Can be const because it writes through the m_d pointer. The value is only stored; no update
// follows.
void WindowTitleBar::setQWizardSupports(bool supports) const
{
    m_d->qwizardSupports = supports;
}

QColor WindowTitleBar::backgroundColor() const
{
    return m_d->backgroundColor;
}

void WindowTitleBar::setBackgroundColor(const QColor &color)
{
    if (m_d->backgroundColor == color)
        return;
    m_d->backgroundColor = color;
    m_d->updateStyle();
}

QColor WindowTitleBar::textColor() const
{
    return m_d->textColor;
}

void WindowTitleBar::setTextColor(const QColor &color)
{
    if (m_d->textColor == color)
        return;
    m_d->textColor = color;
    m_d->updateStyle();
}

QColor WindowTitleBar::frameColor() const
{
    if (!m_d->window)
        return QColor();
    // Highlight stands for the accent colour, which this Qt has no role for.
    return m_d->palette.color(m_d->isActive() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
}

// Builds a full style option and takes its palette, so callers see the same colours as
// initStyleOption() delivers.
QPalette WindowTitleBar::palette() const
{
    StyleOptionWindowTitleBar option;
    m_d->initTitleBarOption(&option);
    return option.palette;
}

void WindowTitleBar::initStyleOption(StyleOptionWindowTitleBar *option) const
{
    if (option)
        m_d->initTitleBarOption(option);
}

// The height in effect, which can differ from the one last requested through setTitleHeight(). A
// fraction is cut off, while borderThickness() rounds: a height of 31.5 would give 31, a border of
// 1.5 gives 2.
int WindowTitleBar::titleHeight() const
{
    return int(m_d->titleHeight);
}

void WindowTitleBar::setTitleHeight(int height)
{
    m_d->requestedTitleHeight = height;
}

int WindowTitleBar::borderThickness() const
{
    return qRound(m_d->borderThickness);
}

void WindowTitleBar::setBorderThickness(int thickness)
{
    // The tolerance is relative, about one part in 10^12, so two different whole numbers never
    // match. 0 against 0 does match, since difference and tolerance are both 0.
    if (qFuzzyCompare(m_d->requestedBorderThickness, double(thickness)))
        return;
    m_d->requestedBorderThickness = thickness;
    m_d->updateStyle();
}

QRect WindowTitleBar::systemButtonsRect() const
{
    // An empty rectangle counts as not yet computed, so it is worked out on demand; if it stays
    // empty, the next call tries again.
    if (m_d->systemButtonsRect.isEmpty())
        m_d->updateSystemButtonsRect();
    return m_d->systemButtonsRect.toRect();
}

WindowTitleBar::BlurBehindWindowEffect WindowTitleBar::blurBehindWindowEffect() const
{
    return BlurBehindWindowEffect(m_d->blurBehindWindowEffect);
}

void WindowTitleBar::setBlurBehindWindowEffect(BlurBehindWindowEffect effect)
{
    if (m_d->blurBehindWindowEffect == int(effect))
        return;
    m_d->blurBehindWindowEffect = int(effect);
    // On a title bar that is not visible the effect is only stored, and nothing is applied here.
    if (isVisible())
        m_d->updateBlurBehind();
}

// A plain switch over the three effects: true selects acrylic even when mica was set, and false
// turns either of them off.
void WindowTitleBar::setBlurBehindWindowEnabled(bool enabled)
{
    setBlurBehindWindowEffect(enabled ? AcrylicEffect : NoBlurEffect);
}

void WindowTitleBar::windowDestroyed()
{
    m_d->destroying = true;
    m_d->setWindow(nullptr);
    // If a handler is still running, the title bar leaves its dying parent, which would otherwise
    // delete it under that handler. Without one it stays a child and is deleted along with the
    // window.
    if (m_d->eventDepth > 0) {
        setParent(nullptr);
        deleteLater();
    }
}

void kvr_updateTitleBarWidgetPosition(QWidget *window)
{
    WindowTitleBar *titleBar = WindowTitleBar::find(window);
    if (!titleBar)
        return;
    WindowTitleBarPrivate *d = titleBar->kvr_d();
    BackstageWidget *backstage = d->backstageWidget;
    if (!backstage || !backstage->widget() || !backstage->viewWidget())
        return;
    // If mapToFrame() turns (0, 0) into (8, 31), origin is (-8, -31). For a view widget at (100,
    // 200) on screen that maps to (92, 169), and a backstage at (40, 0) ends up at (132, 169).
    const QPointF origin = -d->mapToFrame(QPointF(0, 0));
    const QPointF global = backstage->viewWidget()->mapToGlobal(origin) + QPointF(backstage->geometry().topLeft());
    // Rounded to whole pixels first, so the hosted widget does not land on a fractional position.
    backstage->setGlobalPos(QPointF(global.toPoint()));
}

} // namespace Kavrin
