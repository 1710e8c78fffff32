#pragma once

#include <QObject>

namespace Kavrin {

class RibbonProgressBar;
class RibbonProgressData;
class RibbonProgressOperationPrivate;

// Runs one job at a time on a worker thread. A receiver that does the job
// connects execute() with Qt::DirectConnection, so that its slot runs on the
// worker; completed() follows on the operation's thread once the worker has
// ended. A long job checks QThread::currentThread()->isInterruptionRequested()
// and returns early when asked to stop.
class RibbonProgressOperation : public QObject
{
    Q_OBJECT
public:
    explicit RibbonProgressOperation(QObject *parent = nullptr);
    // Asks a running job to stop and waits for it; completed() is not delivered.
    ~RibbonProgressOperation() override;

    // Starts the job; false while a job runs or its completed() is still to
    // come. The caller keeps data and progressBar alive until completed().
    bool start(RibbonProgressData *data, RibbonProgressBar *progressBar);
    // Asks the running job to stop and returns when the worker has ended.
    void stop();
    bool isRunning() const;

Q_SIGNALS:
    void execute(RibbonProgressData *data, RibbonProgressBar *progressBar);
    void completed(RibbonProgressData *data);

private:
    Q_DISABLE_COPY_MOVE(RibbonProgressOperation)
    friend class RibbonProgressOperationPrivate;
    RibbonProgressOperationPrivate *kvr_d() const { return m_d; }
    RibbonProgressOperationPrivate *m_d;
};

} // namespace Kavrin
