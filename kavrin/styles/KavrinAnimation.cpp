#include "kavrin/styles/KavrinAnimation.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

#include <cmath>

namespace Kavrin {

namespace {

qint64 monotonicMsecs()
{
    return QDeadlineTimer::current().deadline();
}

KavrinAnimation::Clock animationClock = monotonicMsecs;

} // namespace

qint64 KavrinAnimation::now()
{
    return animationClock();
}

void KavrinAnimation::setClock(Clock clock)
{
    animationClock = clock ? clock : monotonicMsecs;
}

KavrinAnimation::KavrinAnimation(QObject *target, int duration, int delay)
    : QObject(nullptr)
    , m_target(target)
    , m_hadTarget(target != nullptr)
    , m_duration(duration)
    , m_delay(delay)
{
}

KavrinAnimation::~KavrinAnimation()
{
    clearTarget();
}

void KavrinAnimation::paint(QPainter *painter, const QStyleOption *option)
{
    Q_UNUSED(painter);
    Q_UNUSED(option);
}

void KavrinAnimation::setRunning(bool running)
{
    m_running = running;
}

double KavrinAnimation::progress()
{
    if (m_duration < 1) {
        setRunning(false);
        return 0.0;
    }
    if (m_startTime == notStarted)
        return 0.0;
    const qint64 current = now();
    // A clock read before the start cannot be measured from it (only a hand-driven
    // clock goes back): the animation starts again from there rather than wait
    // for the clock to catch up.
    if (current < m_startTime)
        m_startTime = current;
    const qint64 elapsed = current - m_startTime - m_delay;
    if (elapsed < 0)
        return 0.0;
    if (elapsed > m_duration) {
        setRunning(false);
        return 1.0;
    }
    return double(elapsed) / double(m_duration);
}

KavrinTransition::KavrinTransition(QObject *target)
    : KavrinAnimation(target)
{
}

KavrinTransition::~KavrinTransition() = default;

void KavrinTransition::blend(double t)
{
    if (startImage.isNull() || endImage.isNull())
        return;
    if (m_currentImage.isNull())
        m_currentImage = endImage;
    if (startImage.depth() != 32)
        return;

    // Both images are the element's size; a mismatch would read past rows.
    const int width = qMin(startImage.width(), qMin(endImage.width(), m_currentImage.width()));
    const int height = qMin(startImage.height(), qMin(endImage.height(), m_currentImage.height()));
    if (endImage.depth() != 32 || m_currentImage.depth() != 32)
        return;
    const int a = int(std::lround(t * 256.0));
    for (int y = 0; y < height; ++y) {
        const uchar *from = startImage.constScanLine(y);
        const uchar *to = endImage.constScanLine(y);
        uchar *out = m_currentImage.scanLine(y);
        for (int x = 0; x < width * 4; ++x)
            out[x] = uchar((from[x] * (256 - a) + to[x] * a) >> 8);
    }
}

void KavrinTransition::paint(QPainter *painter, const QStyleOption *option)
{
    const double t = progress();
    if (startImage.isNull() || endImage.isNull())
        return;
    blend(t);
    if (painter && option)
        painter->drawPixmap(option->rect, QPixmap::fromImage(m_currentImage));
}

ScrollbarAnimation::ScrollbarAnimation(QObject *target, bool fadeIn)
    : KavrinAnimation(target, fadeIn ? 200 : 650, fadeIn ? 0 : 450)
    , fadeIn(fadeIn)
{
}

ScrollbarAnimation::~ScrollbarAnimation()
{
    // A fade-out that ran to its end hides the bar, or the scroll area's
    // container the bar sits in; one stopped early leaves it shown.
    if (isRunning() || fadeIn)
        return;
    auto *bar = qobject_cast<QWidget *>(target());
    if (!bar)
        return;
    QWidget *parent = bar->parentWidget();
    if (parent && (parent->objectName() == QLatin1String("qt_scrollarea_vcontainer")
                   || parent->objectName() == QLatin1String("qt_scrollarea_hcontainer")))
        parent->hide();
    else
        bar->hide();
}

ProgressBarAnimation::ProgressBarAnimation(QObject *target)
    : KavrinAnimation(target, 450, 0)
{
}

ProgressBarAnimation::~ProgressBarAnimation() = default;

} // namespace Kavrin
