/*
 * Draws a thin, textless progress strip and accepts values from other threads. setValueSafe sets
 * the value directly on the bar's own thread; elsewhere it emits a signal of the private object,
 * whose queued connection brings the value back to the bar's thread.
 */
#include "kavrin/ribbon/RibbonProgressBar.h"

#include "kavrin/ribbon/RibbonProgressBar_p.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QThread>

namespace Kavrin {

RibbonProgressBarPrivate::RibbonProgressBarPrivate(RibbonProgressBar *bar)
    : m_bar(bar)
{
}

RibbonProgressBar::RibbonProgressBar(QWidget *parent)
    : QProgressBar(parent)
    , m_d(new RibbonProgressBarPrivate(this))
{
    // Queued, so that setValue runs from the bar's event loop and not on the emitting thread.
    connect(m_d, &RibbonProgressBarPrivate::setValueThreadSafe, this, &QProgressBar::setValue,
            Qt::QueuedConnection);
}

RibbonProgressBar::~RibbonProgressBar()
{
    delete m_d;
}

QSize RibbonProgressBar::sizeHint() const
{
    // A third of the text height: a font 18 pixels high gives a bar of 6.
    return QSize(QProgressBar::sizeHint().width(), QFontMetrics(font()).height() / 3);
}

QSize RibbonProgressBar::minimumSizeHint() const
{
    return sizeHint();
}

void RibbonProgressBar::setValueSafe(int value)
{
    if (thread() == QThread::currentThread())
        QProgressBar::setValue(value);
    else
        Q_EMIT kvr_d()->setValueThreadSafe(value);
}

void RibbonProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    // The ribbon's bar is a thin strip: never any percentage text.
    option.text = QString();
    option.textVisible = false;
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}

} // namespace Kavrin
