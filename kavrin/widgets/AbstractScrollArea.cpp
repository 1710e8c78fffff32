/*
 * Keeps a fractional scroll position on top of integer scroll bars and turns wheel, touch and
 * pinch input into scrolling and zooming. Input handlers pick a content point and the viewport
 * point it should lie under; scrollToViewport turns the pair into offsets and scrollTo hands them
 * to the bars. The private object holds the fractional offsets, the state of the touch sequence
 * and the optional kinetic object. When that object exists, wheel input and scrollAndScale go
 * through it, while touch input acts on the area directly. TouchBegin resets the state that the
 * later touch events build on.
 */
#include "kavrin/widgets/AbstractScrollArea.h"

#include "kavrin/widgets/AbstractScrollArea_p.h"
#include "kavrin/widgets/KineticSupport_p.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace Kavrin {

AbstractScrollAreaPrivate::AbstractScrollAreaPrivate(AbstractScrollArea *area)
    : m_area(area)
{
}

// Defaulted here, where KineticSupport is a complete type, because the unique_ptr has to be able
// to delete it.
AbstractScrollAreaPrivate::~AbstractScrollAreaPrivate() = default;

namespace {

void prepareViewport(QWidget *viewport)
{
    // Panning is the area's own touch handling, not Qt's pan gesture.
    viewport->ungrabGesture(Qt::PanGesture);
    // Qt does not deliver touch events to a widget without this attribute, so the touch branches
    // of viewportEvent depend on it.
    viewport->setAttribute(Qt::WA_AcceptTouchEvents);
    // While a zoom runs its anchor follows the pointer, buttons or not.
    viewport->setMouseTracking(true);
}

} // namespace

AbstractScrollArea::AbstractScrollArea(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_d(new AbstractScrollAreaPrivate(this))
{
    // The override of setupViewport cannot be reached while the base class is being constructed,
    // so the default viewport is prepared here.
    prepareViewport(viewport());
    // A transparent bar shows the content below it.
    horizontalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

AbstractScrollArea::~AbstractScrollArea()
{
    delete m_d;
}

// The cached fraction counts only while it still rounds to the bar's value. With 10.4 cached and
// the bar at 10 the result is 10.4; once the user drags the bar to 25, the cache is stale and is
// replaced by 25. In right-to-left layouts the bar runs mirrored, so the offset is its distance
// from the maximum.
double AbstractScrollArea::horizontalOffset() const
{
    const QScrollBar *bar = horizontalScrollBar();
    int value = bar->value();
    if (isRightToLeft())
        value = bar->maximum() - value;
    if (qRound(m_d->cachedX) == value)
        return m_d->cachedX;
    m_d->cachedX = value;
    return value;
}

double AbstractScrollArea::verticalOffset() const
{
    const int value = verticalScrollBar()->value();
    if (qRound(m_d->cachedY) == value)
        return m_d->cachedY;
    m_d->cachedY = value;
    return value;
}

void AbstractScrollArea::setHorizontalOffset(double x)
{
    // Stored before the bar moves, because setValue emits valueChanged at once and a slot that
    // reads the offset should get the fraction. The cache is not clamped: 120.4 against a maximum
    // of 100 leaves the bar at 100, and the next read drops the cache and returns 100.
    m_d->cachedX = x;
    QScrollBar *bar = horizontalScrollBar();
    int value = qBound(bar->minimum(), qRound(x), bar->maximum());
    if (isRightToLeft())
        value = bar->maximum() - value;
    bar->setValue(value);
}

void AbstractScrollArea::setVerticalOffset(double y)
{
    m_d->cachedY = y;
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(qBound(bar->minimum(), qRound(y), bar->maximum()));
}

void AbstractScrollArea::scrollTo(double x, double y)
{
    bool moved = false;
    // A NaN never equals the current offset, so it counts as a change.
    if (!(x == horizontalOffset())) {
        setHorizontalOffset(x);
        moved = true;
    }
    if (!(y == verticalOffset())) {
        setVerticalOffset(y);
        moved = true;
    }
    // A move of less than a pixel can leave both bars at the same integer, and then they signal
    // nothing, so the repaint is asked for here.
    if (moved)
        invalidate(QRect());
}

bool AbstractScrollArea::scrollToViewport(const QPointF &contentPoint, const QPointF &viewportPoint)
{
    // Content coordinates minus viewport coordinates give the offset that puts one over the other:
    // content 250 under viewport 180 needs offset 70.
    const QPointF offset = contentPoint - viewportPoint;
    if (offset == QPointF(horizontalOffset(), verticalOffset()))
        return false;
    scrollTo(offset.x(), offset.y());
    return true;
}

void AbstractScrollArea::scrollAndScale(const QPointF &contentPoint, const QPointF &viewportPoint, double scale)
{
    if (KineticSupport *kinetic = m_d->kinetic.get()) {
        // The kinetic object takes over both the scale and the scroll, so nothing is applied
        // directly on this path.
        kinetic->startScale(scale, viewportPoint);
        kinetic->startScroll(contentPoint, viewportPoint);
        return;
    }
    // The scale goes first, so that the scroll is worked out and clamped against whatever bar
    // ranges the new scale brings.
    setScaleFactor(scale);
    scrollToViewport(contentPoint, viewportPoint);
}

bool AbstractScrollArea::isKineticAnimationEnabled() const
{
    return m_d->kinetic != nullptr;
}

// The existence of the kinetic object is the on/off state. Enabling twice keeps the running
// object; disabling destroys it together with any movement it holds.
void AbstractScrollArea::setKineticAnimationEnabled(bool enabled)
{
    if (enabled && !m_d->kinetic)
        m_d->kinetic = std::make_unique<KineticSupport>(this);
    else if (!enabled)
        m_d->kinetic.reset();
}

bool AbstractScrollArea::isScrollBarsTransparent() const
{
    // The setter writes the property to both bars, so reading one is enough.
    return verticalScrollBar()->property("kvr_transient").toBool();
}

void AbstractScrollArea::setScrollBarsTransparent(bool transparent)
{
    for (QScrollBar *bar : { horizontalScrollBar(), verticalScrollBar() }) {
        // Switched off, the property goes away rather than reading false.
        bar->setProperty("kvr_transient", transparent ? QVariant(true) : QVariant());
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(bar, &styleChange);
    }
    // Overlay bars lie over the viewport, opaque ones beside it.
    QEvent layoutRequest(QEvent::LayoutRequest);
    // QAbstractScrollArea answers a layout request by placing its viewport and bars again.
    QCoreApplication::sendEvent(this, &layoutRequest);
}

QSize AbstractScrollArea::withOverlayBarRoom(const QSize &content) const
{
    if (!isScrollBarsTransparent())
        return content;
    const QSize view = viewport()->size();
    auto shows = [](Qt::ScrollBarPolicy policy, int extent, int room) {
        return policy == Qt::ScrollBarAlwaysOn || (policy != Qt::ScrollBarAlwaysOff && extent > room);
    };
    const int across = horizontalScrollBar()->sizeHint().height();
    const int down = verticalScrollBar()->sizeHint().width();
    // With a 200 by 100 view, bars 10 thick and content of 195 by 300, only the vertical bar shows
    // at first. Its room makes the width 205, more than 200, so the horizontal bar shows too and
    // the result is 205 by 310. The flags are only ever switched on, so the passes cannot swing
    // back and forth.
    bool horizontal = shows(horizontalScrollBarPolicy(), content.width(), view.width());
    bool vertical = shows(verticalScrollBarPolicy(), content.height(), view.height());
    // One bar's room can make the content overflow the other way.
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = horizontal || shows(horizontalScrollBarPolicy(), content.width() + (vertical ? down : 0), view.width());
        vertical = vertical || shows(verticalScrollBarPolicy(), content.height() + (horizontal ? across : 0), view.height());
    }
    return content + QSize(vertical ? down : 0, horizontal ? across : 0);
}

void AbstractScrollArea::invalidate(const QRect &rect)
{
    if (rect.isEmpty())
        viewport()->update();
    else
        viewport()->update(rect);
}

double AbstractScrollArea::scaleFactor() const
{
    return 1.0;
}

bool AbstractScrollArea::setScaleFactor(double)
{
    return false;
}

// Adds the offsets, so the result is in content coordinates; mapFromViewport is the inverse. An
// override of one needs a matching override of the other, and of scrollToViewport, or a point
// mapped here will not return to the same spot under the finger.
QPointF AbstractScrollArea::mapToViewport(const QPointF &point) const
{
    return point + QPointF(horizontalOffset(), verticalOffset());
}

QPointF AbstractScrollArea::mapFromViewport(const QPointF &point) const
{
    return point - QPointF(horizontalOffset(), verticalOffset());
}

void AbstractScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    KineticSupport *kinetic = m_d->kinetic.get();
    // The pointer sets the anchor only during a zoom without a scroll, since a running scroll has
    // its own target point.
    if (!kinetic || !kinetic->isScaling() || kinetic->isScrolling())
        return;
    if (!QGuiApplication::overrideCursor()) {
        QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
        // Recorded only when the cursor was pushed here; an override cursor that was already set
        // is left alone and not claimed.
        kinetic->setOverrideCursorPushed();
    }
    kinetic->setAnchor(event->position());
}

void AbstractScrollArea::wheelEvent(QWheelEvent *event)
{
    KineticSupport *kinetic = m_d->kinetic.get();
    if (!kinetic) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->ignore();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl without Shift zooms and a plain wheel scrolls; other combinations fall through to the
    // base class.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier)) {
        int delta = event->angleDelta().y();
        if (event->inverted())
            delta = -delta;
        const double scale = scaleFactor();
        // One notch of 120 asks for 1.36 times the scale.
        kinetic->startScale(scale + scale * delta * 0.003, event->position());
        event->accept();
        return;
    }
    if (modifiers == Qt::NoModifier) {
        QPointF delta = event->angleDelta();
        if (event->inverted())
            delta = -delta;
        const QPointF position = event->position();
        // The content lying delta away from the pointer is brought under it, so the offset changes
        // by minus delta: at offset 300, a delta of -120 aims for 420.
        kinetic->startScroll(mapToViewport(position - delta), position);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// Runs for a viewport installed later through setViewport, which needs the same preparation as the
// first one.
void AbstractScrollArea::setupViewport(QWidget *viewport)
{
    QAbstractScrollArea::setupViewport(viewport);
    prepareViewport(viewport);
}

QSize AbstractScrollArea::viewportSizeHint() const
{
    return QSize(0, 0);
}

bool AbstractScrollArea::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // Mouse events synthesized from an accepted touch sequence.
        if (viewport()->testAttribute(Qt::WA_WState_AcceptedTouchBeginEvent))
            return true;
        break;
    case QEvent::TouchBegin: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        const QList<QEventPoint> &points = touch->points();
        // Kept for the whole sequence: the begin values let TouchCancel undo everything, and
        // pinchBaseScale is the scale that the first pinch multiplies.
        m_d->pinchBaseScale = m_d->touchBeginScale = scaleFactor();
        m_d->touchBeginX = horizontalOffset();
        m_d->touchBeginY = verticalOffset();
        m_d->pinchStartLine = QLineF();
        if (!points.isEmpty()) {
            const QPointF first = points.at(0).position();
            m_d->lastTouchPoints = QLineF(first, points.size() == 2 ? points.at(1).position() : first);
        }
        // Qt sends the updates of a sequence only to a widget that accepted its begin.
        event->accept();
        return true;
    }
    case QEvent::TouchCancel:
        // The scale is restored before the offsets, because those were recorded at that scale.
        setScaleFactor(m_d->touchBeginScale);
        scrollTo(m_d->touchBeginX, m_d->touchBeginY);
        event->accept();
        return true;
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        const QList<QEventPoint> &points = touch->points();
        if (points.isEmpty()) {
            event->accept();
            return true;
        }
        if (points.size() < 2) {
            const QPointF position = points.at(0).position();
            // The previous event had two fingers: lifting one must not jump.
            if (m_d->lastTouchPoints.p1() != m_d->lastTouchPoints.p2())
                m_d->lastTouchPoints = QLineF(position, position);
            // The content under the finger's last place is moved under its present one: from 200
            // to 180 at offset 50 gives content 250 and offset 70.
            scrollToViewport(mapToViewport(m_d->lastTouchPoints.p1()), position);
            // Rebased on every one-finger event, so a second finger put down later starts a new
            // pinch from the present scale instead of jumping.
            m_d->pinchBaseScale = scaleFactor();
            m_d->pinchStartLine = QLineF();
            m_d->lastTouchPoints = QLineF(position, position);
        } else {
            const QPointF p0 = points.at(0).position();
            const QPointF p1 = points.at(1).position();
            // A line of zero length (fingers on one spot) cannot serve as the base.
            if (m_d->pinchStartLine.isNull())
                m_d->pinchStartLine = QLineF(p0, p1);
            // The finger that moved less since the previous event becomes the fixed point of the
            // zoom.
            const QPointF anchor = QLineF(m_d->lastTouchPoints.p1(), p0).length()
                                           < QLineF(m_d->lastTouchPoints.p2(), p1).length()
                                       ? p0
                                       : p1;
            // Mapped before the scale changes; afterwards the same viewport point may stand for
            // other content. Fingers 100 apart at the start and 150 now, with a base scale of 2,
            // ask for 3.
            const QPointF content = mapToViewport(anchor);
            if (!m_d->pinchStartLine.isNull())
                setScaleFactor(QLineF(p0, p1).length() / m_d->pinchStartLine.length() * m_d->pinchBaseScale);
            scrollToViewport(content, anchor);
            m_d->lastTouchPoints = QLineF(p0, p1);
        }
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace Kavrin
