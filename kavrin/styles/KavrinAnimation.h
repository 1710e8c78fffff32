#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include <limits>

class QPainter;
class QStyleOption;

namespace Kavrin {

// One style animation: bound to a target object that is asked to repaint on
// every tick of the style's timer. The style's private object owns it.
class KavrinAnimation : public QObject
{
public:
    explicit KavrinAnimation(QObject *target, int duration = 0, int delay = 0);
    ~KavrinAnimation() override;

    virtual void paint(QPainter *painter, const QStyleOption *option);
    virtual void setRunning(bool running);

    // The share of the duration that has passed, 0 before the delay is over
    // and 1 once the duration has passed (which ends the animation).
    double progress();

    QObject *target() const { return m_target; }
    // True when the animation was given a target that has since been destroyed.
    bool targetLost() const { return m_hadTarget && !m_target; }
    bool isRunning() const { return m_running; }
    int duration() const { return m_duration; }
    void setDuration(int duration) { m_duration = duration; }
    int delay() const { return m_delay; }
    void setDelay(int delay) { m_delay = delay; }
    // Milliseconds on the animation clock (see now()).
    qint64 startTime() const { return m_startTime; }
    void setStartTime(qint64 msecs) { m_startTime = msecs; }

    // The animation clock in milliseconds: monotonic, so that neither
    // midnight nor a change of the system's time or zone moves an animation.
    static qint64 now();
    // Lets a test drive the clock by hand; null restores the monotonic clock.
    using Clock = qint64 (*)();
    static void setClock(Clock clock);

protected:
    void clearTarget() { m_target = nullptr; m_hadTarget = false; }

private:
    static constexpr qint64 notStarted = std::numeric_limits<qint64>::min();
    qint64 m_startTime = notStarted;
    // Guarded: a target may be destroyed while its animation is listed.
    QPointer<QObject> m_target;
    bool m_hadTarget = false;
    bool m_running = false;
    int m_duration = 0;
    int m_delay = 0;

    Q_DISABLE_COPY_MOVE(KavrinAnimation)
};

// The cross-fade between the old and the new look of an element.
class KavrinTransition : public KavrinAnimation
{
public:
    explicit KavrinTransition(QObject *target);
    ~KavrinTransition() override;

    void paint(QPainter *painter, const QStyleOption *option) override;

    void setStartImage(const QImage &image) { startImage = image; }
    void setEndImage(const QImage &image) { endImage = image; }
    const QImage &currentImage() const { return m_currentImage; }

    // Blends start and end into the buffer by t in [0, 1], channel by
    // channel with weights out of 256.
    void blend(double t);

private:
    QImage startImage;
    QImage endImage;
    QImage m_currentImage;
};

// Fade-in, expansion and fade-out of a transient scroll bar.
class ScrollbarAnimation : public KavrinAnimation
{
public:
    ScrollbarAnimation(QObject *target, bool fadeIn);
    ~ScrollbarAnimation() override;

    bool isFadeIn() const { return fadeIn; }
    bool wasActive() const { return m_wasActive; }
    void setWasActive(bool active) { m_wasActive = active; }

private:
    bool fadeIn;
    bool m_wasActive = false;
};

// The sliding fill and final fade of the ribbon's progress bar.
class ProgressBarAnimation : public KavrinAnimation
{
public:
    explicit ProgressBarAnimation(QObject *target);
    ~ProgressBarAnimation() override;

    double startFraction = 0.0;
    double targetFraction = 0.0;
    double currentFraction = 0.0;
};

} // namespace Kavrin
