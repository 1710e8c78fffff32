/*
 * Animates zooming and scrolling of a scroll area so that a chosen content point stays under, or
 * glides to, an anchor in the viewport. startScale() and startScroll() record the anchor and the
 * points, then restart one of two animations, whose frames come back through scaleFrame() and
 * scrollFrame(). Both share m_anchor and m_scrollTarget, so a zoom and a scroll can run together.
 * When an animation stops and no zoom is running, animationStopped() pops the cursor and refreshes
 * the area.
 */
#include "kavrin/widgets/KineticSupport_p.h"

#include "kavrin/widgets/AbstractScrollArea.h"

#include <QGuiApplication>

namespace Kavrin {

namespace {

constexpr int animationDuration = 700;

} // namespace

KineticSupport::KineticSupport(AbstractScrollArea *area)
    : m_area(area)
    , m_scale(this)
    , m_scroll(this)
{
}

KineticSupport::~KineticSupport()
{
    // Stopping a running animation calls animationStopped(); the flag makes that return early, so
    // the area is not called during destruction. The cursor is popped below instead.
    m_destroying = true;
    m_scale.stop();
    m_scroll.stop();
    if (m_cursorPushed)
        QGuiApplication::restoreOverrideCursor();
}

void KineticSupport::restart(QVariantAnimation *animation, const QVariant &from, const QVariant &to)
{
    // A running animation goes on from time 0 with the new values.
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::OutExpo);
    animation->setDuration(animationDuration);
    animation->setCurrentTime(0);
    if (animation->state() != QAbstractAnimation::Running)
        animation->start();
}

void KineticSupport::startScale(double target, const QPointF &anchor)
{
    m_anchor = anchor;
    // Without a scroll under way, the content point now under the anchor becomes the target, and
    // each zoom frame puts it back there. A running scroll keeps its own target.
    if (!isScrolling())
        m_scrollTarget = m_area->mapToViewport(anchor);
    restart(&m_scale, m_area->scaleFactor(), target);
}

void KineticSupport::startScroll(const QPointF &target, const QPointF &anchor)
{
    m_anchor = anchor;
    m_scrollStart = m_area->mapToViewport(anchor);
    m_scrollTarget = target;
    restart(&m_scroll, 0.0, 1.0);
}

QPointF KineticSupport::scrollPoint(double progress) const
{
    // The easing is already in progress: from 100 to 300, a progress of 0.25 gives 150.
    return m_scrollStart + (m_scrollTarget - m_scrollStart) * progress;
}

void KineticSupport::scrollFrame(double progress)
{
    m_area->scrollToViewport(scrollPoint(progress), m_anchor);
}

void KineticSupport::scaleFrame(double value)
{
    const double from = m_scale.startValue().toDouble();
    const double to = m_scale.endValue().toDouble();
    const double current = m_area->scaleFactor();
    // The area may already be further along (a pinch, another call). The last
    // frame always lands: the easing curve overshoots its end a little just
    // before it, which would otherwise leave the scale off the target.
    const bool last = m_scale.currentTime() >= m_scale.duration();
    // Zooming from 1.0 to 2.0 with the area already at 1.5, a frame of 1.3 is skipped, so the
    // scale does not jump back.
    if (!last && ((from <= to && value < current) || (from > to && current < value)))
        return;
    if (value == current)
        return;
    // A refused factor ends the zoom at once, and stop() leads on to animationStopped().
    if (!m_area->setScaleFactor(value)) {
        m_scale.stop();
        return;
    }
    if (isScrolling())
        m_area->scrollToViewport(scrollPoint(m_scroll.currentValue().toDouble()), m_anchor);
    else
        m_area->scrollToViewport(m_scrollTarget, m_anchor);
}

void KineticSupport::animationStopped()
{
    // A scroll that ends during a zoom leaves the cursor and the refresh to the end of the zoom.
    if (m_destroying || isScaling())
        return;
    if (m_cursorPushed) {
        m_cursorPushed = false;
        QGuiApplication::restoreOverrideCursor();
    }
    m_area->invalidateView();
}

void KineticSupport::ScaleAnimation::updateCurrentValue(const QVariant &value)
{
    // Setting the time of an idle animation also reports a value.
    if (state() == Running)
        m_support->scaleFrame(value.toDouble());
}

void KineticSupport::ScaleAnimation::updateState(State newState, State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    if (newState == Stopped)
        m_support->animationStopped();
}

void KineticSupport::ScrollAnimation::updateCurrentValue(const QVariant &value)
{
    if (state() == Running)
        m_support->scrollFrame(value.toDouble());
}

void KineticSupport::ScrollAnimation::updateState(State newState, State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    if (newState == Stopped)
        m_support->animationStopped();
}

} // namespace Kavrin
