/*
 * Runs the fades and timeouts of one control's primitives from a single timer, which ticks only
 * while an effect is registered. Two hashes keyed by primitive own the effects. Each tick steps
 * the timeouts and then the fades, and deletes those that have ended or whose primitive is off
 * screen. A fade's step only marks its area for repainting; its progress is read in paint(), which
 * clears the running flag at the end so that a later tick deletes it.
 */
#include "kavrin/grid/graphics/Effects.h"

#include "kavrin/grid/graphics/GraphicControl.h"
#include "kavrin/grid/graphics/GraphicPrimitive.h"
#include "kavrin/styles/KavrinAnimation.h"

#include <QPainter>
#include <QTimerEvent>

namespace Kavrin {

namespace {

constexpr int TickInterval = 15;

} // namespace

// ---- effects ----

EffectAbstract::EffectAbstract(GraphicPrimitive *primitive)
    : m_primitive(primitive)
{
}

EffectAbstract::~EffectAbstract() = default;

void EffectAbstract::start(int msecs)
{
    m_startTime = KavrinAnimation::now();
    m_duration = msecs;
    m_running = true;
}

void EffectAbstract::step()
{
}

double EffectAbstract::progress()
{
    // 50 ms into a duration of 200 gives 0.25; a zero or negative duration ends the effect at
    // once.
    if (m_duration > 0) {
        const qint64 now = KavrinAnimation::now();
        // Never started, or a clock read before the start (only a hand-driven
        // clock goes back): measure from now.
        if (m_startTime == NotStarted || m_startTime > now)
            m_startTime = now;
        const qint64 elapsed = now - m_startTime;
        if (elapsed < m_duration)
            return double(elapsed) / m_duration;
    }
    m_running = false;
    return 1.0;
}

SmoothEffect::SmoothEffect(GraphicPrimitive *primitive)
    : EffectAbstract(primitive)
{
}

// Drops the earlier picture and size, so the new ones must be set after this call.
void SmoothEffect::start(int msecs)
{
    EffectAbstract::start(msecs);
    m_size = QSize(0, 0);
    m_image = QImage();
}

void SmoothEffect::step()
{
    if (Effects *effects = owner())
        effects->addDirtyRect(QRect(primitive()->mapToSite(QPoint(0, 0)), primitive()->size()));
}

void SmoothEffect::setImage(const QImage &image)
{
    m_image = image;
    m_size = image.size();
}

QImage &SmoothEffect::image()
{
    if (m_image.size() != m_size) {
        m_image = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
    }
    return m_image;
}

void SmoothEffect::paint(QPainter &painter)
{
    // Read before the size check, so that a fade without a picture ends too. With p at 0.3 and a
    // painter opacity of 0.5, the picture is drawn at 0.35.
    const double p = progress();
    if (m_size.isEmpty())
        return;
    const double opacity = painter.opacity();
    painter.setOpacity((1.0 - p) * opacity);
    const QImage &picture = image();
    painter.drawImage(QRect(QPoint(0, 0), picture.size()), picture);
    painter.setOpacity(opacity);
}

TimeoutEffect::TimeoutEffect(GraphicPrimitive *primitive)
    : EffectAbstract(primitive)
{
}

void TimeoutEffect::step()
{
    if (progress() >= 1.0)
        primitive()->timeoutEvent();
}

// ---- engine ----

Effects::Effects(GraphicControl *control)
    : m_control(control)
{
}

Effects::~Effects()
{
    m_timer.stop();
    qDeleteAll(m_smoothEffects);
    m_smoothEffects.clear();
    qDeleteAll(m_timeouts);
    m_timeouts.clear();
}

EffectAbstract *Effects::smoothEffect(GraphicPrimitive *primitive) const
{
    return m_smoothEffects.value(primitive);
}

void Effects::ensureTimer()
{
    // Starting an active timer again would restart its interval and put off the tick for the other
    // effects.
    if (!m_timer.isActive())
        m_timer.start(TickInterval, this);
}

void Effects::stopTimerWhenIdle()
{
    if (m_smoothEffects.isEmpty() && m_timeouts.isEmpty())
        m_timer.stop();
}

void Effects::addSmoothEffect(EffectAbstract *effect)
{
    // One per primitive: a new one replaces the old.
    if (EffectAbstract *old = m_smoothEffects.value(effect->primitive()); old && old != effect)
        delete old;
    effect->m_owner = this;
    // stepAll() deletes an effect that is not running, so one added before its start() needs the
    // flag.
    effect->m_running = true;
    m_smoothEffects.insert(effect->primitive(), effect);
    ensureTimer();
}

void Effects::removeSmoothEffect(EffectAbstract *effect)
{
    if (m_smoothEffects.value(effect->primitive()) == effect)
        m_smoothEffects.remove(effect->primitive());
    delete effect;
    stopTimerWhenIdle();
}

void Effects::startTimeout(GraphicPrimitive *primitive, int msecs)
{
    // A pending timeout is reused: 500 ms restarted after 400 fires about 900 ms after the first
    // call. It can also be restarted from timeoutEvent(), because start() sets the running flag
    // again before stepAll() tests it.
    EffectAbstract *effect = m_timeouts.value(primitive);
    if (!effect) {
        effect = new TimeoutEffect(primitive);
        effect->m_owner = this;
        effect->m_running = true;
        m_timeouts.insert(primitive, effect);
        ensureTimer();
    }
    effect->start(msecs);
}

void Effects::primitiveDeleted(GraphicPrimitive *primitive)
{
    delete m_smoothEffects.take(primitive);
    delete m_timeouts.take(primitive);
    stopTimerWhenIdle();
}

void Effects::stepAll(QHash<GraphicPrimitive *, EffectAbstract *> &effects)
{
    // A step may start, end or delete effects and primitives: each one is
    // looked up again before it is touched.
    const QList<GraphicPrimitive *> primitives = effects.keys();
    for (GraphicPrimitive *primitive : primitives) {
        EffectAbstract *effect = effects.value(primitive);
        if (!effect)
            continue;
        if (!primitive->visibleOnScreen()) {
            effects.remove(primitive);
            delete effect;
            continue;
        }
        effect->step();
        if (effects.value(primitive) == effect && !effect->isRunning()) {
            effects.remove(primitive);
            delete effect;
        }
    }
}

void Effects::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_dirtyRegion = QRegion();
    // Timeouts go first, so that a fade added by a timeoutEvent() is stepped in the same tick.
    stepAll(m_timeouts);
    stepAll(m_smoothEffects);
    stopTimerWhenIdle();
    // Two 10 by 10 areas at x 0 and x 90 in one row become one update 100 wide.
    if (!m_dirtyRegion.isEmpty() && m_control)
        m_control->update(m_dirtyRegion.boundingRect());
}

} // namespace Kavrin
