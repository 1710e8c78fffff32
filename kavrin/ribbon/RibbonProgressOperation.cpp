#include "kavrin/ribbon/RibbonProgressOperation.h"

#include "kavrin/ribbon/RibbonProgressOperation_p.h"

namespace Kavrin {

RibbonProgressOperationPrivate::RibbonProgressOperationPrivate(RibbonProgressOperation *operation)
    : m_operation(operation)
{
}

void RibbonProgressOperationPrivate::run()
{
    Q_EMIT m_operation->execute(m_data, m_progressBar);
}

void RibbonProgressOperationPrivate::finishedThread()
{
    RibbonProgressData *data = m_data;
    // Cleared before the signal, so that a receiver may start the next job.
    m_data = nullptr;
    m_progressBar = nullptr;
    m_pending = false;
    Q_EMIT m_operation->completed(data);
}

RibbonProgressOperation::RibbonProgressOperation(QObject *parent)
    : QObject(parent)
    , m_d(new RibbonProgressOperationPrivate(this))
{
    connect(m_d, &QThread::finished, m_d, &RibbonProgressOperationPrivate::finishedThread, Qt::QueuedConnection);
}

RibbonProgressOperation::~RibbonProgressOperation()
{
    // Never terminate: a job killed halfway can leave locks held and data half written.
    stop();
    delete m_d;
}

bool RibbonProgressOperation::start(RibbonProgressData *data, RibbonProgressBar *progressBar)
{
    if (m_d->isRunning() || m_d->m_pending)
        return false;
    m_d->m_data = data;
    m_d->m_progressBar = progressBar;
    m_d->m_pending = true;
    m_d->start(QThread::InheritPriority);
    return true;
}

void RibbonProgressOperation::stop()
{
    if (!m_d->isRunning())
        return;
    m_d->requestInterruption();
    m_d->wait();
}

bool RibbonProgressOperation::isRunning() const
{
    return m_d->isRunning();
}

} // namespace Kavrin
