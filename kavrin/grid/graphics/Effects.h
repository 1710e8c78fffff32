#pragma once

#include <QBasicTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <QStyleOption>

#include <limits>

class QPainter;

namespace Kavrin {

class GraphicControl;
class GraphicPrimitive;
class Effects;

// Time-based behaviour of one primitive, stepped by its control's effects.
class EffectAbstract
{
public:
    explicit EffectAbstract(GraphicPrimitive *primitive);
    virtual ~EffectAbstract();
    virtual void start(int msecs);
    // Called on every tick.
    virtual void step();

    // The elapsed part of the duration, 1.0 once it is over (which ends the effect).
    double progress();
    GraphicPrimitive *primitive() const { return m_primitive; }
    Effects *owner() const { return m_owner; }
    int duration() const { return m_duration; }
    bool isRunning() const { return m_running; }

private:
    friend class Effects;
    Q_DISABLE_COPY_MOVE(EffectAbstract)
    Effects *m_owner = nullptr;
    GraphicPrimitive *m_primitive;
    int m_duration = 0;
    bool m_running = false;
    // Milliseconds on the family's animation clock, which is monotonic: a
    // change of the time of day neither ends nor restarts an effect.
    static constexpr qint64 NotStarted = std::numeric_limits<qint64>::min();
    qint64 m_startTime = NotStarted;
};

// Keeps a primitive repainting while it fades from the picture of its previous look.
class SmoothEffect : public EffectAbstract
{
public:
    explicit SmoothEffect(GraphicPrimitive *primitive);
    void start(int msecs) override;
    void step() override;

    void setImage(const QImage &image);
    void setSize(const QSize &size) { m_size = size; }
    QSize size() const { return m_size; }
    // The previous look, allocated transparent at size() when it does not match.
    QImage &image();
    // Draws the previous look at the painter's origin, fading out.
    void paint(QPainter &painter);

private:
    QSize m_size;
    QImage m_image;
};

// Calls the primitive's timeoutEvent once its delay is over.
class TimeoutEffect : public EffectAbstract
{
public:
    explicit TimeoutEffect(GraphicPrimitive *primitive);
    void step() override;
};

// One 15 ms tick for every effect of a control; one repaint per tick.
class Effects : public QObject
{
    Q_OBJECT
public:
    explicit Effects(GraphicControl *control);
    ~Effects() override;

    EffectAbstract *smoothEffect(GraphicPrimitive *primitive) const;
    // Takes ownership; one smooth effect per primitive.
    void addSmoothEffect(EffectAbstract *effect);
    void removeSmoothEffect(EffectAbstract *effect);
    // Starts, or restarts from now, the primitive's timeout.
    void startTimeout(GraphicPrimitive *primitive, int msecs);
    void primitiveDeleted(GraphicPrimitive *primitive);
    // Areas of the control to repaint at the end of the current tick.
    void addDirtyRect(const QRect &rect) { m_dirtyRegion += rect; }
    bool isActive() const { return m_timer.isActive(); }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void ensureTimer();
    void stopTimerWhenIdle();
    void stepAll(QHash<GraphicPrimitive *, EffectAbstract *> &effects);

    GraphicControl *m_control;
    QHash<GraphicPrimitive *, EffectAbstract *> m_smoothEffects;
    QHash<GraphicPrimitive *, EffectAbstract *> m_timeouts;
    QBasicTimer m_timer;
    QRegion m_dirtyRegion;
};

// The style option and picture a primitive painted last, so that its next
// paint can see a change of state and fade from the old picture.
class EffectSettings
{
public:
    virtual ~EffectSettings() = default;
    void setOption(const QStyleOptionHeader &option) { m_option = option; }
    const QStyleOptionHeader &option() const { return m_option; }
    void setImage(const QImage &image) { m_image = image; }
    const QImage &image() const { return m_image; }

private:
    QStyleOptionHeader m_option;
    QImage m_image;
};

} // namespace Kavrin
