/*
 * Keeps a window's custom caption and frame in step with the window they belong to. setWindow()
 * puts an event filter on the application; when the window's native id changes while the title bar
 * is visible, the filter calls install() and then updateStyle(), which derives palette, icon,
 * heights and margins and ends in updateLayout(). Show, palette, style and screen changes run
 * updateStyle() again, while resize() goes straight to updateLayout(). The same filter offers the
 * window's key, focus and input method events to the widget hosted by backstageWidget. A height or
 * thickness of -1 means that no value is set.
 */
#include "kavrin/frame/WindowTitleBar_p.h"

#include "kavrin/base/PlatformHelpers.h"
#include "kavrin/base/PlatformLayer.h"
#include "kavrin/base/StyleOptionWindowFrame.h"
#include "kavrin/base/StyleOptionWindowTitleBar.h"
#include "kavrin/frame/BackstageWidget.h"
#include "kavrin/frame/WindowTitleBarPrivateQt.h"
#include "kavrin/styles/CommonStyle.h"
#include "kavrin/styles/CommonStyle_p.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMetaType>
#include <QPainter>
#include <QStyle>
#include <QStyleHintReturnVariant>
#include <QWindow>

namespace Kavrin {

namespace {

bool titleBarShownOn(const QWidget *window)
{
    const WindowTitleBar *titleBar = WindowTitleBar::find(window);
    return titleBar && titleBar->isVisible();
}

// The system build the composition test compares with, read once.
int systemBuildNumber()
{
    // The function-local static runs the lambda on first use only. The 0 returned without
    // RtlGetVersion makes compositionTest() fail, since 0 is not above its limit.
    static const int build = [] {
        PlatformLayer *layer = PlatformLayer::instance();
        if (!layer->isResolved())
            layer->resolveFunctions();
        if (!layer->hasFunction(PlatformLayer::RtlGetVersion))
            return 0;
        return layer->osVersion().microVersion();
    }();
    return build;
}

} // namespace

WindowStyleHelperAbstract::~WindowStyleHelperAbstract() = default;

void WindowStyleHelperAbstract::update(const QRect &rect)
{
    update(QRegion(rect));
}

ExendedView::ExendedView(WindowTitleBarPrivate *titleBar, QWidget *parent)
    : QWidget(parent)
    , m_titleBar(titleBar)
{
    // The view lies over the window's content, so mouse events have to pass through it to the
    // widgets underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
}

void ExendedView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The hosted caption widget renders only where the clip asks for it.
    painter.setClipRegion(event->region());
    m_titleBar->paint(&painter, event->region());
}

WindowTitleBarPrivate::WindowTitleBarPrivate(WindowTitleBar *q)
    : installed(0)
    , visible(0)
    , resizible(1)
    , nativeBorder(1)
    , mouseOver(0)
    , styledFrame(1)
    , extendViewIntoTitleBar(0)
    , maximized(0)
    , minimized(0)
    , fullScreen(0)
    , darkMode(0)
    , cursorOverridden(0)
    , qwizardSupports(1)
    , forwardingToWindow(0)
    , recreatingWindow(0)
    , m_q(q)
{
    // The style asks whether a window's caption is ours before it lays the
    // caption buttons out for it.
    CommonStylePrivate::setWindowTitleBarTest(&titleBarShownOn);
}

WindowTitleBarPrivate::~WindowTitleBarPrivate()
{
    delete backstageWidget;
    backstageWidget = nullptr;
    delete extendedView;
    extendedView = nullptr;
}

WindowTitleBarPrivate *WindowTitleBarPrivate::get(const WindowTitleBar *titleBar)
{
    return titleBar ? titleBar->kvr_d() : nullptr;
}

// Handing out a reference lets callers switch composition for the whole process, as all title bars
// share this one static.
bool &WindowTitleBarPrivate::compositionEnabled()
{
    static bool enabled = true;
    return enabled;
}

// All three conditions must hold: the switch is on, the application does not force native child
// windows, and the build is 14383 or later.
bool WindowTitleBarPrivate::compositionTest()
{
    return compositionEnabled() && !QCoreApplication::testAttribute(Qt::AA_NativeWindows)
        && systemBuildNumber() > 14382;
}

WindowTitleBarPrivate *WindowTitleBarPrivate::create(WindowTitleBar *q)
{
    // No system back-end receives anything here: neither the composition
    // surface nor the non-client messages exist, so every window gets the
    // Qt-drawn frame whichever way the composition test goes.
    return new WindowTitleBarPrivateQt(q);
}

// Non-zero only for a maximized window that is not full screen. With a system left margin of 8 and
// a border thickness of 1 the inset is 7.
double WindowTitleBarPrivate::maximizedInset() const
{
    if (!maximized || fullScreen)
        return 0.0;
    return systemFrameMargins().left() - borderThickness;
}

// Decides where updateStyle() gets its metrics, the QStyle when true or the system frame margins
// when false, and whether activationChanged() leaves the window colorization alone.
bool WindowTitleBarPrivate::isStyled() const
{
    return compositionTest() || styledFrame || extendViewIntoTitleBar;
}

void WindowTitleBarPrivate::setWindow(QWidget *w)
{
    if (w == window)
        return;
    visible = false;
    // The view is a child of the old window, so it cannot be carried over; updateStyle() creates
    // another one for the next window.
    delete extendedView;
    extendedView = nullptr;
    if (QCoreApplication *app = QCoreApplication::instance()) {
        // Filtering the application rather than the window shows this object the events of other
        // objects too, which is why eventFilter() compares the watched object. A null window
        // leaves the filter removed.
        app->removeEventFilter(this);
        if (w)
            app->installEventFilter(this);
    }
    // Has to run before the member is overwritten, because uninstall() restores margins and cursor
    // on the window still stored there.
    if (!w && installed)
        uninstall();
    window = w;
}

// The hosted widget is asked first. An invalid answer from it falls through to the window, and
// with neither present the result is an invalid QVariant.
QVariant WindowTitleBarPrivate::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (backstageWidget && backstageWidget->widget()) {
        const QVariant value = backstageWidget->inputMethodQuery(query);
        if (value.isValid())
            return value;
    }
    if (window)
        return window->inputMethodQuery(query);
    return QVariant();
}

void WindowTitleBarPrivate::inputMethodEvent(QInputMethodEvent *event)
{
    if (backstageWidget && backstageWidget->widget())
        backstageWidget->send_inputMethodEvent(event);
}

// Needs a top-level window that already has its native handle; otherwise it returns false and
// changes nothing. A repeated call returns true without saving the margins again, which by then
// could be ours. Metrics are not computed here, so updateStyle() has to follow.
bool WindowTitleBarPrivate::install()
{
    if (installed)
        return true;
    if (!window || !window->windowHandle() || !window->isWindow() || !window->internalWinId())
        return false;
    installed = true;
    savedContentsMargins = window->contentsMargins();
    m_screenConnection = connect(window->windowHandle(), &QWindow::screenChanged, this,
                                 &WindowTitleBarPrivate::screenChanged);
    return true;
}

void WindowTitleBarPrivate::uninstall()
{
    // Cleared first: restoring the window sends events that would otherwise
    // put our margins back.
    installed = false;
    // A window being destroyed is left untouched; only the members below are reset.
    if (window && !destroying) {
        disconnect(m_screenConnection);
        window->setContentsMargins(savedContentsMargins);
        if (auto *qt = qobject_cast<WindowTitleBarPrivateQt *>(this))
            qt->repairWizardMargins();
        restoreWindowCursor();
    }
    savedContentsMargins = QMargins();
    installed = false;
    mouseOver = false;
    clientMargins = QMarginsF();
    icon = QIcon();
    titleHeight = -1;
    borderThickness = -1;
}

bool WindowTitleBarPrivate::hasGlowWindow() const
{
    return false;
}

bool WindowTitleBarPrivate::isExtendedViewVisible() const
{
    return extendViewIntoTitleBar;
}

int WindowTitleBarPrivate::hitTestNativeButton(const QPointF &) const
{
    return 0;
}

// Zero margins by default. A subclass that knows the real system frame overrides this, and
// maximizedInset() and the unstyled branch of updateStyle() then follow it.
QMarginsF WindowTitleBarPrivate::systemFrameMargins() const
{
    return QMarginsF();
}

void WindowTitleBarPrivate::updateStyle()
{
    if (!installed || !window)
        return;
    // Explicit requests win: a requested title height of 40 skips both style lookups below, while
    // -1 lets the style or the system margins decide.
    borderThickness = requestedBorderThickness;
    titleHeight = requestedTitleHeight;

    palette = window->palette();
    nativeBorder = true;
    kvr_initTitleBarPalette(palette);

    QStyle *style = window->style();
    if (isStyled()) {
        StyleOptionWindowTitleBar option;
        initTitleBarOption(&option);
        QStyleHintReturnVariant answer;
        // A style that does not answer the hint leaves nativeBorder at the true set above.
        if (style->styleHint(QStyle::StyleHint(CommonStyle::SH_WindowTitleBarNativeBorder), &option, window, &answer))
            nativeBorder = answer.variant.toBool();

        // The answer object is reused, so the previous value is cleared first; otherwise a style
        // that returns true without filling it in would pass the old value on as a palette.
        answer.variant = QVariant();
        if (style->styleHint(QStyle::StyleHint(CommonStyle::SH_WindowTitleBarPalette), &option, window, &answer)) {
            if (answer.variant.metaType() == QMetaType::fromType<QPalette>()) {
                palette = answer.variant.value<QPalette>();
            } else {
                QPalette converted;
                // A variant of another type is accepted if the meta-type system can convert it. If
                // the conversion fails, the palette derived from the window stays in use.
                if (QMetaType::convert(answer.variant.metaType(), answer.variant.constData(),
                                       QMetaType::fromType<QPalette>(), &converted))
                    palette = converted;
            }
        }

        if (titleHeight == -1) {
            answer.variant = QVariant();
            if (style->styleHint(QStyle::StyleHint(CommonStyle::SH_WindowTitleBarHeight), &option, window, &answer))
                titleHeight = answer.variant.toDouble();
            else
                titleHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, window);
        }
        if (borderThickness == -1) {
            // The border is asked for with a frame option, not the title bar option used for the
            // other hints.
            StyleOptionWindowFrame frame;
            initFrameOption(&frame);
            answer.variant = QVariant();
            if (style->styleHint(QStyle::StyleHint(CommonStyle::SH_WindowTitleBarBorderThickness), &frame, window,
                                 &answer))
                borderThickness = answer.variant.toDouble();
            else
                borderThickness = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, &frame, window);
        }
    } else {
        // Without styling the metrics are what remains of the system frame after its hidden part.
        // A left margin of 8 with 7 hidden gives a border of 1.
        const QMarginsF m = systemFrameMargins();
        if (borderThickness == -1)
            borderThickness = m.left() - hiddenFrameMargins.left();
        if (titleHeight == -1)
            titleHeight = m.top() - hiddenFrameMargins.top();
    }

    icon = window->windowIcon();
    if (icon.isNull())
        icon = QIcon(QPixmap(QStringLiteral(":/res/kavrinlogo32x32.png")));

    // Created on first need, since setWindow() deletes it on every change of window.
    if (!extendedView)
        extendedView = new ExendedView(this, window);
    extendedView->setVisible(isExtendedViewVisible());

    const double b = borderThickness;
    // The top margin is the title height alone, with no border added. For a border of 1 and a
    // title of 30 the margins are 1, 30, 1, 1; with the view extended into the title bar the top
    // shrinks to 1 as well.
    clientMargins = extendViewIntoTitleBar ? QMarginsF(b, b, b, b) : QMarginsF(b, titleHeight, b, b);
    updateWindowState(true);
}

// Without force nothing happens here; updateStyle() passes true to get the layout redone with the
// new metrics.
void WindowTitleBarPrivate::updateWindowState(bool force)
{
    if (force && !destroying)
        updateLayout();
}

void WindowTitleBarPrivate::updateBlurBehind()
{
    // Any non-zero effect value turns the blur on.
    kvr_setBlurBehindWindow(window, blurBehindWindowEffect != 0);
}

QRect WindowTitleBarPrivate::windowRect() const
{
    // The origin is the window's own corner, and the fractional size is rounded to whole pixels,
    // so a width of 800.6 becomes 801.
    return QRect(QPoint(0, 0), size.toSize());
}

void WindowTitleBarPrivate::updateSize()
{
}

void WindowTitleBarPrivate::updateLayout()
{
    if (destroying)
        return;
    updateSystemButtonsRect();
    layoutCaption();
    updateExtendedViewGeometry();
}

void WindowTitleBarPrivate::activationChanged(bool active)
{
    if (!window)
        return;
    if (active) {
        // Colorization is touched only when unstyled and given a valid background colour.
        // Deactivation swaps that colour for the palette's inactive window colour.
        if (!isStyled() && backgroundColor.isValid())
            kvr_setWindowColorization(window, backgroundColor);
        if (backstageWidget)
            backstageWidget->activate();
    } else {
        if (!isStyled() && backgroundColor.isValid())
            kvr_setWindowColorization(window, window->palette().color(QPalette::Inactive, QPalette::Window));
        if (backstageWidget)
            backstageWidget->deactivate();
        // Losing activation cancels a button press in progress. The rectangle is looked up before
        // the reset, because afterwards nothing tells which button to repaint.
        if (pressedSubControl != 0) {
            update(subControlRect(pressedSubControl).toRect());
            pressedSubControl = 0;
        }
    }
}

void WindowTitleBarPrivate::resize(const QSizeF &s)
{
    // The fuzzy comparison ignores rounding noise in fractional sizes, so an unchanged size costs
    // no layout pass.
    if (qFuzzyCompare(s.width(), size.width()) && qFuzzyCompare(s.height(), size.height()))
        return;
    size = s;
    if (!destroying)
        updateLayout();
}

bool WindowTitleBarPrivate::eventFilter(QObject *watched, QEvent *event)
{
    if (!window)
        return QObject::eventFilter(watched, event);

    // A new native id means that the connection made in install() belongs to the old window
    // handle. The title bar is therefore uninstalled and, if it is visible and an id exists,
    // installed and styled afresh. While recreatingWindow is set, this is skipped.
    if (watched == window && event->type() == QEvent::WinIdChange) {
        if (recreatingWindow)
            return QObject::eventFilter(watched, event);
        if (installed)
            uninstall();
        if (window->internalWinId() && visible && install())
            updateStyle();
        return QObject::eventFilter(watched, event);
    }

    if (installed && watched == window) {
        QWidget *hosted = backstageWidget ? backstageWidget->widget() : nullptr;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (hosted) {
                auto *key = static_cast<QKeyEvent *>(event);
                // The hosted widget's top-left corner in global coordinates goes along with the
                // key event.
                const QPoint global =
                    mapToGlobal(QPointF(backstageWidget->geometry().topLeft())).toPoint();
                backstageWidget->send_keyPressEvent(key, global);
                // An accepted key stops here; an unaccepted one continues to the window as usual.
                if (key->isAccepted())
                    return true;
            }
            break;
        case QEvent::KeyRelease:
            if (hosted) {
                backstageWidget->send_keyReleaseEvent(static_cast<QKeyEvent *>(event));
                if (event->isAccepted())
                    return true;
            }
            break;
        case QEvent::FocusIn:
            if (hosted)
                backstageWidget->send_focusInEvent(static_cast<QFocusEvent *>(event)->reason());
            if (window->testAttribute(Qt::WA_InputMethodEnabled)) {
                QTransform transform;
                // install() demands a top-level window, for which window() is the window itself.
                // The offset is then (0, 0), and the input method gets an identity transform in
                // place of one set by another item.
                const QPoint offset = window->mapTo(window->window(), QPoint(0, 0));
                transform.translate(offset.x(), offset.y());
                QGuiApplication::inputMethod()->setInputItemTransform(transform);
            }
            break;
        case QEvent::FocusOut:
            if (hosted)
                backstageWidget->send_focusOutEvent(static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::Show:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            updateStyle();
            break;
        case QEvent::ShowToParent:
            updateBlurBehind();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ModifiedChange:
            // Title text and the modified mark do not alter the metrics, so laying out the caption
            // and repainting the frame is enough.
            layoutCaption();
            updateFrame();
            break;
        case QEvent::ShortcutOverride:
            if (hosted) {
                backstageWidget->send_shortcutOverrideEvent(static_cast<QKeyEvent *>(event));
                if (event->isAccepted())
                    return true;
            }
            break;
        case QEvent::UpdateRequest:
            // Raised on every update request, so that sibling widgets added or raised since do not
            // cover it.
            if (extendedView)
                extendedView->raise();
            break;
        case QEvent::InputMethod:
            inputMethodEvent(static_cast<QInputMethodEvent *>(event));
            // Consumed whether or not a widget is hosted, so the window's own handler does not see
            // input method events.
            return true;
        case QEvent::InputMethodQuery: {
            if (!window->testAttribute(Qt::WA_InputMethodEnabled))
                return true;
            auto *query = static_cast<QInputMethodQueryEvent *>(event);
            const Qt::InputMethodQueries queries = query->queries();
            // One event can ask for several properties as a bit mask. A mask of 0x3 is answered in
            // two passes, for bits 0 and 1. The shift uses 1u because bit 31 would overflow a
            // signed int.
            for (int bit = 0; bit < 32; ++bit) {
                const auto q = Qt::InputMethodQuery(1u << bit);
                if (!(queries & q))
                    continue;
                QVariant value = inputMethodQuery(q);
                // ImEnabled must get a definite answer, so the window's enabled state stands in
                // when nobody supplied one.
                if (q == Qt::ImEnabled && !value.isValid())
                    value = window->isEnabled();
                query->setValue(q, value);
            }
            query->accept();
            // Returning true keeps the window from handling the query again and overwriting these
            // values.
            return true;
        }
        default:
            break;
        }
    }

    // Applies to a press on any watched object, not just the window. Only the accepted flag is
    // cleared; the event is still delivered.
    if (forwardingToWindow && event->type() == QEvent::MouseButtonPress)
        event->setAccepted(false);
    return QObject::eventFilter(watched, event);
}

void WindowTitleBarPrivate::screenChanged(QScreen *)
{
    // Another screen may bring other metrics, so everything is derived again.
    updateStyle();
}

void WindowTitleBarPrivate::backstageWidgetUpdate(const QList<QRectF> &region)
{
    if (!backstageWidget)
        return;
    const QPoint offset = backstageWidget->geometry().topLeft();
    for (const QRectF &rectF : region) {
        const QRect rect = rectF.toRect();
        // Regions arrive in the hosted widget's coordinates. With the widget at (10, 4), a 20 by 8
        // rectangle at (0, 0) is repainted at (10, 4). Rectangles that round to zero width or
        // height are dropped.
        if (rect.width() != 0 && rect.height() != 0)
            update(rect.translated(offset));
    }
    QWidget *hosted = backstageWidget->widget();
    if (!hosted)
        return;
    QList<QAbstractScrollArea *> areas = hosted->findChildren<QAbstractScrollArea *>();
    // findChildren() does not return the object it is called on, so a hosted widget that is itself
    // a scroll area is added by hand.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(hosted))
        areas.prepend(area);
    for (QAbstractScrollArea *area : areas)
        area->viewport()->update();
}

} // namespace Kavrin
